// A play session as a short string of bytes, for the whole-script fuzzer: the
// fuzzer's bytes decode into a scenario, and a scenario encodes into bytes
// that decode back into it (the seeds).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "scenario/scenario.h"

namespace fuzz {

// The most passes a session runs.
inline constexpr int kMaxSessionFrames = 300;

struct Session {
    sim::Scenario scenario;
    // Save faults: from the frame given on, the game's write limit (none: writes succeed).
    std::map<int, std::optional<size_t>> write_limits;
};

// Never fails: bytes the decoder has no use for are passed over, a missing
// byte reads as 0.
Session DecodeSession(const uint8_t* data, size_t size);

// The bytes of a scenario, as far as the decoder can say it: controls of the
// decoder's tables, axis values 0 to 255, the settings file's text.
std::string EncodeScenario(const sim::Scenario& scenario);

}  // namespace fuzz
