// Every scenario file the project keeps runs to the end without a simulator
// error, from the command line as a user runs it. The Windows build runs the
// same files under Wine and must agree with these runs.
#include <cstdlib>
#include <filesystem>

#include "test_support.h"

namespace {

namespace fs = std::filesystem;

TEST(ScenarioFiles, EachRunsCleanly) {
    int runs = 0;
    for (const char* folder : {"/scenarios", "/tests/scenarios"}) {
        for (const auto& entry : fs::directory_iterator(std::string(QUORVEL_SOURCE_DIR) + folder)) {
            if (entry.path().extension() != ".json") continue;
            SCOPED_TRACE(entry.path().filename().string());
            const std::string out = test::TestOutDir() + "/" + entry.path().stem().string();
            const std::string command = std::string(QUORVEL_SIM_PATH) + " run " +
                                        entry.path().string() + " --out " + out + " > /dev/null";
            EXPECT_EQ(std::system(command.c_str()), 0);
            ++runs;
        }
    }
    EXPECT_GE(runs, 6) << "scenario files went missing";
}

}  // namespace
