/*
 * Turns scenario JSON into a Scenario with strict checking. A parser callback rejects keys written
 * twice, and each reader validates one part of the tree. Failures are reported with the dotted
 * path to the offending value, such as events[2].frame. Every object is checked against a closed
 * set of keys, so a misspelt key is an error. Only keys that are present are read, so omitted
 * values keep the struct's defaults. LoadScenario reads the file, hands the text to ParseScenario,
 * and puts the file's path in front of any error.
 */
#include "scenario/scenario.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

namespace sim {
namespace {

// Ordered, so that files are created in the order the scenario lists them.
using Json = nlohmann::ordered_json;

// Every validation error goes through here, so messages read as "path: why".
[[noreturn]] void Fail(const std::string& path, const std::string& why) {
    throw ScenarioError(path + ": " + why);
}

// The offending value as it appeared, shortened so one message stays one line.
std::string Show(const Json& value) {
    std::string text = value.dump();
    constexpr std::size_t kMax = 60;
    // A long dump is cut to 57 characters plus "...", 60 in all. For example, a 100-character dump
    // becomes its first 57 characters and the ellipsis.
    if (text.size() > kMax) text = text.substr(0, kMax - 3) + "...";
    return text;
}

// At the root the key stands alone: Member("", "frames") is "frames", while Member("world",
// "view") is "world.view".
std::string Member(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

// For example, Element("events", 2) gives "events[2]".
std::string Element(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

void ExpectObject(const Json& value, const std::string& path) {
    if (!value.is_object()) Fail(path, "expected an object, got " + Show(value));
}

void ExpectArray(const Json& value, const std::string& path, const char* of) {
    if (!value.is_array())
        Fail(path, std::string("expected an array of ") + of + ", got " + Show(value));
}

// Every key of an object must be one the format knows, so a typo fails loudly
// instead of silently leaving a default in place.
void CheckKeys(const Json& object, const std::string& path,
               std::initializer_list<const char*> allowed) {
    for (const auto& item : object.items()) {
        const bool known = std::any_of(allowed.begin(), allowed.end(),
                                       [&](const char* name) { return item.key() == name; });
        if (!known) Fail(Member(path, item.key()), "unknown key");
    }
}

bool ReadBool(const Json& value, const std::string& path) {
    if (!value.is_boolean()) Fail(path, "expected true or false, got " + Show(value));
    return value.get<bool>();
}

std::string ReadString(const Json& value, const std::string& path) {
    if (!value.is_string()) Fail(path, "expected a string, got " + Show(value));
    return value.get<std::string>();
}

// An integer in [lo, hi]. Numbers with a fraction or exponent are not integers
// here, even when their value is whole.
int64_t ReadInt(const Json& value, const std::string& path, int64_t lo, int64_t hi) {
    // The message names the range asked for. The full int32 range reads "in 32-bit range", an
    // int32 top reads ">= lo", and anything else reads "lo..hi". For example, lo 0 and hi 254 give
    // "expected an integer 0..254".
    std::string expected = "expected an integer ";
    if (lo == std::numeric_limits<int32_t>::min() && hi == std::numeric_limits<int32_t>::max()) {
        expected += "in 32-bit range";
    } else if (hi == std::numeric_limits<int32_t>::max()) {
        expected += ">= " + std::to_string(lo);
    } else {
        expected += std::to_string(lo) + ".." + std::to_string(hi);
    }
    // Non-negative integers are stored unsigned. Comparing against hi as unsigned first refuses
    // anything above INT64_MAX before the signed cast could turn it negative.
    if (value.is_number_unsigned()) {
        const uint64_t number = value.get<uint64_t>();
        if (number <= static_cast<uint64_t>(hi) && static_cast<int64_t>(number) >= lo) {
            return static_cast<int64_t>(number);
        }
    } else if (value.is_number_integer()) {
        const int64_t number = value.get<int64_t>();
        if (number >= lo && number <= hi) return number;
    }
    // Reached both for out-of-range integers and for every non-integer, 3.0 included. Fail never
    // returns.
    Fail(path, expected + ", got " + Show(value));
}

int32_t ReadInt32(const Json& value, const std::string& path, int64_t lo,
                  int64_t hi = std::numeric_limits<int32_t>::max()) {
    // The cast cannot lose anything, because every caller's lo and hi lie within int32.
    return static_cast<int32_t>(ReadInt(value, path, lo, hi));
}

float ReadFloat(const Json& value, const std::string& path) {
    if (!value.is_number()) Fail(path, "expected a number, got " + Show(value));
    const double number = value.get<double>();
    // Integers are accepted too and widened to double. A finite value beyond FLT_MAX would turn
    // into infinity as a float, so it is refused: 1e39 fails, while 3.4e38 passes.
    if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(FLT_MAX)) {
        Fail(path, "expected a number in single-precision range, got " + Show(value));
    }
    return static_cast<float>(number);
}

Vec3 ReadVec3(const Json& value, const std::string& path) {
    if (!value.is_array() || value.size() != 3) {
        Fail(path, "expected an array of 3 numbers, got " + Show(value));
    }
    return Vec3{ReadFloat(value[0], Element(path, 0)), ReadFloat(value[1], Element(path, 1)),
                ReadFloat(value[2], Element(path, 2))};
}

// Control hashes are written as "0x" and 1 to 8 hex digits.
uint32_t ParseControl(const std::string& text, const std::string& path) {
    // Takes 3 to 10 characters: a lowercase "0x" and then 1 to 8 digits of either case. "0x"
    // alone, "0X1F" and "0x123456789" are all refused. Eight hex digits fit in 32 bits, so the
    // stoul result always fits the cast.
    const bool prefixed = text.size() > 2 && text.size() <= 10 && text[0] == '0' && text[1] == 'x';
    const bool digits = prefixed && std::all_of(text.begin() + 2, text.end(), [](char c) {
                            return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                        });
    if (!digits) {
        Fail(path, "expected a control hash \"0x\" + 1..8 hex digits, got " + Show(Json(text)));
    }
    return static_cast<uint32_t>(std::stoul(text.substr(2), nullptr, 16));
}

std::vector<uint32_t> ReadControls(const Json& value, const std::string& path) {
    ExpectArray(value, path, "control hash strings");
    std::vector<uint32_t> controls;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string item_path = Element(path, i);
        // The element's own path, such as events[0].hold[1], is reported both for a non-string and
        // for a malformed hash.
        controls.push_back(ParseControl(ReadString(value[i], item_path), item_path));
    }
    return controls;
}

// A missing position or rotation stays at the zero vector.
Placement ReadPlacement(const Json& value, const std::string& path) {
    ExpectObject(value, path);
    CheckKeys(value, path, {"position", "rotation"});
    Placement placement;
    if (value.contains("position")) {
        placement.position = ReadVec3(value["position"], Member(path, "position"));
    }
    if (value.contains("rotation")) {
        placement.rotation = ReadVec3(value["rotation"], Member(path, "rotation"));
    }
    return placement;
}

// null for "none", otherwise a placement.
std::optional<Placement> ReadOptionalPlacement(const Json& value, const std::string& path) {
    // Whether the key is present is the caller's check. Here null itself means none, and a value
    // that is neither null nor an object gets a message that offers both.
    if (value.is_null()) return std::nullopt;
    if (!value.is_object()) Fail(path, "expected null or an object, got " + Show(value));
    return ReadPlacement(value, path);
}

// Files are written under the documents folder, so a path must stay inside it.
void CheckRelativePath(const std::string& file, const std::string& path) {
    // A leading slash or backslash, or a colon as the second character as in C:, counts as
    // absolute on either platform.
    const bool absolute =
        !file.empty() && (file[0] == '/' || file[0] == '\\' || (file.size() > 1 && file[1] == ':'));
    bool climbs = false;
    std::size_t start = 0;
    // Visits every segment between slashes or backslashes, including an empty last one. start ends
    // at size()+1, which ends the loop. Only a segment that is exactly ".." climbs: "a/../b"
    // fails, while "a..b" passes.
    while (start <= file.size()) {
        std::size_t end = file.find_first_of("/\\", start);
        if (end == std::string::npos) end = file.size();
        if (file.compare(start, end - start, "..") == 0) climbs = true;
        start = end + 1;
    }
    if (file.empty() || absolute || climbs) {
        Fail(path, "expected a relative path inside the documents folder");
    }
}

// The starting world and the events both check against this list, so a new world key belongs both
// here and in ReadWorldChange.
const std::initializer_list<const char*> kWorldChangeKeys = {
    "player_active", "character_usable", "blocking_script", "blocking_menu", "look_inverted",
    "view",          "character",        "mount",           "vehicle",       "ground_z"};

// The world-value keys shared by the starting world and the events. Other keys
// of the object are left to the caller.
WorldChange ReadWorldChange(const Json& value, const std::string& path) {
    WorldChange change;
    // A present key sets its optional. An absent key leaves it unset, meaning the current value
    // stays.
    const auto flag = [&](const char* key, std::optional<bool>& out) {
        if (value.contains(key)) out = ReadBool(value[key], Member(path, key));
    };
    flag("player_active", change.player_active);
    flag("character_usable", change.character_usable);
    flag("blocking_script", change.blocking_script);
    flag("blocking_menu", change.blocking_menu);
    flag("look_inverted", change.look_inverted);
    if (value.contains("view")) change.view = ReadPlacement(value["view"], Member(path, "view"));
    if (value.contains("character")) {
        change.character = ReadPlacement(value["character"], Member(path, "character"));
    }
    if (value.contains("mount")) {
        // Null gives an engaged outer optional holding nullopt, meaning none. Omitting the key
        // leaves the outer optional empty, meaning no change.
        change.mount = ReadOptionalPlacement(value["mount"], Member(path, "mount"));
    }
    if (value.contains("vehicle")) {
        change.vehicle = ReadOptionalPlacement(value["vehicle"], Member(path, "vehicle"));
    }
    if (value.contains("ground_z")) {
        const Json& ground = value["ground_z"];
        if (ground.is_null()) {
            change.ground_z = std::optional<float>();
        } else {
            // This check comes before ReadFloat so that the message also offers null.
            if (!ground.is_number()) {
                Fail(Member(path, "ground_z"), "expected a number or null, got " + Show(ground));
            }
            change.ground_z = std::optional<float>(ReadFloat(ground, Member(path, "ground_z")));
        }
    }
    return change;
}

void ReadStartingWorld(const Json& value, const std::string& path, Scenario& scenario) {
    ExpectObject(value, path);
    // The allowed set is kWorldChangeKeys plus the two starting-only keys, so the two key lists
    // cannot drift apart.
    for (const auto& item : value.items()) {
        const bool known = item.key() == "texture_load_frames" || item.key() == "text_entry" ||
                           std::any_of(kWorldChangeKeys.begin(), kWorldChangeKeys.end(),
                                       [&](const char* name) { return item.key() == name; });
        if (!known) Fail(Member(path, item.key()), "unknown key");
    }
    scenario.world = ReadWorldChange(value, path);

    if (value.contains("texture_load_frames")) {
        const std::string dicts_path = Member(path, "texture_load_frames");
        const Json& dicts = value["texture_load_frames"];
        ExpectObject(dicts, dicts_path);
        for (const auto& item : dicts.items()) {
            // Entries merge over the default dictionaries: a listed name replaces its count, and
            // unlisted defaults stay. Counts down to -1 are accepted.
            scenario.texture_load_frames[item.key()] =
                ReadInt32(item.value(), Member(dicts_path, item.key()), -1);
        }
    }

    if (value.contains("text_entry")) {
        const std::string answers_path = Member(path, "text_entry");
        const Json& answers = value["text_entry"];
        ExpectArray(answers, answers_path, "objects");
        // Answers are queued in written order. Any key left out keeps TextEntryAnswer's default,
        // so status may be any int32.
        for (std::size_t i = 0; i < answers.size(); ++i) {
            const std::string answer_path = Element(answers_path, i);
            const Json& answer = answers[i];
            ExpectObject(answer, answer_path);
            CheckKeys(answer, answer_path, {"after_frames", "status", "result"});
            TextEntryAnswer entry;
            if (answer.contains("after_frames")) {
                entry.after_frames =
                    ReadInt32(answer["after_frames"], Member(answer_path, "after_frames"), 0);
            }
            if (answer.contains("status")) {
                entry.status = ReadInt32(answer["status"], Member(answer_path, "status"),
                                         std::numeric_limits<int32_t>::min());
            }
            if (answer.contains("result")) {
                entry.result = ReadString(answer["result"], Member(answer_path, "result"));
            }
            scenario.text_entry.push_back(std::move(entry));
        }
    }
}

KeyMessage ReadKey(const Json& value, const std::string& path) {
    ExpectObject(value, path);
    CheckKeys(value, path, {"code", "args"});
    KeyMessage key;
    // Three zero arguments by default, so args always has three entries, which RunFrame reads by
    // index.
    key.args = {0, 0, 0};
    if (value.contains("code")) {
        // Codes are limited to 0..65535, and a missing code stays 0.
        key.code = static_cast<uint32_t>(ReadInt(value["code"], Member(path, "code"), 0, 65535));
    }
    if (value.contains("args")) {
        const std::string args_path = Member(path, "args");
        const Json& args = value["args"];
        if (!args.is_array() || args.size() != 3) {
            Fail(args_path, "expected an array of 3 integers, got " + Show(args));
        }
        for (std::size_t i = 0; i < 3; ++i) {
            key.args[i] =
                ReadInt32(args[i], Element(args_path, i), std::numeric_limits<int32_t>::min());
        }
    }
    return key;
}

Event ReadEvent(const Json& value, const std::string& path) {
    ExpectObject(value, path);
    CheckKeys(value, path, {"frame", "hold", "press", "release", "axis", "world", "key"});
    Event event;
    if (value.contains("frame")) event.frame = ReadInt32(value["frame"], Member(path, "frame"), 0);
    if (value.contains("hold")) event.hold = ReadControls(value["hold"], Member(path, "hold"));
    if (value.contains("press")) event.press = ReadControls(value["press"], Member(path, "press"));
    if (value.contains("release")) {
        event.release = ReadControls(value["release"], Member(path, "release"));
    }
    if (value.contains("axis")) {
        const std::string axis_path = Member(path, "axis");
        const Json& axis = value["axis"];
        ExpectObject(axis, axis_path);
        // Different spellings can name one control, as "0x1f" and "0x001F" both parse to 0x1F, and
        // the duplicate-key check only sees identical strings. The map keeps the first spelling so
        // the error can name it.
        std::map<uint32_t, std::string> spelled;  // catches one control written twice
        for (const auto& item : axis.items()) {
            const std::string item_path = Member(axis_path, item.key());
            const uint32_t control = ParseControl(item.key(), item_path);
            const auto [previous, inserted] = spelled.emplace(control, item.key());
            if (!inserted) Fail(item_path, "same control as " + previous->second);
            // Axis values are limited to 0..254.
            event.axis[control] = ReadInt32(item.value(), item_path, 0, 254);
        }
    }
    if (value.contains("world")) {
        const std::string world_path = Member(path, "world");
        const Json& world = value["world"];
        ExpectObject(world, world_path);
        for (const auto& item : world.items()) {
            // These two keys get their own message before the general check, so a starting-only
            // key placed in an event is told apart from an unknown one.
            if (item.key() == "texture_load_frames" || item.key() == "text_entry") {
                Fail(Member(world_path, item.key()), "allowed only in the top-level world");
            }
        }
        CheckKeys(world, world_path, kWorldChangeKeys);
        event.world = ReadWorldChange(world, world_path);
    }
    if (value.contains("key")) event.key = ReadKey(value["key"], Member(path, "key"));
    return event;
}

// Parser callback that rejects a key written twice in one object: JSON would
// otherwise keep only the last one, silently.
class DuplicateKeyCheck {
  public:
    // Keeps a stack of open containers in step with the parse. Each object or array pushes a
    // level, and each key is checked against the keys already seen in its object. Each finished
    // value or container moves the enclosing array's index on. Returning true keeps every value.
    // For example, in [{"a":1},{"a":1,"a":2}] the second "a" of element 1 fails with the path
    // [1].a.
    bool operator()(int /*depth*/, nlohmann::detail::parse_event_t event, Json& parsed) {
        using Ev = nlohmann::detail::parse_event_t;
        switch (event) {
            case Ev::object_start:
                stack_->push_back(Level{false, 0, {}, {}});
                break;
            case Ev::array_start:
                stack_->push_back(Level{true, 0, {}, {}});
                break;
            case Ev::key: {
                Level& top = stack_->back();
                top.key = parsed.get<std::string>();
                if (!top.seen.insert(top.key).second) Fail(Path(), "duplicate key");
                break;
            }
            case Ev::object_end:
            case Ev::array_end:
                // Popping before Advance makes a finished container count as one element of the
                // array that holds it.
                stack_->pop_back();
                Advance();
                break;
            case Ev::value:
                Advance();
                break;
        }
        return true;
    }

  private:
    // array says which kind of container the level is. index counts an array's finished elements.
    // key is an object's latest key, and seen holds all of its keys so far.
    struct Level {
        bool array;
        std::size_t index;
        std::string key;
        std::set<std::string> seen;
    };

    void Advance() {
        if (!stack_->empty() && stack_->back().array) ++stack_->back().index;
    }

    // Builds the path from the root down. For example, an object at key events, then an array at
    // index 2, then an object at key frame give events[2].frame.
    std::string Path() const {
        std::string path;
        for (const Level& level : *stack_) {
            path = level.array ? Element(path, level.index) : Member(path, level.key);
        }
        return path;
    }

    // Shared, because the parser copies its callback.
    std::shared_ptr<std::vector<Level>> stack_ = std::make_shared<std::vector<Level>>();
};

}  // namespace

// The two true arguments let the parser throw and let it skip comments. A duplicate key throws
// ScenarioError from inside the callback, and that passes both catches below unchanged.
Scenario ParseScenario(const std::string& text) {
    Json root;
    try {
        root = Json::parse(text, DuplicateKeyCheck(), true, true);
    } catch (const Json::parse_error& error) {
        // error.byte gives the position in the text where parsing failed.
        throw ScenarioError("invalid JSON at byte " + std::to_string(error.byte) + ": " +
                            error.what());
    } catch (const Json::exception& error) {
        // A number too large for any type, for one.
        throw ScenarioError(std::string("invalid JSON: ") + error.what());
    }
    if (!root.is_object()) {
        throw ScenarioError("scenario: expected a JSON object, got " + Show(root));
    }
    // The root path is empty, so an unknown root key is reported by its bare name.
    CheckKeys(root, "",
              {"frames", "frame_ms", "client_width", "documents", "game_folder", "files", "world",
               "events"});

    Scenario scenario;
    // frames may be 0; frame_ms must be at least 1.
    if (root.contains("frames")) scenario.frames = ReadInt32(root["frames"], "frames", 0);
    if (root.contains("frame_ms")) scenario.frame_ms = ReadInt32(root["frame_ms"], "frame_ms", 1);
    if (root.contains("client_width")) {
        const Json& width = root["client_width"];
        // Null and omission differ: omitting the key keeps the 1920 default, while null clears it.
        if (width.is_null()) {
            scenario.client_width.reset();
        } else {
            scenario.client_width = ReadInt32(width, "client_width", 1);
        }
    }
    if (root.contains("documents")) {
        const Json& documents = root["documents"];
        if (documents.is_null()) {
            scenario.documents.reset();
        } else {
            if (!documents.is_string()) {
                Fail("documents", "expected a string or null, got " + Show(documents));
            }
            scenario.documents = documents.get<std::string>();
        }
    }
    if (root.contains("game_folder")) {
        scenario.game_folder = ReadBool(root["game_folder"], "game_folder");
    }
    if (root.contains("files")) {
        const Json& files = root["files"];
        ExpectObject(files, "files");
        for (const auto& item : files.items()) {
            const std::string file_path = Member("files", item.key());
            // The path is checked before its text is read. The ordered Json keeps the files in
            // their written order.
            CheckRelativePath(item.key(), file_path);
            scenario.files.emplace_back(item.key(), ReadString(item.value(), file_path));
        }
    }
    if (root.contains("world")) ReadStartingWorld(root["world"], "world", scenario);
    if (root.contains("events")) {
        const Json& events = root["events"];
        ExpectArray(events, "events", "objects");
        for (std::size_t i = 0; i < events.size(); ++i) {
            scenario.events.push_back(ReadEvent(events[i], Element("events", i)));
        }
        // Written order is kept among events of the same frame.
        std::stable_sort(scenario.events.begin(), scenario.events.end(),
                         [](const Event& a, const Event& b) { return a.frame < b.frame; });
    }
    return scenario;
}

Scenario LoadScenario(const std::string& path) {
    // Binary mode reads the file byte for byte.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ScenarioError("cannot read scenario file " + path + ": " + std::strerror(errno));
    }
    std::string text;
    try {
        // The file buffer throws when a read fails outright (a directory, for one).
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure& error) {
        throw ScenarioError("cannot read scenario file " + path + ": " + error.what());
    }
    // bad() catches a read error that ended the copy without throwing.
    if (in.bad()) throw ScenarioError("cannot read scenario file " + path + ": read error");
    try {
        return ParseScenario(text);
    } catch (const ScenarioError& error) {
        // The file path goes in front of the parse error, as in "x.json: events[0].frame: expected
        // an integer >= 0, got -1".
        throw ScenarioError(path + ": " + error.what());
    }
}

}  // namespace sim
