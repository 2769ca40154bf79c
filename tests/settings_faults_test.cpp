// Saves that fail: whatever goes wrong while the settings file is written, the
// old file stays as it was, the player is told, and the next save that works
// writes every key.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "game/output.h"
#include "settings/settings.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Written with CRLF endings, a hand-written comment and a key the program does not use ("mine").
// The save that works at the end of SaveThrough must keep both and change only duzezav_move_speed.
const char kOldFile[] =
    "; kept by hand\r\n[duzezav]\r\nplayer_moves_with_camera = false\r\n"
    "duzezav_move_speed = 12.000000\r\nmine = 1\r\n";

// Reads in binary so that "\r\n" comes back as written. A missing path or a folder gives an empty
// string, so these cases fail the comparison instead of throwing.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One way for a save to fail. make and undo take the game as well as the path, because the
// full-device fault acts on the game's write_limit and not on the file.
struct Fault {
    const char* name;
    std::function<void(sim::Game&, const std::string& file)> make;
    std::function<void(sim::Game&, const std::string& file)> undo;
    bool old_file_stays;  // false where the fault itself takes the old file away
};

const Fault kFaults[] = {
    {"read-only file", [](sim::Game&, const std::string& f) { chmod(f.c_str(), 0444); },
     [](sim::Game&, const std::string& f) { chmod(f.c_str(), 0644); }, true},
    {"full device", [](sim::Game& g, const std::string&) { g.write_limit = 0; },
     [](sim::Game& g, const std::string&) { g.write_limit.reset(); }, true},
    {"folder in place of the file",
     [](sim::Game&, const std::string& f) {
         // The file is removed first because create_directory does nothing on a path that already
         // exists.
         fs::remove(f);
         fs::create_directory(f);
     },
     [](sim::Game&, const std::string& f) { fs::remove(f); }, false},
    {"folder removed",
     [](sim::Game&, const std::string& f) { fs::remove_all(fs::path(f).parent_path()); },
     [](sim::Game&, const std::string& f) { fs::create_directories(fs::path(f).parent_path()); },
     false},
};

// Loads kOldFile, sets a key, makes the fault, saves; then undoes the fault and
// saves again.
void SaveThrough(const Fault& fault, const std::string& out) {
    // All faults run inside one TEST, so the trace is what shows which fault a failure belongs to.
    SCOPED_TRACE(fault.name);
    sim::Scenario scenario;
    scenario.files.emplace_back("Rockstar Games/Red Dead Redemption 2/quorvel.ini", kOldFile);
    test::DirectGame game(scenario, out);
    // Clears the document left by the previous fault's run, so each load sees only kOldFile.
    SettingsDocument.Reset();
    LoadSettings();
    const std::string file = sim::SettingsFilePath(game.game());
    ASSERT_EQ(ReadFile(file), kOldFile);

    SettingsDocument.SetDoubleValue(kSettingsSection, kMoveSpeedKey, 3.0);
    fault.make(game.game(), file);
    SaveSettings();
    if (fault.old_file_stays) {
        EXPECT_EQ(ReadFile(file), kOldFile);
    }
    // Each failed save adds exactly one notification, and the path in it uses backslashes.
    ASSERT_EQ(game->world().notifications.size(), 1u);
    EXPECT_EQ(game->world().notifications[0].text,
              "Quorvel: Unable to save config file " + game->DocumentsPath() +
                  "\\Rockstar Games\\Red Dead Redemption 2\\quorvel.ini");
    // Nothing left beside it.
    std::error_code error;
    // Uses the error_code overload, so a folder the fault removed ends the loop instead of
    // throwing. Any temporary file left next to the settings file would fail the check.
    for (const auto& entry : fs::directory_iterator(fs::path(file).parent_path(), error)) {
        EXPECT_EQ(entry.path().filename(), "quorvel.ini");
    }

    // The second save must write the 3.0 that was set before the failed save, so the document
    // survived the failure.
    fault.undo(game.game(), file);
    SaveSettings();
    EXPECT_EQ(ReadFile(file),
              "; kept by hand\r\n[duzezav]\r\nplayer_moves_with_camera = false\r\n"
              "duzezav_move_speed = 3.000000\r\nmine = 1\r\n");
}

TEST(SettingsFaults, EachFaultKeepsTheOldFileAndTheDocument) {
    for (const Fault& fault : kFaults) {
        // Each fault gets its own output folder named by its index, for example ".../3" for
        // "folder removed".
        SaveThrough(fault, test::TestOutDir() + "/" + std::to_string(&fault - kFaults));
    }
}

TEST(SettingsFaults, AWriterThatFailsPartWayNeverLeavesAPartialFile) {
    sim::Scenario scenario;
    scenario.files.emplace_back("Rockstar Games/Red Dead Redemption 2/quorvel.ini", kOldFile);
    test::DirectGame game(scenario, test::TestOutDir());
    LoadSettings();
    const std::string file = sim::SettingsFilePath(game.game());
    SettingsDocument.SetBoolValue(kSettingsSection, kFollowKey, true);
    std::string expected = kOldFile;
    // Flips the one "false" (5 characters) in kOldFile to "true". This is what a save that
    // succeeds should write.
    expected.replace(expected.find("false"), 5, "true");

    // Each limit cuts the write short before its last byte. The old file must stay whole, and
    // every attempt adds one notification, so after limit k there are k+1.
    for (size_t limit = 0; limit < expected.size(); ++limit) {
        game->write_limit = limit;
        SaveSettings();
        ASSERT_EQ(ReadFile(file), kOldFile) << "failing after " << limit << " bytes";
        ASSERT_EQ(game->world().notifications.size(), limit + 1) << "failing after " << limit;
    }
    // A limit equal to the full size lets the save finish. No notification is added, so the count
    // stays at the expected.size() failures from the loop.
    game->write_limit = expected.size();
    SaveSettings();
    EXPECT_EQ(ReadFile(file), expected);
    EXPECT_EQ(game->world().notifications.size(), expected.size());
}

}  // namespace
