// The scenario baselines: how a run is held against one (numbers to 1e-4,
// everything else exact, the first difference named where a person looks for
// it), and the folders that hold them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "compare.h"

namespace {

namespace fs = std::filesystem;

// One comparison to run: `name` labels failures through SCOPED_TRACE, `expected` is the baseline
// text and `got` is the produced text.
struct Case {
    const char* name;
    std::string expected;
    std::string got;
    // Empty: the two agree. Otherwise every part must be in the message.
    std::vector<std::string> message;
};

// Calls `compare(expected, got)` for each case. An empty `message` list means the comparison must
// return the empty string. Any other list needs a non-empty result that contains each part as a
// substring; the order of the parts within the result is not checked.
void ExpectCases(const std::vector<Case>& cases,
                 std::string (*compare)(const std::string&, const std::string&)) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string message = compare(c.expected, c.got);
        if (c.message.empty()) {
            EXPECT_EQ(message, "");
            continue;
        }
        EXPECT_NE(message, "");
        for (const std::string& part : c.message) {
            EXPECT_NE(message.find(part), std::string::npos) << "no '" << part << "' in\n"
                                                             << message;
        }
    }
}

const std::string kTrace = R"({"frame":-1,"fn":"scriptRegister","args":["quorvel.so"]})"
                           "\n"
                           R"({"frame":3,"fn":"GetGameTimer","args":[],"ret":100099})"
                           "\n"
                           R"({"frame":3,"fn":"SetCameraFov","args":[7,50.0]})"
                           "\n"
                           R"({"frame":4,"fn":"SetTextLabel","args":["Movement"]})"
                           "\n";

// Replaces only the first occurrence of `from`. `from` must occur in `text`: if it does not, find
// returns npos and std::string::replace throws std::out_of_range.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST(BaselineCompare, TraceNamesTheFrameTheCallAndTheFunction) {
    ExpectCases(
        {
            {"the same trace", kTrace, kTrace, {}},
            {"a float within 1e-4", kTrace, Replaced(kTrace, "50.0]", "50.00009]"), {}},
            {"a float beyond 1e-4",
             kTrace,
             Replaced(kTrace, "50.0]", "50.0002]"),
             {"frame 3, call 1 of the frame (trace line 3)", "SetCameraFov at /args/1",
              "expected 50.0, got 50.0002"}},
            {"an integer changed by one",
             kTrace,
             Replaced(kTrace, "100099", "100100"),
             {"frame 3, call 0", "GetGameTimer at /ret", "expected 100099, got 100100"}},
            {"an integer become a float",
             kTrace,
             Replaced(kTrace, "[7,", "[7.0,"),
             {"SetCameraFov at /args/0"}},
            {"a string", kTrace, Replaced(kTrace, "Movement", "Movemant"), {"frame 4, call 0"}},
            {"another function",
             kTrace,
             Replaced(kTrace, "GetGameTimer", "GetFrameTime"),
             {"GetGameTimer at /fn", R"(got "GetFrameTime")"}},
            {"a result gone",
             kTrace,
             Replaced(kTrace, R"(,"ret":100099)", ""),
             {"/ret", "got nothing"}},
            {"an argument more",
             kTrace,
             Replaced(kTrace, "50.0]", "50.0,1]"),
             {"/args/2", "expected nothing, got 1"}},
            {"the run ended early",
             kTrace,
             kTrace.substr(0, kTrace.rfind('{')),
             {"frame 4, call 0 of the frame (trace line 4)", "the run ended"}},
            {"a call more",
             kTrace,
             kTrace + R"({"frame":4,"fn":"scriptWait","args":[0]})" + "\n",
             {"trace line 5", "the baseline ended", "scriptWait"}},
            {"the Windows module", kTrace, Replaced(kTrace, "quorvel.so", "quorvel.asi"), {}},
            {"another module",
             kTrace,
             Replaced(kTrace, "quorvel.so", "other.so"),
             {"frame -1", "scriptRegister"}},
            {"a line that is not JSON",
             kTrace,
             Replaced(kTrace, "{\"frame\":4", "{frame:4"),
             {"produced trace's line 4 is not a JSON object"}},
        },
        baseline::CompareTrace);
}

// Object keys may come in any order. A number still needs to be within 1e-4: 50.0 against 49.9 is
// 0.1 apart. A string must match exactly, so "\r\n" against "\n" is a difference.
TEST(BaselineCompare, JsonNamesThePathOfTheValue) {
    const std::string state =
        R"({"cameras":[{"fov":50.0,"active":true}],"settings_file":"a = 1\r\n","errors":[]})";
    ExpectCases(
        {
            {"the same state, keys in another order",
             state,
             R"({"errors":[],"settings_file":"a = 1\r\n","cameras":[{"active":true,"fov":50.0}]})",
             {}},
            {"a float beyond 1e-4",
             state,
             Replaced(state, "50.0", "49.9"),
             {"at /cameras/0/fov", "expected 50.0, got 49.9"}},
            {"a bool", state, Replaced(state, "true", "false"), {"at /cameras/0/active"}},
            {"a line end in a string", state, Replaced(state, "\\r\\n", "\\n"), {"/settings_file"}},
            {"a key gone", state, Replaced(state, R"(,"errors":[])", ""), {"at /errors"}},
            {"a key more",
             state,
             Replaced(state, "[]}", R"([],"sounds":[]})"),
             {"at /sounds", "expected nothing"}},
            {"an error more",
             state,
             Replaced(state, "[]}", R"(["bad handle"]})"),
             {"at /errors/0", "bad handle"}},
            {"not JSON", state, "{", {"produced document is not JSON"}},
        },
        baseline::CompareJson);
}

// The "a number beyond 1e-4" case traces to column 20: counting from 1 in `<rect x="10.25"
// y="-3.5"/>`, the '-' of -3.5 is the 20th character. "got" is padded to the width of "expected "
// so the two lines sit one above the other. A carriage return is shown as the escape \r.
TEST(BaselineCompare, TextReadsNumbersAndKeepsEverythingElseExact) {
    const std::string svg = "<svg width=\"1920\">\n<rect x=\"10.25\" y=\"-3.5\"/>\n</svg>\n";
    ExpectCases(
        {
            {"the same text", svg, svg, {}},
            {"numbers within 1e-4, written longer", svg, Replaced(svg, "10.25", "10.250049"), {}},
            {"a number beyond 1e-4",
             svg,
             Replaced(svg, "-3.5", "-3.4"),
             {"line 2, column 20", "expected <rect x=\"10.25\" y=\"-3.5\"/>", "got      <rect"}},
            {"a sign", svg, Replaced(svg, "-3.5", "3.5"), {"line 2"}},
            {"a name", svg, Replaced(svg, "rect", "line"), {"line 2, column 2"}},
            {"a line end",
             "a = 1\r\nb = 2\r\n",
             "a = 1\nb = 2\r\n",
             {"line 1", "expected a = 1\\r"}},
            {"a line more", svg, svg + "<!-- -->\n", {"line 4", "the baseline ended"}},
            {"a line fewer", svg, Replaced(svg, "</svg>\n", ""), {"line 3", "the text ended"}},
            {"the last line end", "a = 1\n", "a = 1", {"the last line end"}},
        },
        baseline::CompareText);
}

// Each folder under tests/scenarios is run by the baseline runner only when
// it has its manifest, and a baseline nobody wrote would pass unseen.
TEST(ScenarioBaselines, EveryFolderHasItsManifestAndBaseline) {
    int folders = 0;
    // Only subdirectories are checked; plain files directly in the baseline folder are skipped.
    for (const auto& entry : fs::directory_iterator(QUORVEL_BASELINE_DIR)) {
        if (!entry.is_directory()) continue;
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_TRUE(fs::is_regular_file(entry.path() / "baseline.json"));
        EXPECT_TRUE(fs::is_regular_file(entry.path() / "trace.jsonl"));
        EXPECT_TRUE(fs::is_regular_file(entry.path() / "state.json"));
        ++folders;
    }
    // Without this count, an empty or wrongly configured folder would let the loop above pass
    // without checking anything.
    EXPECT_GT(folders, 0) << "no scenario folders in " << QUORVEL_BASELINE_DIR;
}

// A rebaseline's diff is read by a person: the baselines together stay a
// few megabytes, so scenarios stay short and frames few.
TEST(ScenarioBaselines, StaySmallEnoughToReadInADiff) {
    // 12 << 20 is 12 MiB, or 12,582,912 bytes.
    constexpr uintmax_t kLimitBytes = 12u << 20;
    uintmax_t total = 0;
    // Counts every regular file at any depth, not only the three files each folder is required to
    // have.
    for (const auto& entry : fs::recursive_directory_iterator(QUORVEL_BASELINE_DIR)) {
        if (entry.is_regular_file()) total += entry.file_size();
    }
    EXPECT_GT(total, 0u);
    // Integer division, so the message rounds down to whole kilobytes.
    EXPECT_LE(total, kLimitBytes) << "the baselines hold " << total / 1024 << " KB";
}

}  // namespace
