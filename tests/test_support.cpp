/*
 * Answers queries over a simulated game's trace for the tests, and gives each test its own output
 * folder. CallNames, CountCalls and Calls each walk game.trace in order and filter it by function
 * name, by frame, or both; a frame of -2 matches every entry. ScenarioFrom turns a parse error
 * into a test failure, and TestOutDir wipes and recreates a folder named after the running test.
 */
#include "test_support.h"

#include <filesystem>

namespace test {

std::vector<std::string> CallNames(const sim::Game& game, int frame) {
    std::vector<std::string> names;
    for (const sim::TraceEntry& entry : game.trace) {
        if (frame == -2 || entry.frame == frame) names.push_back(entry.fn);
    }
    return names;
}

int CountCalls(const sim::Game& game, const std::string& fn, int frame) {
    int count = 0;
    for (const sim::TraceEntry& entry : game.trace) {
        if (entry.fn == fn && (frame == -2 || entry.frame == frame)) ++count;
    }
    return count;
}

std::vector<const sim::TraceEntry*> Calls(const sim::Game& game, const std::string& fn) {
    std::vector<const sim::TraceEntry*> calls;
    for (const sim::TraceEntry& entry : game.trace) {
        if (entry.fn == fn) calls.push_back(&entry);
    }
    return calls;
}

sim::Scenario ScenarioFrom(const std::string& json) {
    try {
        return sim::ParseScenario(json);
    } catch (const sim::ScenarioError& error) {
        ADD_FAILURE() << "bad test scenario: " << error.what();
        // The failure is recorded and the test carries on with a default scenario instead of
        // aborting on the exception.
        return {};
    }
}

std::string TestOutDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Under the build folder, so the normal and the sanitizer builds never share one.
    const std::filesystem::path dir = std::filesystem::path(QUORVEL_TEST_OUT) /
                                      (std::string(info->test_suite_name()) + "." + info->name());
    // Removing first keeps files left by an earlier run of the same test out of this one.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

}  // namespace test
