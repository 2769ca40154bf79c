/*
 * Compares what a run produced with a stored baseline in one of three forms: a call trace of one
 * JSON object per line, a single JSON document, or plain text. Each comparison returns an empty
 * string on a match, or a message naming the first difference. Numbers match within kTolerance in
 * all three forms. Traces become TraceLine records that carry each call's frame and its place in
 * that frame, and Differ walks them in step, descending into arrays and objects while it fills a
 * path and a detail. Text is split by Lines and compared with LinesDiffer, which reads numbers as
 * numbers.
 */
#include "compare.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

namespace baseline {

namespace {

using json = nlohmann::ordered_json;

// Splits on LF only, so a CR stays in its line, and a last LF adds no empty line. "a\n\nb\n" gives
// "a", "", "b", and an empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A line as it can be read in a terminal: control characters escaped, and a
// long line cut to the stretch around column `at`.
std::string Shown(const std::string& line, size_t at = 0) {
    constexpr size_t kAround = 80;
    // For at 200 on a 300-character line, the window runs from 120 to 280 and is shown with "..."
    // on both sides; at 0 shows the first 80 characters.
    const size_t first = at > kAround ? at - kAround : 0;
    const size_t last = std::min(line.size(), at + kAround);
    std::string shown = first > 0 ? "..." : "";
    for (size_t i = first; i < last; ++i) {
        const char c = line[i];
        if (c == '\r') {
            shown += "\\r";
        } else if (c == '\t') {
            shown += "\\t";
        } else {
            shown += c;
        }
    }
    if (last < line.size()) shown += "...";
    return shown;
}

std::string Dump(const json& value) {
    // Dumps compactly and replaces invalid UTF-8 instead of throwing, so a bad string does not
    // stop the message from being built.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Whether two values differ; if so, `path` names the first place they do and
// `detail` says how.
bool Differ(const json& expected, const json& got, std::string& path, std::string& detail) {
    if (expected.is_number() && got.is_number()) {
        // An integer must stay an integer: a float in its place is a changed type.
        const bool same_kind = expected.is_number_float() == got.is_number_float();
        // Integers and unsigned values count as the same kind and are compared as doubles. 1
        // against 1.0 is a different kind, so it falls through and is reported as a change.
        if (same_kind && std::fabs(expected.get<double>() - got.get<double>()) <= kTolerance) {
            return false;
        }
    } else if (expected.is_array() && got.is_array()) {
        // Walks to the longer length. For expected [1,2] and got [1], the path gains "/1" and the
        // detail reads "expected 2, got nothing".
        for (size_t i = 0; i < std::max(expected.size(), got.size()); ++i) {
            const std::string here = path + "/" + std::to_string(i);
            if (i >= expected.size() || i >= got.size()) {
                path = here;
                detail = i >= got.size() ? "expected " + Dump(expected[i]) + ", got nothing"
                                         : "expected nothing, got " + Dump(got[i]);
                return true;
            }
            // A copy, so path takes the deeper location only when a difference is found there.
            std::string inner = here;
            if (Differ(expected[i], got[i], inner, detail)) {
                path = inner;
                return true;
            }
        }
        return false;
    } else if (expected.is_object() && got.is_object()) {
        // Expected keys are checked first, in their order, so a missing or changed key is reported
        // before any extra key in got.
        for (const auto& [key, value] : expected.items()) {
            std::string inner = path + "/" + key;
            if (!got.contains(key)) {
                path = inner;
                detail = "expected " + Dump(value) + ", got nothing";
                return true;
            }
            if (Differ(value, got.at(key), inner, detail)) {
                path = inner;
                return true;
            }
        }
        for (const auto& [key, value] : got.items()) {
            if (!expected.contains(key)) {
                path += "/" + key;
                detail = "expected nothing, got " + Dump(value);
                return true;
            }
        }
        return false;
    } else if (expected == got) {
        return false;
    }
    detail = "expected " + Dump(expected) + ", got " + Dump(got);
    return true;
}

// The module's name without its platform's extension.
void NameModuleByStem(json& call) {
    const std::string fn = call.value("fn", "");
    if (fn != "scriptRegister" && fn != "scriptUnregister") return;
    if (!call.contains("args") || !call["args"].is_array()) return;
    for (json& arg : call["args"]) {
        if (!arg.is_string()) continue;
        const std::string name = arg.get<std::string>();
        // Cuts at the last dot, so "mod.dll" becomes "mod"; a name with no dot stays whole,
        // because rfind gives npos.
        arg = name.substr(0, name.rfind('.'));
    }
}

// A parsed trace: each call, its frame and its index within that frame.
struct TraceLine {
    json call;
    int frame = 0;
    int index = 0;
};

bool ParseTrace(const std::string& text, const char* which, std::vector<TraceLine>& out,
                std::string& problem) {
    int frame = 0;
    int index = 0;
    bool first = true;
    const std::vector<std::string> lines = Lines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        TraceLine line;
        // Parsed without exceptions. An empty or broken line comes back discarded and stops the
        // whole parse with its 1-based line number.
        line.call = json::parse(lines[i], nullptr, false);
        if (line.call.is_discarded() || !line.call.is_object()) {
            problem = std::string("the ") + which + " trace's line " + std::to_string(i + 1) +
                      " is not a JSON object: " + Shown(lines[i]);
            return false;
        }
        const int this_frame = line.call.value("frame", 0);
        // The index restarts at 0 whenever the frame changes: frames 3, 3, 4, 3 give indices 0, 1,
        // 0, 0. A call without "frame" counts as frame 0.
        index = first || this_frame != frame ? 0 : index + 1;
        frame = this_frame;
        first = false;
        line.frame = frame;
        line.index = index;
        NameModuleByStem(line.call);
        out.push_back(std::move(line));
    }
    return true;
}

std::string Where(const TraceLine& line, size_t i) {
    return "frame " + std::to_string(line.frame) + ", call " + std::to_string(line.index) +
           " of the frame (trace line " + std::to_string(i + 1) + ")";
}

// Reads a number at text[at]; its length, or 0 when none starts there.
size_t NumberAt(const std::string& text, size_t at, double& value) {
    // Takes an optional minus and at least one digit, and a fraction only when a digit follows the
    // dot. So "12." reads 12, "1e5" reads 1, and "-x" reads nothing.
    size_t end = at;
    if (end < text.size() && text[end] == '-') ++end;
    const size_t digits = end;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    if (end == digits) return 0;
    if (end + 1 < text.size() && text[end] == '.' &&
        std::isdigit(static_cast<unsigned char>(text[end + 1]))) {
        ++end;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    }
    value = std::strtod(text.substr(at, end - at).c_str(), nullptr);
    return end - at;
}

// Whether two lines differ; if so, i and j are where they first do in each.
bool LinesDiffer(const std::string& a, const std::string& b, size_t& i, size_t& j) {
    // Where both lines hold a number at the current spot, values within kTolerance match and each
    // side skips its own number's length, so "1.50" and "1.5" agree. Everywhere else, characters
    // must be equal.
    i = 0;
    j = 0;
    while (i < a.size() && j < b.size()) {
        double x = 0.0;
        double y = 0.0;
        const size_t n = NumberAt(a, i, x);
        const size_t m = NumberAt(b, j, y);
        if (n > 0 && m > 0) {
            if (std::fabs(x - y) > kTolerance) return true;
            i += n;
            j += m;
        } else if (a[i] == b[j]) {
            ++i;
            ++j;
        } else {
            return true;
        }
    }
    // The lines were equal up to where one of them ends, so the longer one differs, with i and j
    // left at that point.
    return i != a.size() || j != b.size();
}

}  // namespace

std::string CompareTrace(const std::string& expected, const std::string& got) {
    std::vector<TraceLine> want;
    std::vector<TraceLine> have;
    std::string problem;
    // The expected trace is parsed first, so its problem is the one reported when both traces are
    // broken.
    if (!ParseTrace(expected, "expected", want, problem) ||
        !ParseTrace(got, "produced", have, problem)) {
        return problem;
    }
    // Calls are matched by position, so a single inserted or dropped call is reported at its
    // place, and nothing after it is checked.
    for (size_t i = 0; i < std::max(want.size(), have.size()); ++i) {
        if (i >= have.size()) {
            return Where(want[i], i) + ": the run ended; expected " + Dump(want[i].call);
        }
        if (i >= want.size()) {
            return Where(have[i], i) + ": the baseline ended; got " + Dump(have[i].call);
        }
        std::string path;
        std::string detail;
        if (Differ(want[i].call, have[i].call, path, detail)) {
            std::ostringstream message;
            message << Where(want[i], i) << ": " << want[i].call.value("fn", "?") << " at " << path
                    << ": " << detail << "\n  expected " << Dump(want[i].call) << "\n  got      "
                    << Dump(have[i].call);
            return message.str();
        }
    }
    return "";
}

std::string CompareJson(const std::string& expected, const std::string& got) {
    const json want = json::parse(expected, nullptr, false);
    const json have = json::parse(got, nullptr, false);
    if (want.is_discarded()) return "the expected document is not JSON";
    if (have.is_discarded()) return "the produced document is not JSON";
    std::string path;
    std::string detail;
    if (!Differ(want, have, path, detail)) return "";
    // A difference at the root leaves the path empty, and it is then shown as "/".
    return "at " + (path.empty() ? std::string("/") : path) + ": " + detail;
}

std::string CompareText(const std::string& expected, const std::string& got) {
    const std::vector<std::string> want = Lines(expected);
    const std::vector<std::string> have = Lines(got);
    for (size_t i = 0; i < std::max(want.size(), have.size()); ++i) {
        const std::string line = "line " + std::to_string(i + 1);
        if (i >= have.size()) return line + ": the text ended; expected " + Shown(want[i]);
        if (i >= want.size()) return line + ": the baseline ended; got " + Shown(have[i]);
        size_t at_want = 0;
        size_t at_have = 0;
        if (!LinesDiffer(want[i], have[i], at_want, at_have)) continue;
        // Columns are 1-based. Each side is shown around its own position, and the two positions
        // can differ where numbers of different lengths matched.
        return line + ", column " + std::to_string(at_want + 1) + ":\n  expected " +
               Shown(want[i], at_want) + "\n  got      " + Shown(have[i], at_have);
    }
    // Lines() drops a last line end, so a text that gained or lost only that still differs.
    if (!expected.empty() && !got.empty() && (expected.back() == '\n') != (got.back() == '\n')) {
        return "the last line end: expected " +
               std::string(expected.back() == '\n' ? "one" : "none") + ", got " +
               (got.back() == '\n' ? "one" : "none");
    }
    return "";
}

}  // namespace baseline
