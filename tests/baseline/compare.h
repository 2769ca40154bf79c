// Comparing what a run of the simulator wrote with a stored baseline: numbers
// to 1e-4 (the Linux and the Windows builds share the arithmetic but not the C
// runtime's sine and cosine), everything else exactly. Each comparison tells
// the first difference the way a person looks for it: the frame and the call
// of a trace, the place of a value in a JSON document, the line of a text.
#pragma once

#include <string>

namespace baseline {

inline constexpr double kTolerance = 1e-4;

// trace.jsonl: one call per line. Returns the first difference, naming the
// frame, the call's index within its frame, the trace line and the function,
// or an empty string when the traces agree. The module a script registers
// under is named by its file stem only: quorvel.so and quorvel.asi are one.
std::string CompareTrace(const std::string& expected, const std::string& got);

// A JSON document such as state.json: the first value that differs, by its
// path ("/cameras/0/fov"), or an empty string.
std::string CompareJson(const std::string& expected, const std::string& got);

// A text such as a frame's SVG or the settings file: line by line, runs of
// digits read as numbers, everything between them exact (line ends too).
// Returns the first line that differs with the two versions around the
// difference, or an empty string.
std::string CompareText(const std::string& expected, const std::string& got);

}  // namespace baseline
