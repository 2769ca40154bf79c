// The free camera against the simulated game: the on/off chord, start and
// stop, holding and setting down the player, and the camera's buttons.
#include "camera/camera.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "menu/menu.h"
#include "runtime/game_controls.h"
#include "runtime/natives.h"
#include "runtime/script_main.h"
#include "runtime/version.h"
#include "test_support.h"

namespace {

// The expected start notice is spliced at compile time from the version and author macros, so it
// follows the build; the test compares the whole text, so a change to the notice's layout must be
// made here too.
constexpr const char* kStartNotice = "Quorvel v" QUORVEL_VERSION " ~n~by \"" QUORVEL_AUTHOR "\"";

// At rest an entity has flag B clear, flag C set and full opacity; held, all
// four are turned around.
void ExpectAtRest(const sim::Entity& e) {
    // Each check streams the entity's handle, so a failure inside a loop over several entities
    // names the one that broke.
    EXPECT_FALSE(e.flag_a) << e.handle;
    EXPECT_FALSE(e.flag_b) << e.handle;
    EXPECT_TRUE(e.flag_c) << e.handle;
    EXPECT_FALSE(e.flag_e) << e.handle;
    EXPECT_EQ(e.opacity, 255) << e.handle;
}

// The exact opposite of ExpectAtRest on the same five fields, with opacity down to 0 rather than
// merely below 255.
void ExpectHeld(const sim::Entity& e) {
    EXPECT_TRUE(e.flag_a) << e.handle;
    EXPECT_TRUE(e.flag_b) << e.handle;
    EXPECT_FALSE(e.flag_c) << e.handle;
    EXPECT_TRUE(e.flag_e) << e.handle;
    EXPECT_EQ(e.opacity, 0) << e.handle;
}

// Calls CameraFrameUpdate itself on each pass, rather than RunFramePass, over the DirectGame held
// in direct_; each test gets a new fixture and so a new simulated game.
class CameraTest : public ::testing::Test {
  protected:
    CameraTest() {
        // The script's state as a fresh load has it, also when tests share a process.
        duzezav_settings = DuzezavSettings{};
        duzezav_state = DuzezavState{};
        InitScriptState();
    }

    sim::Game& game() { return direct_.game(); }
    sim::World& world() { return direct_->world(); }

    // Runs the camera's update in the current frame, moves on to the next
    // frame and returns the frame the update ran in.
    int Pass() {
        // Read before NextFrame advances the frame, so the returned number is the one this
        // update's trace entries and notifications carry, which CallsIn, NotificationsIn and Calls
        // filter on.
        const int frame = game().frame();
        CameraFrameUpdate();
        direct_.NextFrame();
        return frame;
    }
    int Passes(int n) {
        int last = -1;
        // Returns the frame of the last pass run; with n of 0 no pass runs and -1 comes back.
        for (int k = 0; k < n; ++k) last = Pass();
        return last;
    }
    // Hold the modifier, press the trigger, for one frame.
    int Chord() {
        // The modifier is held across the one pass and released after it, while the trigger is
        // only pressed, so a later press of the trigger alone is not read as another chord.
        game().Hold(kChordModifier);
        game().Press(kChordTrigger);
        const int frame = Pass();
        game().Release(kChordModifier);
        return frame;
    }
    int PressFor(uint32_t control) {
        game().Press(control);
        return Pass();
    }

    const sim::Camera& TheCamera() {
        // The count check does not stop the test; the returned reference is the value of the first
        // entry in the world's camera map.
        EXPECT_EQ(world().cameras.size(), 1u);
        return world().cameras.begin()->second;
    }

    // Pointers into the game's trace, in trace order, for calls to fn recorded in the given frame;
    // used to read one pass's arguments and return values.
    std::vector<const sim::TraceEntry*> CallsIn(int frame, const std::string& fn) {
        std::vector<const sim::TraceEntry*> calls;
        for (const sim::TraceEntry* call : test::Calls(game(), fn)) {
            if (call->frame == frame) calls.push_back(call);
        }
        return calls;
    }
    // Texts in the order they were added to the world, limited to those shown in the given frame.
    std::vector<std::string> NotificationsIn(int frame) {
        std::vector<std::string> texts;
        for (const sim::Notification& n : world().notifications) {
            if (n.frame == frame) texts.push_back(n.text);
        }
        return texts;
    }
    // Takes fn before frame and passes them to test::CountCalls in the other order.
    int Calls(const std::string& fn, int frame) { return test::CountCalls(game(), fn, frame); }

    // The simulated game that game(), world() and every pass above go through.
    test::DirectGame direct_;
};

TEST_F(CameraTest, ChordStartsAtTheGameViewAndTheSameChordStopsIt) {
    // The game's view before the start: position (10, 20, 130), pitch 5, heading 40. The start
    // must copy these into the camera and into the script's pitch and heading.
    world().view = {{10.0f, 20.0f, 130.0f}, {5.0f, 0.0f, 40.0f}};
    // Left over from an earlier run: a menu that outlived a stop, switches on.
    menu_open = true;
    duzezav_state.widescreen_borders = true;
    duzezav_state.show_coordinates = true;
    duzezav_state.field_of_view = 80.0f;

    const int start = Chord();
    EXPECT_TRUE(duzezav_state.active);
    EXPECT_FALSE(menu_open);
    EXPECT_FALSE(duzezav_state.widescreen_borders);
    EXPECT_FALSE(duzezav_state.show_coordinates);
    EXPECT_TRUE(duzezav_state.hud_visible);
    // The 80 left over from above is replaced by 50 at start.
    EXPECT_EQ(duzezav_state.field_of_view, 50.0f);
    EXPECT_EQ(duzezav_state.pitch, 5.0f);
    EXPECT_EQ(duzezav_state.heading, 40.0f);
    {
        const sim::Camera& camera = TheCamera();
        EXPECT_EQ(camera.name, "DEFAULT_SCRIPTED_CAMERA");
        EXPECT_TRUE(camera.active);
        EXPECT_EQ(camera.position.x, 10.0f);
        EXPECT_EQ(camera.position.y, 20.0f);
        EXPECT_EQ(camera.position.z, 130.0f);
        EXPECT_EQ(camera.rotation.x, 5.0f);
        EXPECT_EQ(camera.rotation.z, 40.0f);
        EXPECT_EQ(camera.fov, 50.0f);
    }
    EXPECT_TRUE(world().scripted_view);
    EXPECT_FALSE(world().player_input_enabled);
    const auto weapon = CallsIn(start, "SetCharacterWeapon");
    const auto unarmed = CallsIn(start, "HashName");
    ASSERT_EQ(weapon.size(), 1u);
    ASSERT_EQ(unarmed.size(), 1u);
    EXPECT_EQ(unarmed[0]->args[0], "WEAPON_UNARMED");
    // The start arms the character with whatever HashName returned for WEAPON_UNARMED: the one
    // SetCharacterWeapon call's second argument must equal the one HashName call's result.
    EXPECT_EQ(weapon[0]->args[1], unarmed[0]->ret);
    // The start frame already runs the camera's turn: blocking and the motion step.
    EXPECT_EQ(Calls("BlockControl", start), 15);
    EXPECT_EQ(Calls("SetCameraPosition", start), 1);
    // The borders' switch is cleared without a call.
    EXPECT_EQ(Calls("SetWidescreenBorders", -2), 0);

    // The trigger alone slows the camera and switches nothing.
    game().SetAxis(kLateralControl, 254);
    PressFor(kChordTrigger);
    game().SetAxis(kLateralControl, 127);
    EXPECT_TRUE(duzezav_state.active);
    {
        const sim::Camera& camera = TheCamera();
        // An axis rests at 127, so 254 is full deflection. At full deflection the camera moves
        // 0.127 in a frame, as the menu test shows; the trigger halves that, 0.127 / 2 = 0.0635 of
        // horizontal travel from (10, 20).
        EXPECT_NEAR(std::hypot(camera.position.x - 10.0f, camera.position.y - 20.0f), 0.0635f,
                    1e-5f);
    }

    const int stop = Chord();
    EXPECT_FALSE(duzezav_state.active);
    EXPECT_TRUE(world().cameras.empty());
    // The stop destroys the one camera it made, so the world's destroyed count is 1.
    EXPECT_EQ(world().cameras_destroyed, 1);
    EXPECT_FALSE(world().scripted_view);
    EXPECT_TRUE(world().player_input_enabled);
    // Once stopped in a pass, the camera's turn does not run in that same pass, so no control is
    // blocked.
    EXPECT_EQ(Calls("BlockControl", stop), 0);
    const int idle = Pass();
    EXPECT_EQ(Calls("BlockControl", idle), 0);
    // Input is handed back once, at the stop; a later idle pass neither blocks controls nor
    // enables input again.
    EXPECT_EQ(Calls("SetPlayerInputEnabled", idle), 0);
    EXPECT_TRUE(game().errors.empty()) << game().errors.front();
}

TEST_F(CameraTest, StartNoticeOnlyOnTheFirstStart) {
    const int first = Chord();
    // Chords take turns starting and stopping, so these three are a stop, a second start and a
    // second stop; the second start must add no notice.
    Chord();
    Chord();
    Chord();
    ASSERT_EQ(world().notifications.size(), 1u);
    EXPECT_EQ(world().notifications[0].text, kStartNotice);
    EXPECT_EQ(world().notifications[0].frame, first);
}

TEST_F(CameraTest, StopSwitchesTheBordersOffOnlyWhenTheyAreOn) {
    // Both cases run in one fixture, one after the other; the first ends with a stop, so the
    // second starts from a stopped camera with the borders off.
    for (bool borders_on : {true, false}) {
        SCOPED_TRACE(borders_on ? "borders on" : "borders off");
        Chord();
        if (borders_on) {
            const int frame = PressFor(kBordersControl);
            EXPECT_TRUE(world().widescreen_borders);
            EXPECT_EQ(NotificationsIn(frame), std::vector<std::string>{"Widescreen Borders: On"});
        }
        const int stop = Chord();
        const auto calls = CallsIn(stop, "SetWidescreenBorders");
        // With the borders off the stop makes no borders call at all; with them on it makes one,
        // with the arguments false and -1.
        ASSERT_EQ(calls.size(), borders_on ? 1u : 0u);
        if (borders_on) {
            EXPECT_EQ(calls[0]->args, nlohmann::json::array({false, -1}));
        }
        EXPECT_FALSE(world().widescreen_borders);
        EXPECT_FALSE(duzezav_state.widescreen_borders);
    }
}

TEST_F(CameraTest, StopWithoutALivingCameraStillGivesThePlayerBack) {
    Chord();
    // The camera disappears from the world while the script still counts itself active; the stop
    // must skip every camera call but still enable input and turn the controlled entity.
    world().cameras.clear();
    const int stop = Chord();
    EXPECT_EQ(Calls("DestroyCamera", stop), 0);
    EXPECT_EQ(Calls("SetCameraActive", stop), 0);
    EXPECT_EQ(Calls("UseScriptedView", stop), 0);
    EXPECT_TRUE(world().player_input_enabled);
    EXPECT_EQ(Calls("SetEntityRotation", stop), 1);
    EXPECT_TRUE(game().errors.empty()) << game().errors.front();
}

// With "Player Move With Camera" off nothing is held or carried, but the stop
// still turns the controlled entity upright and runs the release sequences.
TEST_F(CameraTest, FollowOffHoldsNothingButStillReleases) {
    // The mount is the controlled entity here, tilted to (10, 5, 0), and the view's heading is 30.
    world().mount = sim::Entity{sim::kMountHandle, {1.0f, 0.0f, 101.0f}, {10.0f, 5.0f, 0.0f}};
    world().view = {{0.0f, 0.0f, 110.0f}, {0.0f, 0.0f, 30.0f}};
    Chord();
    game().SetAxis(kRaiseControl, 254);
    Passes(3);
    const char* const kHoldCalls[] = {
        "PlayerFollowPrepare", "SetEntityFlagA", "SetEntityFlagPairB", "SetEntityFlagC",
        "SetEntityOpacity",    "SetEntityFlagE", "SetEntityPosition"};
    // Three passes of raising with follow off: not one of these calls appears anywhere in the
    // trace.
    for (const char* fn : kHoldCalls) EXPECT_EQ(test::CountCalls(game(), fn), 0) << fn;

    const int stop = Chord();
    const auto turns = CallsIn(stop, "SetEntityRotation");
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turns[0]->args[0], sim::kMountHandle);
    EXPECT_EQ(turns[0]->args[1], 0.0);
    EXPECT_EQ(turns[0]->args[2], 0.0);
    // The mount ends flat at (0, 0, 30): pitch and roll cleared, and the heading the camera took
    // from the view at start.
    EXPECT_EQ(turns[0]->args[3], 30.0);
    EXPECT_EQ(Calls("SetEntityPosition", stop), 0);
    // Only a carried entity is set down on the ground, so with follow off the stop neither moves
    // the entity nor asks its clearance.
    EXPECT_EQ(Calls("GetEntityGroundClearance", stop), 0);
    // Release sequence on the mount, then on the character.
    std::vector<nlohmann::json> released;
    for (const sim::TraceEntry* call : CallsIn(stop, "SetEntityFlagA")) {
        released.push_back(call->args);
    }
    EXPECT_EQ(released,
              (std::vector<nlohmann::json>{nlohmann::json::array({sim::kMountHandle, false}),
                                           nlohmann::json::array({sim::kCharacterHandle, false})}));
    // One FlagE call for each released entity, the mount and the character.
    EXPECT_EQ(Calls("SetEntityFlagE", stop), 2);
    ExpectAtRest(*world().mount);
    ExpectAtRest(world().character);
}

// carried is the handle of the entity that must ride with the camera in that case.
struct RideCase {
    const char* name;
    bool mounted;
    bool in_vehicle;
    int32_t carried;
};

// The controlled entity (mount before vehicle before character) rides 50 above
// the camera, turned with it, and is set down on the ground at the stop.
TEST_F(CameraTest, FollowOnCarriesTheControlledEntityAndSetsItDown) {
    const RideCase kCases[] = {
        {"on foot", false, false, sim::kCharacterHandle},
        {"in a vehicle", false, true, sim::kVehicleHandle},
        {"mounted", true, false, sim::kMountHandle},
        {"mounted and in a vehicle", true, true, sim::kMountHandle},
    };
    duzezav_settings.player_moves_with_camera = true;
    for (const RideCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case rebuilds the character and the optional mount and vehicle, so the previous
        // case's carrying and landing do not leak in.
        world().character = sim::Entity{sim::kCharacterHandle, {0.0f, 0.0f, 101.0f}, {}};
        world().mount.reset();
        world().vehicle.reset();
        if (c.mounted) world().mount = sim::Entity{sim::kMountHandle, {1.0f, 0.0f, 101.0f}, {}};
        if (c.in_vehicle) {
            world().vehicle = sim::Entity{sim::kVehicleHandle, {2.0f, 0.0f, 101.0f}, {}};
        }
        world().view = {{5.0f, 5.0f, 110.0f}, {-10.0f, 0.0f, 30.0f}};

        const int start = Chord();
        EXPECT_EQ(ControlledEntity(), c.carried);
        EXPECT_EQ(world().character.follow_prepared, 2);
        // The start prepares the character twice, whichever entity ends up carried.
        EXPECT_EQ(Calls("PlayerFollowPrepare", start), 2);

        game().SetAxis(kRaiseControl, 254);
        // Rolling right gives the camera a non-zero y rotation, so the carried entity copying it
        // (checked below) tests something; raising moves the camera, so the carry must follow it.
        game().Hold(kRollRightControl);
        Pass();
        const int second = Pass();
        game().SetAxis(kRaiseControl, 127);
        game().Release(kRollRightControl);

        const sim::Camera& camera = TheCamera();
        const sim::Entity& carried = *game().FindEntity(c.carried);
        EXPECT_EQ(carried.position.x, camera.position.x);
        EXPECT_EQ(carried.position.y, camera.position.y);
        EXPECT_EQ(carried.position.z, camera.position.z + 50.0f);
        // Pitch and heading come from the script's state, roll from the camera itself.
        EXPECT_EQ(carried.rotation.x, duzezav_state.pitch);
        EXPECT_EQ(carried.rotation.y, camera.rotation.y);
        EXPECT_NE(carried.rotation.y, 0.0f);
        EXPECT_EQ(carried.rotation.z, duzezav_state.heading);
        ExpectHeld(carried);
        ExpectHeld(world().character);
        // Once held, the per-frame hold only asks and sets flags A and E.
        EXPECT_EQ(Calls("SetEntityOpacity", second), 0);
        // One FlagA call for each held entity: the character alone on foot, or the carried entity
        // and the character.
        EXPECT_EQ(Calls("SetEntityFlagA", second), c.carried == sim::kCharacterHandle ? 1 : 2);
        for (const sim::Entity* other : {world().mount ? &*world().mount : nullptr,
                                         world().vehicle ? &*world().vehicle : nullptr}) {
            if (other && other->handle != c.carried) {
                ExpectAtRest(*other);
                EXPECT_EQ(other->position.z, 101.0f);
            }
        }

        const float x = carried.position.x;
        const float y = carried.position.y;
        Chord();
        const sim::Entity& landed = *game().FindEntity(c.carried);
        EXPECT_EQ(landed.position.x, x);
        EXPECT_EQ(landed.position.y, y);
        // Landed at 101, the same height the set-down gives over ground at 100 in the clearance
        // test, with x and y kept from the last carried frame.
        EXPECT_EQ(landed.position.z, 101.0f);
        EXPECT_EQ(landed.rotation.x, 0.0f);
        EXPECT_EQ(landed.rotation.y, 0.0f);
        EXPECT_EQ(landed.rotation.z, duzezav_state.heading);
        ExpectAtRest(landed);
        ExpectAtRest(world().character);
    }
    EXPECT_TRUE(game().errors.empty()) << game().errors.front();
}

struct GroundCase {
    const char* name;
    float z;                        // the entity's height at the stop
    std::optional<float> ground_z;  // none: no ground anywhere
    std::optional<float> probe_z;   // where the ground is looked for; none: not looked for
    float expected_z;
};

TEST_F(CameraTest, StopSetsTheEntityDownByItsClearance) {
    // The clearance is the height above the ground. At 2.5 or more the ground is looked for from
    // the entity's own height, and at 0.5 or less from 1000 higher (100.5 gives 1100.5). In
    // between nothing is looked for and the entity stays. A found ground puts it 1 above, at 101.
    // With no ground, or ground above the probe (-1000 + 1000 = 0, under 100), it stays.
    const GroundCase kCases[] = {
        {"well above the ground", 103.0f, 100.0f, 103.0f, 101.0f},
        {"2.5 above the ground", 102.5f, 100.0f, 102.5f, 101.0f},
        {"between 0.5 and 2.5 stays", 101.5f, 100.0f, std::nullopt, 101.5f},
        {"just under 2.5 stays", 102.4f, 100.0f, std::nullopt, 102.4f},
        {"0.5 above looks from 1000 higher", 100.5f, 100.0f, 1100.5f, 101.0f},
        {"under the ground", 97.0f, 100.0f, 1097.0f, 101.0f},
        {"no ground anywhere stays", 150.0f, std::nullopt, 150.0f, 150.0f},
        {"ground above the probe stays", -1000.0f, 100.0f, 0.0f, -1000.0f},
    };
    duzezav_settings.player_moves_with_camera = true;
    for (const GroundCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Start and stop are called directly rather than through a chord; the controlled entity is
        // the character, since no mount or vehicle is set.
        StartDuzezav();
        world().character.position = {3.0f, 4.0f, c.z};
        world().ground_z = c.ground_z;
        // Only trace entries after this mark belong to the stop, so probes made by the start are
        // not counted.
        const size_t mark = game().trace.size();
        StopDuzezav();

        std::vector<float> probes;
        for (size_t k = mark; k < game().trace.size(); ++k) {
            const sim::TraceEntry& call = game().trace[k];
            // The third argument of the ground probe is the height it looks from.
            if (call.fn == "FindGroundHeight") probes.push_back(call.args[2].get<float>());
        }
        EXPECT_EQ(probes, c.probe_z ? std::vector<float>{*c.probe_z} : std::vector<float>{});
        EXPECT_EQ(world().character.position.x, 3.0f);
        EXPECT_EQ(world().character.position.y, 4.0f);
        EXPECT_EQ(world().character.position.z, c.expected_z);
    }
    EXPECT_TRUE(game().errors.empty()) << game().errors.front();
}

struct HeldButtonCase {
    const char* name;
    std::vector<uint32_t> held;
    bool roll;  // else the field of view
    int frames;
    float before;   // after frames - 1
    float reached;  // after frames, and from then on
};

TEST_F(CameraTest, ZoomAndRollStepHalfADegreeUpToTheirEnds) {
    // Each held frame moves the value 0.5 from its start. Field of view: 50 - 0.5 × 77 = 11.5 and
    // 50 + 0.5 × 154 = 127. Roll: 0.5 × 90 = 45 either way. The ends are held, and when both
    // buttons are held, zoom in and roll left take effect.
    const HeldButtonCase kCases[] = {
        {"zoom in", {kZoomInControl}, false, 77, 12.0f, 11.5f},
        {"zoom out", {kZoomOutControl}, false, 154, 126.5f, 127.0f},
        {"zoom in wins over zoom out", {kZoomOutControl, kZoomInControl}, false, 77, 12.0f, 11.5f},
        {"roll to -45", {kRollLeftControl}, true, 90, -44.5f, -45.0f},
        {"roll to +45", {kRollRightControl}, true, 90, 44.5f, 45.0f},
        {"roll to -45 wins", {kRollRightControl, kRollLeftControl}, true, 90, -44.5f, -45.0f},
    };
    for (const HeldButtonCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Chord();
        // A reference to the script's global, so each check reads the live value after the passes.
        const float& value = c.roll ? duzezav_state.roll : duzezav_state.field_of_view;
        for (uint32_t control : c.held) game().Hold(control);
        Passes(c.frames - 1);
        EXPECT_EQ(value, c.before);
        Pass();
        EXPECT_EQ(value, c.reached);
        Passes(3);
        EXPECT_EQ(value, c.reached);
        // A change reaches the camera in the next frame's motion step.
        const sim::Camera& camera = TheCamera();
        EXPECT_EQ(c.roll ? camera.rotation.y : camera.fov, c.reached);
        for (uint32_t control : c.held) game().Release(control);
        // Stops the camera so the next case starts it again.
        Chord();
    }
}

TEST_F(CameraTest, ResetWithBordersOffStillSwitchesThemOff) {
    Chord();
    game().Hold(kZoomInControl);
    game().Hold(kRollLeftControl);
    game().SetAxis(kLateralControl, 0);
    game().SetAxis(kLookControl, 60);
    Passes(4);
    game().Release(kZoomInControl);
    game().Release(kRollLeftControl);
    game().SetAxis(kLateralControl, 127);
    game().SetAxis(kLookControl, 127);
    // Switched on behind the script's back, so the reset's clearing of it can be seen.
    duzezav_state.show_coordinates = true;
    const float pitch = duzezav_state.pitch;
    const float heading = duzezav_state.heading;
    const sim::Vec3 position = TheCamera().position;
    // Four passes of zoom in at 0.5 each: 50 - 4 × 0.5 = 48.
    ASSERT_EQ(duzezav_state.field_of_view, 48.0f);

    const int reset = PressFor(kResetControl);
    EXPECT_EQ(duzezav_state.field_of_view, 50.0f);
    EXPECT_EQ(duzezav_state.roll, 0.0f);
    EXPECT_FALSE(duzezav_state.show_coordinates);
    EXPECT_FALSE(duzezav_state.widescreen_borders);
    const auto borders = CallsIn(reset, "SetWidescreenBorders");
    ASSERT_EQ(borders.size(), 1u);
    EXPECT_EQ(borders[0]->args, nlohmann::json::array({false, -1}));
    EXPECT_EQ(NotificationsIn(reset), std::vector<std::string>{"Camera Reset."});
    EXPECT_EQ(duzezav_state.pitch, pitch);
    EXPECT_EQ(duzezav_state.heading, heading);
    // The reset puts back the lens, roll and switches, but leaves the camera where the movement
    // took it.
    EXPECT_EQ(TheCamera().position.x, position.x);
    EXPECT_EQ(TheCamera().position.z, position.z);
}

TEST_F(CameraTest, HudOffHidesTheHudEveryFrameTheLegendAndTheOverlay) {
    Chord();
    duzezav_state.show_coordinates = true;
    const int shown = Pass();
    EXPECT_GT(Calls("DrawSprite", shown), 0) << "the overlay draws while the HUD shows";
    for (int32_t k = 0; k < kLegendPromptCount; ++k) {
        // A handle of 0 would mean the legend prompt was never made, and the visibility checks
        // below would have nothing to look at.
        ASSERT_NE(menu.page_prompts[k].handle, 0) << "legend prompt " << k;
    }

    const int off = PressFor(kHudControl);
    EXPECT_FALSE(duzezav_state.hud_visible);
    EXPECT_EQ(NotificationsIn(off), std::vector<std::string>{"Hud: Off"});
    // One visibility call for each legend prompt, in the frame the HUD goes off.
    EXPECT_EQ(Calls("PromptSetVisible", off), kLegendPromptCount);
    for (int32_t k = 0; k < kLegendPromptCount; ++k) {
        EXPECT_FALSE(world().prompts.at(menu.page_prompts[k].handle).visible) << k;
    }
    // While the HUD is off, every frame hides the game's HUD again and the overlay draws no
    // sprite.
    for (int k = 0; k < 3; ++k) {
        const int frame = Pass();
        EXPECT_EQ(Calls("HideHudForFrame", frame), 1);
        EXPECT_EQ(Calls("DrawSprite", frame), 0);
    }
    // Hiding the HUD only stops the drawing; the coordinates switch keeps its value.
    EXPECT_TRUE(duzezav_state.show_coordinates);

    const int on = PressFor(kHudControl);
    EXPECT_EQ(NotificationsIn(on), std::vector<std::string>{"Hud: On"});
    for (int32_t k = 0; k < kLegendPromptCount; ++k) {
        EXPECT_TRUE(world().prompts.at(menu.page_prompts[k].handle).visible) << k;
    }
    const int after = Pass();
    EXPECT_EQ(Calls("HideHudForFrame", after), 0);
    EXPECT_GT(Calls("DrawSprite", after), 0);
    EXPECT_TRUE(game().errors.empty()) << game().errors.front();
}

TEST_F(CameraTest, ExitAndOtherButtonsInOneFrameAllAct) {
    Chord();
    game().Press(kExitControl);
    game().Press(kHudControl);
    game().Hold(kZoomInControl);
    const int frame = Pass();
    EXPECT_FALSE(duzezav_state.active);
    EXPECT_TRUE(world().cameras.empty());
    EXPECT_TRUE(world().player_input_enabled);
    // The stop hid the HUD; the HUD button in the same frame shows it again.
    EXPECT_TRUE(duzezav_state.hud_visible);
    EXPECT_EQ(NotificationsIn(frame), std::vector<std::string>{"Hud: On"});
    // The zoom held in the same frame as the exit still takes its 0.5 step: 50 - 0.5 = 49.5.
    EXPECT_EQ(duzezav_state.field_of_view, 49.5f);
    // The legend went with the stop, so there is no prompt to show.
    EXPECT_EQ(Calls("PromptSetVisible", frame), 0);
    EXPECT_TRUE(game().errors.empty()) << game().errors.front();
}

TEST_F(CameraTest, GatesStopEverythingAndLeaveTheCameraWhereItIs) {
    for (const char* gate : {"player not active", "character not usable"}) {
        SCOPED_TRACE(gate);
        Chord();
        const sim::Vec3 position = TheCamera().position;
        const bool player_gate = std::string(gate) == "player not active";
        (player_gate ? world().player_active : world().character_usable) = false;
        // Forward motion, exit and the chord all come in the same frame in which a gate fails.
        game().SetAxis(kForwardBackControl, 0);
        game().Press(kExitControl);
        game().Hold(kChordModifier);
        game().Press(kChordTrigger);
        const int frame = Pass();
        game().Release(kChordModifier);
        game().SetAxis(kForwardBackControl, 127);
        const std::vector<std::string> expected =
            player_gate ? std::vector<std::string>{"GetLocalPlayer", "IsPlayerActive"}
                        : std::vector<std::string>{"GetLocalPlayer", "IsPlayerActive",
                                                   "GetPlayerCharacter", "IsCharacterUsable"};
        // The frame's whole trace is the gate queries: the player gate stops after IsPlayerActive,
        // the character gate after IsCharacterUsable, and nothing else runs.
        EXPECT_EQ(test::CallNames(game(), frame), expected);
        EXPECT_TRUE(duzezav_state.active);
        // The camera stays active and the forward axis did not move it.
        EXPECT_EQ(TheCamera().position.y, position.y);

        // With both gates open again, a chord stops the camera so the next gate starts fresh.
        world().player_active = true;
        world().character_usable = true;
        Chord();
        EXPECT_FALSE(duzezav_state.active);
    }
}

TEST_F(CameraTest, SettingsButtonOpensTheMenuWhichThenHasTheButtons) {
    Chord();
    const int open = PressFor(kSettingsControl);
    EXPECT_TRUE(menu_open);
    EXPECT_TRUE(menu_prompts_active);
    // Exactly one sound, a SELECT, in the frame the menu opened.
    ASSERT_EQ(world().sounds.size(), 1u);
    EXPECT_EQ(world().sounds[0].name, "SELECT");
    EXPECT_EQ(world().sounds[0].frame, open);
    game().Hold(kZoomInControl);
    Pass();
    // With the menu showing, the held zoom leaves the field of view at 50 while the camera stays
    // active.
    EXPECT_EQ(duzezav_state.field_of_view, 50.0f);
    EXPECT_TRUE(duzezav_state.active);
}

struct MenuCase {
    const char* name;
    bool menu_open;
    bool blocking_menu;
    bool buttons_act;
};

TEST_F(CameraTest, ShowingMenuTakesTheButtonsButNotTheChordOrTheMotion) {
    const MenuCase kCases[] = {
        {"menu showing", true, false, false},
        {"menu open but the game blocks it", true, true, true},
        {"menu closed", false, false, true},
    };
    for (const MenuCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Chord();
        menu_open = c.menu_open;
        world().blocking_menu = c.blocking_menu;
        const float y = TheCamera().position.y;
        game().SetAxis(kForwardBackControl, 0);
        game().Hold(kZoomInControl);
        game().Press(kBordersControl);
        const int frame = Pass();
        game().SetAxis(kForwardBackControl, 127);
        game().Release(kZoomInControl);
        // Full forward moves the camera 0.127 in every case, menu or not.
        EXPECT_NEAR(TheCamera().position.y - y, 0.127f, 1e-5f);
        // Zoom, borders and their notice act only when the menu is closed or the game blocks it.
        EXPECT_EQ(duzezav_state.field_of_view, c.buttons_act ? 49.5f : 50.0f);
        EXPECT_EQ(duzezav_state.widescreen_borders, c.buttons_act);
        EXPECT_EQ(NotificationsIn(frame).size(), c.buttons_act ? 1u : 0u);

        // Stops the camera and clears both menu flags so the next case starts closed.
        Chord();
        EXPECT_FALSE(duzezav_state.active);
        world().blocking_menu = false;
        menu_open = false;
    }
}

}  // namespace
