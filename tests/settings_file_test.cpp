// The settings file: the default file, the rules for reading values, where the
// file lives, and saves that fail without losing anything.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "camera/camera.h"
#include "game/output.h"
#include "runtime/version.h"
#include "settings/settings.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// The exact bytes a missing file is replaced by: a banner built from the version and author
// macros, an empty [config] section followed by two blank lines, then the four duzezav keys in
// this order.
const char kDefaultFile[] = "; Quorvel v" QUORVEL_VERSION " by " QUORVEL_AUTHOR
                            ".\r\n"
                            "[config]\r\n"
                            "\r\n"
                            "\r\n"
                            "[duzezav]\r\n"
                            "player_moves_with_camera = true\r\n"
                            "duzezav_move_speed = 0.000000\r\n"
                            "duzezav_rotation_speed = 0.000000\r\n"
                            "duzezav_height_speed = 0.000000\r\n";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A game whose Documents folder holds the given settings file text (or none).
struct SettingsGame {
    // out is declared before game, so it is initialized first and can be passed to game's
    // constructor here.
    explicit SettingsGame(const char* file_text, const std::string& scenario_json = "{}")
        : out(test::TestOutDir()), game(Scenario(file_text, scenario_json), out) {}

    // A null file_text leaves the file out of the scenario, while "" lays down an empty file; the
    // first two tests depend on this difference.
    static sim::Scenario Scenario(const char* file_text, const std::string& json) {
        sim::Scenario scenario = test::ScenarioFrom(json);
        if (file_text) {
            scenario.files.emplace_back("Rockstar Games/Red Dead Redemption 2/quorvel.ini",
                                        file_text);
        }
        return scenario;
    }
    std::string FilePath() { return sim::SettingsFilePath(game.game()); }
    std::string File() { return ReadFile(FilePath()); }
    std::vector<std::string> Notifications() {
        std::vector<std::string> texts;
        for (const auto& n : game->world().notifications) texts.push_back(n.text);
        return texts;
    }

    std::string out;
    test::DirectGame game;
};

// Loads a settings file of the given text, in a folder of its own for case k.
void LoadFileText(const std::string& text, ptrdiff_t k) {
    sim::Scenario scenario;
    scenario.files.emplace_back("Rockstar Games/Red Dead Redemption 2/quorvel.ini", text);
    test::DirectGame game(scenario, test::TestOutDir() + "/" + std::to_string(k));
    SettingsDocument.Reset();
    LoadSettings();
}

// A missing file is written with the defaults and no notification. The folder must then hold only
// that one entry, so no temporary file is left behind.
TEST(SettingsFile, MissingFileIsWrittenByteForByteAndDefaultsUsed) {
    SettingsGame s(nullptr);
    LoadSettings();
    EXPECT_TRUE(settings_loaded);
    EXPECT_EQ(s.File(), kDefaultFile);
    EXPECT_TRUE(duzezav_settings.player_moves_with_camera);
    EXPECT_EQ(duzezav_settings.move_speed, 0.0f);
    EXPECT_TRUE(s.Notifications().empty());
    // Nothing left beside it.
    const auto folder = fs::directory_iterator(fs::path(s.FilePath()).parent_path());
    EXPECT_EQ(std::distance(fs::begin(folder), fs::end(folder)), 1);
}

// The values are set away from the defaults first, so the checks prove that loading an empty file
// puts the defaults back. The empty file itself is left untouched.
TEST(SettingsFile, EmptyFileLoadsWithDefaultsAndIsNotRewritten) {
    SettingsGame s("");
    duzezav_settings = {5.0f, 5.0f, 5.0f, false};
    LoadSettings();
    EXPECT_EQ(s.File(), "");
    EXPECT_TRUE(duzezav_settings.player_moves_with_camera);
    EXPECT_EQ(duzezav_settings.move_speed, 0.0f);
    EXPECT_EQ(duzezav_settings.rotation_speed, 0.0f);
    EXPECT_EQ(duzezav_settings.height_speed, 0.0f);
}

// Only off, no, 0 and false give false, in any case ("Off" gives false). Every other value,
// including "maybe", an empty value or no key at all, leaves the switch true.
TEST(SettingsFile, FollowSwitchReadsByItsFirstLetters) {
    const struct {
        const char* line;
        bool expected;
    } cases[] = {
        {"player_moves_with_camera = Off", false}, {"player_moves_with_camera = no", false},
        {"player_moves_with_camera = 0", false},   {"player_moves_with_camera = false", false},
        {"player_moves_with_camera = oN", true},   {"player_moves_with_camera = yes", true},
        {"player_moves_with_camera = 1", true},    {"player_moves_with_camera = maybe", true},
        {"player_moves_with_camera =", true},      {"other_key = 0", true},
    };
    for (const auto& c : cases) {
        LoadFileText(std::string("[duzezav]\n") + c.line + "\n", &c - cases);
        EXPECT_EQ(duzezav_settings.player_moves_with_camera, c.expected) << c.line;
    }
}

// A value that is not consumed entirely ("12.5abc"), NaN, an infinity or an empty value gives 0.
// Finite values outside the range are clamped to ±100, so "105.26" and "1e300" give 100. A value
// as tiny as the last case also reads as 0.
TEST(SettingsFile, SpeedLevelsMustBeWholeFiniteNumbersWithinRange) {
    const struct {
        const char* value;
        float expected;
    } cases[] = {
        {"12.5", 12.5f},
        {"-3", -3.0f},
        {"12.5abc", 0.0f},
        {"250", 100.0f},
        {"-250", -100.0f},
        {"105.26", 100.0f},
        {"nan", 0.0f},
        {"inf", 0.0f},
        {"-inf", 0.0f},
        {"1e300", 100.0f},
        {"", 0.0f},
        {"0.000000000000000000000000000000000000000000000000000000000000001", 0.0f},
    };
    for (const auto& c : cases) {
        LoadFileText(std::string("[duzezav]\nduzezav_move_speed = ") + c.value + "\n", &c - cases);
        EXPECT_EQ(duzezav_settings.move_speed, c.expected) << c.value;
    }
}

// "DuzeZav" and "PLAYER_MOVES_WITH_CAMERA" still match, so names are compared without regard to
// case.
TEST(SettingsFile, SectionAndKeyNamesMatchRegardlessOfCase) {
    SettingsGame s("[DuzeZav]\nDuzezav_Move_Speed = 7\nPLAYER_MOVES_WITH_CAMERA = no\n");
    LoadSettings();
    EXPECT_EQ(duzezav_settings.move_speed, 7.0f);
    EXPECT_FALSE(duzezav_settings.player_moves_with_camera);
}

// With the documents entry null, the default file is written directly into the run's output
// folder.
TEST(SettingsFile, WithoutDocumentsFolderTheFileIsInTheWorkingDirectory) {
    SettingsGame s(nullptr, R"({"documents": null})");
    LoadSettings();
    EXPECT_EQ(ReadFile(s.out + "/quorvel.ini"), kDefaultFile);
}

// The notification carries the full backslash path, and the defaults still take effect in memory
// even though nothing could be written.
TEST(SettingsFile, FailedSaveReportsThePathAndKeepsDocumentAndFile) {
    // The game's folder does not exist, so the default file cannot be written.
    SettingsGame s(nullptr, R"({"game_folder": false})");
    LoadSettings();
    ASSERT_EQ(s.Notifications().size(), 1u);
    const std::string expected = "Quorvel: Unable to save config file " + s.game->DocumentsPath() +
                                 "\\Rockstar Games\\Red Dead Redemption 2\\quorvel.ini";
    EXPECT_EQ(s.Notifications()[0], expected);
    EXPECT_TRUE(duzezav_settings.player_moves_with_camera);

    // Once the folder is there, the next save writes every key the document held.
    fs::create_directories(fs::path(s.FilePath()).parent_path());
    SaveSettings();
    EXPECT_EQ(s.File(), kDefaultFile);
}

// The old file uses bare LF endings; the check at 292 shows that a successful save rewrites them
// as CRLF.
TEST(SettingsFile, FailedSaveLeavesTheOldFileWhole) {
    const char* old_text = "; mine\n[duzezav]\nduzezav_move_speed = 4.000000\n";
    SettingsGame s(old_text);
    LoadSettings();
    // A full device makes the save fail.
    s.game->write_limit = 0;
    SettingsDocument.SetDoubleValue(kSettingsSection, kMoveSpeedKey, 9.0);
    SaveSettings();
    EXPECT_EQ(s.File(), old_text);
    ASSERT_EQ(s.Notifications().size(), 1u);
    EXPECT_NE(s.Notifications()[0].find("Unable to save config file"), std::string::npos);

    s.game->write_limit.reset();
    SaveSettings();
    EXPECT_EQ(s.File(), "; mine\r\n[duzezav]\r\nduzezav_move_speed = 9.000000\r\n");
}

// The expected text shows that a save keeps the other section, the comments and the unused key. It
// adds a blank line before [duzezav] and before the section's comment, and appends the missing
// switch at the end of the section.
TEST(SettingsFile, WhatTheProgramDoesNotUseSurvivesASave) {
    SettingsGame s(
        "; top comment\n[other]\nkeep = me\n\n[duzezav]\n; about speed\n"
        "duzezav_move_speed = 1.000000\nextra = 3\n");
    LoadSettings();
    SettingsDocument.SetDoubleValue(kSettingsSection, kMoveSpeedKey, -5.0);
    SettingsDocument.SetBoolValue(kSettingsSection, kFollowKey, false);
    SaveSettings();
    EXPECT_EQ(
        s.File(),
        "; top comment\r\n[other]\r\nkeep = me\r\n\r\n\r\n[duzezav]\r\n\r\n; about "
        "speed\r\n"
        "duzezav_move_speed = -5.000000\r\nextra = 3\r\nplayer_moves_with_camera = false\r\n");
}

TEST(SettingsFile, PathThatDoesNotFitFailsInsteadOfOverflowing) {
    // A Documents folder whose name leaves no room for the rest of the path.
    const size_t used = test::TestOutDir().size();
    // The name is 250 minus the output folder's length, for example 210 'd's for a 40-character
    // folder, so the two together come to 250 characters before the rest of the settings path is
    // added.
    const std::string long_name(used < 200 ? 250 - used : 50, 'd');
    SettingsGame s(nullptr, R"({"documents": ")" + long_name + R"("})");
    LoadSettings();
    ASSERT_EQ(s.Notifications().size(), 1u);
    EXPECT_EQ(s.Notifications()[0].rfind("Quorvel: Unable to save config file ", 0), 0u);
    // The report starts with the usual prefix and stays under 288 characters, so the over-long
    // path does not make the message grow to match it.
    EXPECT_LT(s.Notifications()[0].size(), 288u);
    EXPECT_TRUE(duzezav_settings.player_moves_with_camera);
}

}  // namespace
