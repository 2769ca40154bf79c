/*
 * Covers sim::ParseScenario and sim::LoadScenario, which turn commented JSON into a sim::Scenario.
 * The top-level settings fall back to defaults. In the `world` objects,
 * `std::optional<std::optional<...>>` fields keep three states apart: a key left out, a key set to
 * null, and a key given a value. Control hashes are written as "0x" hex strings. Events come back
 * sorted by frame, and events on the same frame keep their written order. Each rejection must
 * carry the path of the offending value, with objects joined by '.' and arrays indexed with [i].
 * LoadScenario also puts the file path before the message.
 */
#include "scenario/scenario.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using sim::ParseScenario;
using sim::Scenario;
using sim::ScenarioError;

// EXPECT_FLOAT_EQ accepts values within 4 ULPs, so 300.0f parsed from "3e2" compares equal.
void ExpectVec(const sim::Vec3& v, float x, float y, float z) {
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
}

// The message of the ScenarioError that parsing `text` throws; fails the test
// when parsing succeeds or throws something else.
std::string ParseError(const std::string& text) {
    // Only ScenarioError is caught. Any other exception leaves this function, and gtest reports it
    // as a failure of the calling test.
    try {
        ParseScenario(text);
    } catch (const ScenarioError& error) {
        return error.what();
    }
    // The empty return gives the caller a string without the expected part, so the caller's check
    // fails as well.
    ADD_FAILURE() << "accepted: " << text;
    return {};
}

// The example contains // line comments, so this also shows that the parser skips them. The
// bracketed values in those comments are the defaults that EmptyObjectGivesDefaults checks.
TEST(ScenarioParse, DocumentedExample) {
    const Scenario s = ParseScenario(R"json({
  "frames": 120,                      // passes to run [60]
  "frame_ms": 33,                     // game clock step per pass [33]
  "client_width": 1920,               // game window client width; null: no game window [1920]
  "documents": "docs",                // Documents folder, relative to the output folder
  "game_folder": true,
  "files": { "Rockstar Games/Red Dead Redemption 2/quorvel.ini": "...text..." },  // created first
  "world": {
    "player_active": true, "character_usable": true,
    "blocking_script": false, "blocking_menu": false, "look_inverted": false,
    "view": { "position": [0, 0, 100], "rotation": [0, 0, 0] },
    "character": { "position": [0, 0, 101] },
    "mount": null, "vehicle": null,   // or { "position": [...] }
    "ground_z": 100.0,
    "texture_load_frames": { "menu_textures": 2, "boot_flow": 2, "pausemenu_textures": 2 },  // -1: never
    "text_entry": [ { "after_frames": 2, "status": 1, "result": "25" } ]  // one answer per keyboard shown
  },
  "events": [
    { "frame": 10, "hold": ["0x6DB8C62F"], "press": ["0xE885EF16"] },
    { "frame": 11, "release": ["0x6DB8C62F"] },
    { "frame": 20, "axis": { "0xFDA83190": 0 } },
    { "frame": 40, "axis": { "0xFDA83190": 127 } },
    { "frame": 50, "world": { "player_active": false } },
    { "frame": 55, "key": { "code": 65, "args": [1, 0, 0] } }
  ]
})json");

    EXPECT_EQ(s.frames, 120);
    EXPECT_EQ(s.frame_ms, 33);
    EXPECT_EQ(s.client_width, 1920);
    EXPECT_EQ(s.documents, "docs");
    EXPECT_TRUE(s.game_folder);
    ASSERT_EQ(s.files.size(), 1u);
    EXPECT_EQ(s.files[0].first, "Rockstar Games/Red Dead Redemption 2/quorvel.ini");
    EXPECT_EQ(s.files[0].second, "...text...");

    // `world` holds changes to apply, not a full state, so each field is optional and "set to
    // false" is a different value from "not given".
    const sim::WorldChange& w = s.world;
    EXPECT_EQ(w.player_active, true);
    EXPECT_EQ(w.character_usable, true);
    EXPECT_EQ(w.blocking_script, false);
    EXPECT_EQ(w.blocking_menu, false);
    EXPECT_EQ(w.look_inverted, false);
    ASSERT_TRUE(w.view.has_value());
    ExpectVec(w.view->position, 0, 0, 100);
    ExpectVec(w.view->rotation, 0, 0, 0);
    ASSERT_TRUE(w.character.has_value());
    ExpectVec(w.character->position, 0, 0, 101);
    // mount and vehicle are nested optionals: the outer one is engaged because the key is present,
    // and the inner one is empty because its value is null.
    ASSERT_TRUE(w.mount.has_value());
    EXPECT_FALSE(w.mount->has_value());
    ASSERT_TRUE(w.vehicle.has_value());
    EXPECT_FALSE(w.vehicle->has_value());
    ASSERT_TRUE(w.ground_z.has_value() && w.ground_z->has_value());
    EXPECT_FLOAT_EQ(**w.ground_z, 100.0f);

    // texture_load_frames and text_entry are written inside `world` but are read back from
    // Scenario itself.
    const std::map<std::string, int> dicts = {
        {"menu_textures", 2}, {"boot_flow", 2}, {"pausemenu_textures", 2}};
    EXPECT_EQ(s.texture_load_frames, dicts);
    ASSERT_EQ(s.text_entry.size(), 1u);
    EXPECT_EQ(s.text_entry[0].after_frames, 2);
    EXPECT_EQ(s.text_entry[0].status, 1);
    EXPECT_EQ(s.text_entry[0].result, "25");

    ASSERT_EQ(s.events.size(), 6u);
    const std::vector<int> frames = {10, 11, 20, 40, 50, 55};
    for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(s.events[i].frame, frames[i]);
    EXPECT_EQ(s.events[0].hold, std::vector<uint32_t>{0x6DB8C62Fu});
    EXPECT_EQ(s.events[0].press, std::vector<uint32_t>{0xE885EF16u});
    EXPECT_TRUE(s.events[0].release.empty());
    EXPECT_EQ(s.events[1].release, std::vector<uint32_t>{0x6DB8C62Fu});
    EXPECT_EQ(s.events[2].axis, (std::map<uint32_t, int32_t>{{0xFDA83190u, 0}}));
    EXPECT_EQ(s.events[3].axis, (std::map<uint32_t, int32_t>{{0xFDA83190u, 127}}));
    // This event's world sets only player_active. Every other field stays disengaged, so applying
    // the event changes nothing else.
    EXPECT_EQ(s.events[4].world.player_active, false);
    EXPECT_FALSE(s.events[4].world.character_usable.has_value());
    EXPECT_FALSE(s.events[4].world.mount.has_value());
    ASSERT_TRUE(s.events[5].key.has_value());
    EXPECT_EQ(s.events[5].key->code, 65u);
    EXPECT_EQ(s.events[5].key->args, (std::vector<int32_t>{1, 0, 0}));
    EXPECT_FALSE(s.events[4].key.has_value());
}

// With nothing given, the top-level world sets no field at all, and each of the three texture
// dictionaries still defaults to 2.
TEST(ScenarioParse, EmptyObjectGivesDefaults) {
    const Scenario s = ParseScenario("{}");
    EXPECT_EQ(s.frames, 60);
    EXPECT_EQ(s.frame_ms, 33);
    EXPECT_EQ(s.client_width, 1920);
    EXPECT_EQ(s.documents, "docs");
    EXPECT_TRUE(s.game_folder);
    EXPECT_TRUE(s.files.empty());
    EXPECT_FALSE(s.world.player_active || s.world.character_usable || s.world.blocking_script ||
                 s.world.blocking_menu || s.world.look_inverted || s.world.view ||
                 s.world.character || s.world.mount || s.world.vehicle || s.world.ground_z);
    EXPECT_EQ(s.texture_load_frames,
              (std::map<std::string, int>{
                  {"menu_textures", 2}, {"boot_flow", 2}, {"pausemenu_textures", 2}}));
    EXPECT_TRUE(s.text_entry.empty());
    EXPECT_TRUE(s.events.empty());
}

// null means "none" and must differ from a key left out; partial objects keep
// the defaults of what they leave out.
TEST(ScenarioParse, NullsAndPartialValues) {
    // client_width and documents take null as "none", which differs from leaving them out (the
    // defaults 1920 and "docs"). vehicle uses shortened numbers: -2 is read as a float and 3e2 as
    // 300.
    const Scenario s = ParseScenario(R"({
      "client_width": null, "documents": null, "game_folder": false,
      "world": {
        "vehicle": { "position": [1.5, -2, 3e2] },
        "ground_z": null,
        "texture_load_frames": { "boot_flow": -1, "extra_dict": 7 },
        "text_entry": [ { "result": "x" }, { "status": 2 } ]
      },
      "events": [ { "world": { "mount": null, "ground_z": -4 }, "key": { "code": 9 } } ]
    })");
    EXPECT_FALSE(s.client_width.has_value());
    EXPECT_FALSE(s.documents.has_value());
    EXPECT_FALSE(s.game_folder);
    // mount is left out of the top-level world, so even the outer optional is empty. Compare the
    // event below, where `"mount": null` engages the outer optional.
    EXPECT_FALSE(s.world.mount.has_value());
    ASSERT_TRUE(s.world.vehicle.has_value() && s.world.vehicle->has_value());
    ExpectVec((*s.world.vehicle)->position, 1.5f, -2.0f, 300.0f);
    // An object that gives only a position keeps a zero rotation.
    ExpectVec((*s.world.vehicle)->rotation, 0, 0, 0);
    ASSERT_TRUE(s.world.ground_z.has_value());
    EXPECT_FALSE(s.world.ground_z->has_value());
    // The dictionary merges into the defaults. boot_flow is overwritten with -1, extra_dict is
    // added, and the other two stay at 2.
    EXPECT_EQ(s.texture_load_frames, (std::map<std::string, int>{{"menu_textures", 2},
                                                                 {"boot_flow", -1},
                                                                 {"pausemenu_textures", 2},
                                                                 {"extra_dict", 7}}));
    ASSERT_EQ(s.text_entry.size(), 2u);
    // A text entry given only partly takes its other fields from after_frames 0, status 1 and
    // result "".
    EXPECT_EQ(s.text_entry[0].after_frames, 0);
    EXPECT_EQ(s.text_entry[0].status, 1);
    EXPECT_EQ(s.text_entry[0].result, "x");
    EXPECT_EQ(s.text_entry[1].status, 2);
    EXPECT_EQ(s.text_entry[1].result, "");

    ASSERT_EQ(s.events.size(), 1u);
    const sim::Event& e = s.events[0];
    // An event without "frame" happens at frame 0, and a key without "args" gets three zeros.
    EXPECT_EQ(e.frame, 0);
    ASSERT_TRUE(e.world.mount.has_value());
    EXPECT_FALSE(e.world.mount->has_value());
    EXPECT_FALSE(e.world.vehicle.has_value());
    ASSERT_TRUE(e.world.ground_z.has_value() && e.world.ground_z->has_value());
    EXPECT_FLOAT_EQ(**e.world.ground_z, -4.0f);
    ASSERT_TRUE(e.key.has_value());
    EXPECT_EQ(e.key->code, 9u);
    EXPECT_EQ(e.key->args, (std::vector<int32_t>{0, 0, 0}));
}

// Hashes are parsed without regard to case ("0xAbC" gives 0xABC) and may reach the full 32 bits.
// Axis values may reach 254, and key arguments may use the whole int32 range.
TEST(ScenarioParse, ControlHashesAndRanges) {
    const Scenario s = ParseScenario(R"({
      "files": { "a/b.ini": "1", "c.ini": "2" },
      "events": [ { "hold": ["0x1", "0xffffffff", "0xAbC"],
                    "axis": { "0x0": 0, "0xFFFFFFFF": 254 },
                    "key": { "code": 65535, "args": [-2147483648, 2147483647, 0] } } ]
    })");
    ASSERT_EQ(s.files.size(), 2u);  // written order is kept
    EXPECT_EQ(s.files[0].first, "a/b.ini");
    EXPECT_EQ(s.files[1].first, "c.ini");
    EXPECT_EQ(s.events[0].hold, (std::vector<uint32_t>{0x1u, 0xFFFFFFFFu, 0xABCu}));
    EXPECT_EQ(s.events[0].axis, (std::map<uint32_t, int32_t>{{0u, 0}, {0xFFFFFFFFu, 254}}));
    EXPECT_EQ(s.events[0].key->code, 65535u);
    EXPECT_EQ(s.events[0].key->args, (std::vector<int32_t>{INT32_MIN, INT32_MAX, 0}));
}

// Enough events that an unstable sort would visibly reorder equal frames. Each
// event presses the control whose hash is its written index.
TEST(ScenarioParse, EventsSortedByFrameKeepingWrittenOrder) {
    // frame_of(i) is i * 7 % 4, so indices 0, 1, 2, 3, 4 map to frames 0, 3, 2, 1, 0. Each frame
    // gets 15 of the 60 events, interleaved with the other frames in written order.
    constexpr unsigned kEvents = 60;
    const auto frame_of = [](unsigned index) { return static_cast<int>(index * 7 % 4); };
    std::string text = R"({ "events": [)";
    for (unsigned i = 0; i < kEvents; ++i) {
        // The longest event, such as `,{ "frame": 3, "press": ["0x3b"] }`, is well under 64
        // characters.
        char event[64];
        std::snprintf(event, sizeof event, R"(%s{ "frame": %d, "press": ["0x%x"] })", i ? "," : "",
                      frame_of(i), i);
        text += event;
    }
    text += "] }";
    const Scenario s = ParseScenario(text);
    ASSERT_EQ(s.events.size(), kEvents);
    for (std::size_t i = 0; i < s.events.size(); ++i) {
        // The pressed hash is the written index, so it recovers where the event stood in the text.
        const unsigned written = s.events[i].press.at(0);
        EXPECT_EQ(s.events[i].frame, frame_of(written));
        if (i == 0) continue;
        const sim::Event& before = s.events[i - 1];
        // Frames must never decrease. On equal frames, the earlier written index must come first,
        // which is what a stable sort gives.
        ASSERT_LE(before.frame, s.events[i].frame) << "at " << i;
        if (before.frame == s.events[i].frame) {
            EXPECT_LT(before.press.at(0), written) << "at " << i;
        }
    }
}

TEST(ScenarioParse, RejectsMalformed) {
    struct Case {
        const char* text;
        const char* message;  // must appear in the error
    };
    // The duplicate "frame" inside events[2] is reported even though events[0] (the value 0) is
    // not an object and view is empty. So duplicate keys are caught while the JSON is read, before
    // any field is checked.
    const Case cases[] = {
        // JSON itself
        {R"({"frames": })", "invalid JSON at byte 12"},
        {"{} // trailing\n{}", "invalid JSON at byte"},
        {"[]", "scenario: expected a JSON object, got []"},
        {R"({"frames": 33e399})",
         "invalid JSON: [json.exception.out_of_range.406] number overflow"},
        {R"({"frames": 1, "frames": 2})", "frames: duplicate key"},
        {R"({"world": {"view": {}}, "events": [0, {"hold": []}, {"frame": 1, "frame": 2}]})",
         "events[2].frame: duplicate key"},
        // top level
        {R"({"frame": 3})", "frame: unknown key"},
        {R"({"frames": -1})", "frames: expected an integer >= 0, got -1"},
        {R"({"frames": 1.5})", "frames: expected an integer >= 0, got 1.5"},
        {R"({"frames": 3000000000})", "frames: expected an integer >= 0, got 3000000000"},
        {R"({"frame_ms": 0})", "frame_ms: expected an integer >= 1, got 0"},
        {R"({"client_width": -5})", "client_width: expected an integer >= 1, got -5"},
        {R"({"client_width": "wide"})", "client_width: expected an integer >= 1, got \"wide\""},
        {R"({"documents": 5})", "documents: expected a string or null, got 5"},
        {R"({"game_folder": "yes"})", "game_folder: expected true or false"},
        {R"({"files": ["a"]})", "files: expected an object"},
        {R"({"files": {"a.ini": 3}})", "files.a.ini: expected a string, got 3"},
        {R"({"files": {"a/../../x.ini": ""}})", "files.a/../../x.ini: expected a relative path"},
        {R"({"files": {"/x.ini": ""}})", "files./x.ini: expected a relative path"},
        // starting world
        {R"({"world": 1})", "world: expected an object, got 1"},
        {R"({"world": {"ground_zz": 1}})", "world.ground_zz: unknown key"},
        {R"({"world": {"player_active": 1}})",
         "world.player_active: expected true or false, got 1"},
        {R"({"world": {"view": {"position": [1, 2]}}})",
         "world.view.position: expected an array of 3 numbers, got [1,2]"},
        {R"({"world": {"view": {"rotation": [1, "a", 3]}}})",
         "world.view.rotation[1]: expected a number, got \"a\""},
        {R"({"world": {"view": {"pos": [1, 2, 3]}}})", "world.view.pos: unknown key"},
        {R"({"world": {"character": null}})", "world.character: expected an object, got null"},
        {R"({"world": {"mount": 5}})", "world.mount: expected null or an object, got 5"},
        {R"({"world": {"vehicle": {"heading": 1}}})", "world.vehicle.heading: unknown key"},
        {R"({"world": {"ground_z": "x"}})", "world.ground_z: expected a number or null"},
        {R"({"world": {"ground_z": 1e300}})", "world.ground_z: expected a number in single"},
        {R"({"world": {"texture_load_frames": {"menu_textures": -2}}})",
         "world.texture_load_frames.menu_textures: expected an integer >= -1, got -2"},
        {R"({"world": {"text_entry": {}}})", "world.text_entry: expected an array of objects"},
        {R"({"world": {"text_entry": [{}, {"after_frames": -1}]}})",
         "world.text_entry[1].after_frames: expected an integer >= 0, got -1"},
        {R"({"world": {"text_entry": [{"answer": "1"}]}})",
         "world.text_entry[0].answer: unknown key"},
        {R"({"world": {"text_entry": [{"result": 25}]}})",
         "world.text_entry[0].result: expected a string, got 25"},
        // events
        {R"({"events": {}})", "events: expected an array of objects"},
        {R"({"events": [[]]})", "events[0]: expected an object, got []"},
        {R"({"events": [{"frame": -1}]})", "events[0].frame: expected an integer >= 0, got -1"},
        {R"({"events": [{"when": 1}]})", "events[0].when: unknown key"},
        {R"({"events": [{}, {}, {"axis": {"0xFDA83190": 300}}]})",
         "events[2].axis.0xFDA83190: expected an integer 0..254, got 300"},
        {R"({"events": [{"axis": {"0x1": -1}}]})",
         "events[0].axis.0x1: expected an integer 0..254"},
        {R"({"events": [{"axis": {"0xZZ": 1}}]})", "events[0].axis.0xZZ: expected a control hash"},
        {R"({"events": [{"axis": {"0xab": 1, "0xAB": 2}}]})",
         "events[0].axis.0xAB: same control as 0xab"},
        {R"({"events": [{"hold": ["0x1", "6DB8C62F"]}]})",
         "events[0].hold[1]: expected a control hash"},
        {R"({"events": [{"press": ["0x"]}]})", "events[0].press[0]: expected a control hash"},
        {R"({"events": [{"press": ["0x123456789"]}]})",
         "events[0].press[0]: expected a control hash"},
        {R"({"events": [{"release": [" 0x1"]}]})", "events[0].release[0]: expected a control hash"},
        {R"({"events": [{"release": [5]}]})", "events[0].release[0]: expected a string, got 5"},
        {R"({"events": [{"hold": "0x1"}]})", "events[0].hold: expected an array of control hash"},
        {R"({"events": [{"key": {"code": 70000}}]})",
         "events[0].key.code: expected an integer 0..65535, got 70000"},
        {R"({"events": [{"key": {"args": [1, 2]}}]})",
         "events[0].key.args: expected an array of 3 integers, got [1,2]"},
        {R"({"events": [{"key": {"args": [1, 2.5, 3]}}]})",
         "events[0].key.args[1]: expected an integer in 32-bit range, got 2.5"},
        {R"({"events": [{"key": {"args": [1, 2, 3], "extra": 0}}]})",
         "events[0].key.extra: unknown key"},
        {R"({"events": [{"world": {"texture_load_frames": {}}}]})",
         "events[0].world.texture_load_frames: allowed only in the top-level world"},
        {R"({"events": [{"world": {"ground_zz": 1}}]})", "events[0].world.ground_zz: unknown key"},
        {R"({"events": [{"world": {"look_inverted": null}}]})",
         "events[0].world.look_inverted: expected true or false, got null"},
    };
    for (const Case& c : cases) {
        const std::string message = ParseError(c.text);
        EXPECT_NE(message.find(c.message), std::string::npos)
            << "scenario: " << c.text << "\n  message: " << message
            << "\n  expected to contain: " << c.message;
    }
}

// The good file starts with a // comment, so a comment before the opening brace is accepted when
// loading too.
TEST(ScenarioLoad, ReadsFileAndNamesItInErrors) {
    const std::string good = ::testing::TempDir() + "scenario_test_good.json";
    const std::string bad = ::testing::TempDir() + "scenario_test_bad.json";
    // Each ofstream is a temporary that closes at the end of its statement, so the file is
    // complete on disk before it is loaded.
    std::ofstream(good) << "// a comment\n{ \"frames\": 7 }\n";
    std::ofstream(bad) << "{ \"frames\": \"seven\" }\n";

    EXPECT_EQ(sim::LoadScenario(good).frames, 7);

    const auto load_error = [](const std::string& path) -> std::string {
        try {
            sim::LoadScenario(path);
        } catch (const ScenarioError& error) {
            return error.what();
        }
        ADD_FAILURE() << "loaded " << path;
        return {};
    };
    const std::string bad_message = load_error(bad);
    // A content error is reported as the file path, ": ", and then the same path-named message
    // ParseScenario gives.
    EXPECT_NE(bad_message.find(bad + ": frames: expected an integer"), std::string::npos)
        << bad_message;
    const std::string missing = ::testing::TempDir() + "scenario_test_missing/none.json";
    const std::string missing_message = load_error(missing);
    EXPECT_NE(missing_message.find("cannot read scenario file " + missing), std::string::npos)
        << missing_message;
    // A folder given as the path fails with the same "cannot read" message as a file that does not
    // exist.
    const std::string folder_message = load_error(::testing::TempDir());
    EXPECT_NE(folder_message.find("cannot read scenario file"), std::string::npos)
        << folder_message;

    // Only the two files written here are removed; the path with the missing subfolder was never
    // created.
    std::remove(good.c_str());
    std::remove(bad.c_str());
}

}  // namespace
