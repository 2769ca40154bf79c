// The simulator's command line as a person meets it: help, version, a bad
// option, and the progress line of a long run, shown on a terminal only.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "test_support.h"

namespace {

struct Result {
    int status = -1;
    std::string output;
};

Result RunCommand(const std::string& command) {
    Result result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

const std::string kSim = QUORVEL_SIM_PATH;

// The version the build gives the project.
std::string ProjectVersion() {
    std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/CMakeLists.txt");
    const std::string text(std::istreambuf_iterator<char>(in), {});
    std::smatch match;
    if (!std::regex_search(text, match, std::regex(R"(project\(quorvel VERSION ([0-9.]+))"))) {
        return "no version in CMakeLists.txt";
    }
    return match[1];
}

TEST(SimCommandLine, HelpVersionAndMistakes) {
    const Result help = RunCommand(kSim + " --help 2>&1");
    EXPECT_EQ(help.status, 0);
    for (const char* part : {"usage: quorvel-sim run SCENARIO.json --out DIR", "--capture",
                             "--script", "--version", "report.html", "Exit status"}) {
        EXPECT_NE(help.output.find(part), std::string::npos) << part << " in\n" << help.output;
    }
    const Result version = RunCommand(kSim + " --version 2>&1");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "quorvel-sim " + ProjectVersion() + "\n");

    const Result unknown = RunCommand(kSim + " run x.json --out x --frames 3 2>&1");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.output.find("unknown option --frames"), std::string::npos) << unknown.output;
    EXPECT_NE(unknown.output.find("usage:"), std::string::npos);
}

// A run long enough shows where it is on a terminal (here a pseudo-terminal
// made by script(1)), and says nothing of it into a file or a pipe.
TEST(SimCommandLine, LongRunShowsProgressOnATerminalOnly) {
    const std::string dir = test::TestOutDir();
    const std::string scenario = dir + "/long.json";
    std::ofstream(scenario) << R"({"frames": 6000, "frame_ms": 1})";
    const std::string run = kSim + " run " + scenario + " --out " + dir + "/out";

    const Result terminal = RunCommand("script -qec '" + run + " > /dev/null' /dev/null");
    EXPECT_EQ(terminal.status, 0) << terminal.output;
    EXPECT_NE(terminal.output.find("quorvel-sim: frame 5000 of 6000 (83%)"), std::string::npos)
        << terminal.output;
    EXPECT_NE(terminal.output.find("quorvel-sim: 6000 frames run"), std::string::npos);

    const Result piped = RunCommand(run + " 2>&1 >/dev/null");
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.output.find("quorvel-sim: frame"), std::string::npos) << piped.output;

    // A short run on a terminal stays quiet too.
    std::ofstream(scenario) << R"({"frames": 50})";
    const Result short_run = RunCommand("script -qec '" + run + " > /dev/null' /dev/null");
    EXPECT_EQ(short_run.output.find("quorvel-sim: frame"), std::string::npos) << short_run.output;
}

}  // namespace
