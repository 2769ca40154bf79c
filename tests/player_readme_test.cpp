// The player's README covers what the game shows: every label drawn on every
// page of the settings menu, the menu's prompts and the camera's legend, as
// the simulator saw them in a run that opens each page in turn.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "camera/camera.h"
#include "camera/motion_filter.h"
#include "capture/markup_parse.h"
#include "cinema/path_store.h"
#include "cinema/saved_views.h"
#include "menu/menu.h"
#include "runtime/script_main.h"
#include "settings/settings.h"
#include "test_support.h"

namespace {

constexpr uint32_t kModifier = 0x6DB8C62Fu;
constexpr uint32_t kTrigger = 0xE885EF16u;
constexpr uint32_t kSettings = 0x171910DCu;
constexpr uint32_t kDown = 0x05CA7C52u;
constexpr uint32_t kAccept = 0x43DBF61Fu;
constexpr uint32_t kBack = 0x308588E6u;
constexpr const char* kSettingsFile = "Rockstar Games/Red Dead Redemption 2/quorvel.ini";

// Runs of white space as one space, so a label wrapped in the text is found.
std::string Collapsed(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

class ReadmeRun {
  public:
    ReadmeRun() : game_(sim::Scenario{}, test::TestOutDir()) {
        InitScriptState();
        Pass();
        game_->Hold(kModifier);
        game_->Press(kTrigger);
        Pass();
        game_->Release(kModifier);
        Pass();
    }
    void Pass() {
        RunFramePass();
        Collect();
        game_.NextFrame();
    }
    void Press(uint32_t control) {
        game_->Press(control);
        Pass();
    }
    const std::set<std::string>& labels() const { return labels_; }

  private:
    // The prompt labels, and the menu's texts that are not values: those on
    // the left half of the screen that are not set against the right margin.
    void Collect() {
        const sim::CapturedFrame frame = game_->CaptureFrame();
        for (const sim::Prompt& prompt : frame.prompts) labels_.insert(Collapsed(prompt.label));
        for (const sim::TextDraw& text : frame.draw.texts) {
            if (text.x >= 0.5f) continue;
            const sim::MarkupParseResult parsed = sim::ParseMarkup(text.markup);
            ASSERT_TRUE(parsed.ok()) << text.markup;
            for (const sim::MarkupParagraph& paragraph : parsed.markup->paragraphs) {
                if (paragraph.align == sim::MarkupAlign::kRight) continue;
                std::string plain;
                for (const sim::MarkupRun& run : paragraph.runs) {
                    if (run.kind == sim::MarkupRunKind::kText) plain += run.text;
                }
                plain = Collapsed(plain);
                while (!plain.empty() && plain.back() == ' ') plain.pop_back();
                const bool words = std::any_of(plain.begin(), plain.end(), [](char c) {
                    return std::isalpha(static_cast<unsigned char>(c));
                });
                if (words) labels_.insert(plain);
            }
        }
    }

    test::DirectGame game_;
    std::set<std::string> labels_;
};

TEST(PlayerReadme, NamesEveryLabelThePagesDraw) {
    ReadmeRun run;
    // Each option of the main page in turn: a page is entered, walked through
    // to its end and left; a switch is switched. The menu is then closed, so
    // the next turn starts on the main page's first option.
    int32_t main_options = 0;
    for (int32_t i = 0; i == 0 || i <= main_options; ++i) {
        run.Press(kSettings);
        ASSERT_TRUE(menu_open);
        ASSERT_EQ(menu.level, 0);
        main_options = menu.last_option;
        for (int32_t k = 0; k < i; ++k) run.Press(kDown);
        run.Press(kAccept);
        run.Pass();
        if (menu.level == 1) {
            for (int32_t k = 0; k <= menu.last_option; ++k) run.Press(kDown);
            run.Press(kBack);
        }
        run.Press(kBack);
        ASSERT_FALSE(menu_open);
    }
    run.Pass();

    std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/packaging/README.txt");
    const std::string readme = Collapsed(std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_FALSE(readme.empty());
    // The run saw the main page, a page entered from it and the legend.
    for (const char* seen : {"SETTINGS", "About", "Exit", "Enter", "Move Camera"}) {
        EXPECT_TRUE(run.labels().count(seen)) << seen;
    }
    for (const std::string& label : run.labels()) {
        EXPECT_NE(readme.find(label), std::string::npos) << "README.txt does not name " << label;
    }
}

// Plain text a player opens anywhere: lines of at most 80 characters.
TEST(PlayerReadme, LinesFitEightyColumns) {
    for (const char* file : {"/packaging/README.txt", "/packaging/quorvel-sample.ini"}) {
        std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + file);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            EXPECT_LE(line.size(), 80u) << file << " line " << number;
        }
        EXPECT_GT(number, 0) << file;
    }
}

// The sample settings file, copied in place of the player's, loads whole:
// every key it shows is read, its path and its view among them.
TEST(PlayerReadme, SampleSettingsFileLoads) {
    std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/packaging/quorvel-sample.ini");
    const std::string sample(std::istreambuf_iterator<char>(in), {});
    ASSERT_FALSE(sample.empty());
    sim::Scenario scenario;
    scenario.files.emplace_back(kSettingsFile, sample);
    // A fresh load's state, also when tests share a process.
    SettingsDocument.Reset();
    duzezav_settings = DuzezavSettings{};
    motion_settings = MotionSettings{5, true};
    test::DirectGame game(scenario, test::TestOutDir());
    InitScriptState();
    RunFramePass();
    game.NextFrame();

    EXPECT_TRUE(duzezav_settings.player_moves_with_camera);
    EXPECT_EQ(duzezav_settings.move_speed, 0.0f);
    EXPECT_EQ(motion_settings.smoothing, 0);
    EXPECT_FALSE(motion_settings.follow_frame_time);
    EXPECT_TRUE(saved_views.saved[0]);
    EXPECT_FALSE(saved_views.saved[1]);
    EXPECT_EQ(saved_views.glide_time, 0.0f);
    for (const auto& notification : game->world().notifications) {
        EXPECT_EQ(notification.text.find("could not be read"), std::string::npos)
            << notification.text;
    }

    CameraPath path = NewCameraPath();
    const StoredPathRead read = ReadStoredPath(1, &path);
    EXPECT_TRUE(read.found);
    EXPECT_EQ(read.keyframes, 2);
    EXPECT_EQ(read.unreadable, 0);
    EXPECT_EQ(path.duration_s, 10.0f);
    EXPECT_EQ(path.easing, Easing::kEaseInOut);
    EXPECT_FALSE(path.loop);
    EXPECT_EQ(path.keyframes[1].heading, 45.0f);
    SettingsDocument.Reset();
}

}  // namespace
