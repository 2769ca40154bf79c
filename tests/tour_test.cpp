// The demonstration's menu frame as a person reads it: what its baseline holds
// byte for byte, here said in words (prompts by role, the notice apart).
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <vector>

#include "runtime/version.h"
#include "test_support.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Box {
    double x, y, w, h;
    bool Overlaps(const Box& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

// The boxes of the rectangles that follow each match of the pattern.
std::vector<Box> Boxes(const std::string& svg, const std::string& before) {
    std::vector<Box> boxes;
    const std::regex rect(before + R"re(<rect x="([-0-9.]+)" y="([-0-9.]+)" )re"
                                   R"re(width="([0-9.]+)" height="([0-9.]+)")re");
    for (std::sregex_iterator it(svg.begin(), svg.end(), rect), end; it != end; ++it) {
        boxes.push_back(
            {std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
    }
    return boxes;
}

// The settings menu opens while the start notice is still on screen: the
// prompt bar names its controls by role, the notice keeps off the menu, and
// its ~n~ breaks it into two lines.
TEST(Tour, MenuFramePromptsByRoleAndTheNoticeApartOnTwoLines) {
    const std::string out = test::TestOutDir();
    const std::string command = std::string(QUORVEL_SIM_PATH) + " run " + QUORVEL_SOURCE_DIR +
                                "/scenarios/tour.json --out " + out + " --capture 50 > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string svg = ReadFile(out + "/frames/0050.svg");
    ASSERT_NE(svg.find(">SETTINGS</tspan>"), std::string::npos) << svg;

    EXPECT_NE(svg.find(">[Back] Exit</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find(">[Accept] Enter</text>"), std::string::npos) << svg;
    EXPECT_EQ(svg.find("[0x"), std::string::npos) << "a control shown by its hash";

    EXPECT_NE(svg.find(">Quorvel v" QUORVEL_VERSION " </text><text"), std::string::npos) << svg;
    EXPECT_NE(svg.find(">by &quot;" QUORVEL_AUTHOR "&quot;  (frame 5)</text>"), std::string::npos);
    EXPECT_EQ(svg.find("~n~"), std::string::npos);

    const std::vector<Box> menu = Boxes(svg, R"(<g class="sprite"><title>[^<]*</title>)");
    const std::vector<Box> notices = Boxes(svg, R"(<g class="notification">)");
    ASSERT_FALSE(menu.empty());
    ASSERT_EQ(notices.size(), 1u);
    for (const Box& part : menu) {
        EXPECT_FALSE(notices[0].Overlaps(part))
            << "the notice at " << notices[0].x << "," << notices[0].y << " covers the menu at "
            << part.x << "," << part.y;
    }
}

}  // namespace
