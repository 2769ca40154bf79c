// The session fuzzer's bytes: the repository's scenarios encode into seeds
// that decode back into the same play, and any bytes decode into a session
// the simulator can run.
#include "session_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scenario/scenario.h"

namespace {

// The events of one frame, merged, as the decoder gives them.
sim::Event EventAt(const sim::Scenario& scenario, int frame) {
    // Builds one Event from every event on `frame`. The hold, release and press lists are
    // concatenated and then sorted, so the order of events within the frame does not matter. For
    // axis values, player_active, blocking_menu, mount and key, a later event overwrites an
    // earlier one. Only the world fields the round-trip test compares are copied.
    sim::Event merged;
    for (const sim::Event& event : scenario.events) {
        if (event.frame != frame) continue;
        auto append = [](std::vector<uint32_t>& to, const std::vector<uint32_t>& from) {
            to.insert(to.end(), from.begin(), from.end());
        };
        append(merged.hold, event.hold);
        append(merged.release, event.release);
        append(merged.press, event.press);
        for (const auto& [control, value] : event.axis) merged.axis[control] = value;
        if (event.world.player_active) merged.world.player_active = event.world.player_active;
        if (event.world.blocking_menu) merged.world.blocking_menu = event.world.blocking_menu;
        if (event.world.mount) merged.world.mount = event.world.mount;
        if (event.key) merged.key = event.key;
    }
    // Sorting lets the encoded and decoded sessions compare equal even when their events carry the
    // same controls in a different order.
    for (auto* list : {&merged.hold, &merged.release, &merged.press}) {
        std::sort(list->begin(), list->end());
    }
    return merged;
}

// Each repository scenario is encoded into fuzzer bytes and decoded back. The settings and text
// entries must survive, and frame by frame, so must the merged input.
TEST(SessionCodec, RepositoryScenariosComeBackFromTheirSeeds) {
    for (const char* file :
         {"scenarios/fly.json", "scenarios/idle.json", "scenarios/tour.json",
          "tests/scenarios/buttons/scenario.json", "tests/scenarios/menu_pages/scenario.json",
          "tests/scenarios/mounted/scenario.json"}) {
        SCOPED_TRACE(file);
        const sim::Scenario original =
            sim::LoadScenario(std::string(QUORVEL_SOURCE_DIR) + "/" + file);
        const std::string bytes = fuzz::EncodeScenario(original);
        const fuzz::Session decoded =
            fuzz::DecodeSession(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        const sim::Scenario& back = decoded.scenario;
        ASSERT_EQ(back.frames, original.frames);
        EXPECT_EQ(back.client_width, original.client_width);
        EXPECT_EQ(back.files, original.files);
        ASSERT_EQ(back.text_entry.size(), original.text_entry.size());
        for (size_t k = 0; k < back.text_entry.size(); ++k) {
            EXPECT_EQ(back.text_entry[k].after_frames, original.text_entry[k].after_frames);
            EXPECT_EQ(back.text_entry[k].status, original.text_entry[k].status);
            EXPECT_EQ(back.text_entry[k].result, original.text_entry[k].result);
        }
        // Only frames 0 to frames - 1 are compared, because events outside the run do not count as
        // play.
        for (int frame = 0; frame < original.frames; ++frame) {
            const sim::Event want = EventAt(original, frame);
            const sim::Event got = EventAt(back, frame);
            EXPECT_EQ(got.hold, want.hold) << "frame " << frame;
            EXPECT_EQ(got.release, want.release) << "frame " << frame;
            EXPECT_EQ(got.press, want.press) << "frame " << frame;
            EXPECT_EQ(got.axis, want.axis) << "frame " << frame;
            EXPECT_EQ(got.world.player_active, want.world.player_active) << "frame " << frame;
            EXPECT_EQ(got.world.blocking_menu, want.world.blocking_menu) << "frame " << frame;
            // mount is compared only by whether it is set.
            EXPECT_EQ(got.world.mount.has_value(), want.world.mount.has_value())
                << "frame " << frame;
            // An ASSERT here stops the frame before want.key is dereferenced when only one side
            // has a key.
            ASSERT_EQ(got.key.has_value(), want.key.has_value()) << "frame " << frame;
            if (got.key) {
                EXPECT_EQ(got.key->code, want.key->code) << "frame " << frame;
                EXPECT_EQ(got.key->args, want.key->args) << "frame " << frame;
            }
        }
    }
}

// Whatever the bytes, a session has at least one frame and at most the cap,
// its events in frame order within it, and every key message three arguments.
TEST(SessionCodec, AnyBytesMakeARunnableSession) {
    // Inputs that are empty, all zero, all one repeated value, short and all 0xff, or long and
    // varied.
    std::vector<std::string> inputs = {"", std::string(1, '\0'), std::string(2000, '\0'),
                                       std::string(5000, '\x06'), "\xff\xff\xff"};
    std::string counting;
    // k * 7 alone repeats every 256 bytes, because 7 is odd. Adding k / 256 shifts each block: k =
    // 256 gives 1793, which is stored as byte 1 instead of 0.
    for (int k = 0; k < 4000; ++k) counting.push_back(static_cast<char>(k * 7 + k / 256));
    inputs.push_back(counting);
    for (const std::string& input : inputs) {
        const fuzz::Session session =
            fuzz::DecodeSession(reinterpret_cast<const uint8_t*>(input.data()), input.size());
        const sim::Scenario& s = session.scenario;
        EXPECT_GE(s.frames, 1) << input.size() << " bytes";
        EXPECT_LE(s.frames, fuzz::kMaxSessionFrames) << input.size() << " bytes";
        // Starting at -1 lets the first event sit on frame 0. The strict EXPECT_GT means a decoded
        // session has at most one event per frame.
        int last = -1;
        for (const sim::Event& event : s.events) {
            EXPECT_GT(event.frame, last);
            EXPECT_LT(event.frame, s.frames);
            last = event.frame;
            if (event.key) {
                EXPECT_EQ(event.key->args.size(), 3u);
            }
        }
    }
}

}  // namespace
