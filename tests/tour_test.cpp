// The demonstration run, as `make demo` makes it: the report shows the menu
// pages and the overlay, and the output folder holds the settings it saved.
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "test_support.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Tour, ReportShowsMenuPagesAndOverlayAndTheSettingsAreSaved) {
    const std::string out = test::TestOutDir();
    const std::string command = std::string(QUORVEL_SIM_PATH) + " run " + QUORVEL_SOURCE_DIR +
                                "/scenarios/tour.json --out " + out + " --capture all > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string report = ReadFile(out + "/report.html");
    for (const char* shown :
         {">SETTINGS<", ">ADJUST SPEED<", "Save Settings to ini", "Settings Saved to ini.",
          "Duzezav Coordinates: On", "Duzezav Camera", "Field of View:"}) {
        EXPECT_NE(report.find(shown), std::string::npos) << shown;
    }
    const std::string settings =
        ReadFile(out + "/docs/Rockstar Games/Red Dead Redemption 2/quorvel.ini");
    EXPECT_NE(settings.find("duzezav_move_speed = 2.000000\r\n"), std::string::npos) << settings;
}

}  // namespace
