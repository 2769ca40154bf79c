#include <cmath>
#include <cstdio>
#include <cstring>

#include "camera/camera.h"
#include "menu/menu.h"
#include "runtime/version.h"
#include "seam/platform_calls.h"
#include "settings/settings.h"
#include "settings/settings_path.h"
#include "settings/settings_storage.h"

bool settings_loaded;
SettingsIni SettingsDocument(/*is_utf8=*/false, /*multi_key=*/false, /*multi_line=*/false);

namespace {

constexpr const char* kConfigSection = "config";
constexpr const char* kConfigComment = "; Quorvel v" QUORVEL_VERSION " by " QUORVEL_AUTHOR ".";
constexpr const char* kSpeedKeys[] = {kMoveSpeedKey, kRotationSpeedKey, kHeightSpeedKey};

// Writes the document's text with CR LF line ends on every platform, and
// remembers whether any write failed, so a short write is not taken for a save.
class CrLfFileWriter : public SettingsIni::OutputWriter {
  public:
    explicit CrLfFileWriter(FILE* file) : file_(file) {}
    void Write(const char* text) override {
        for (const char* p = text; *p != '\0'; ++p) {
            if (*p == '\n' && !last_was_cr_) Put('\r');
            Put(*p);
            last_was_cr_ = *p == '\r';
        }
    }
    bool failed() const { return failed_; }

  private:
    void Put(char c) {
        if (!failed_ && std::fputc(static_cast<unsigned char>(c), file_) == EOF) failed_ = true;
    }
    FILE* file_;
    bool failed_ = false;
    bool last_was_cr_ = false;
};

// A level read from the file: anything that is not a finite number is the
// standard pace, and the rest is held to the range the menu offers, where
// every divisor of the motion model stays positive.
float SpeedLevel(double value) {
    if (!std::isfinite(value)) return 0.0f;
    if (value < -100.0) return -100.0f;
    if (value > 100.0) return 100.0f;
    return static_cast<float>(value);
}

// The whole document into a new file beside the target, then the target
// replaced in one step: a failure at any point leaves the old file whole and
// takes the new one away.
bool WriteSettingsFile(const char* path) {
    char temporary[MAX_PATH];
    FILE* file = CreateTemporaryBeside(path, temporary, sizeof temporary);
    if (file == nullptr) return false;
    CrLfFileWriter writer(file);
    const bool written = SettingsDocument.Save(writer) >= 0 && !writer.failed() &&
                         std::fflush(file) == 0 && std::ferror(file) == 0;
    const bool closed = std::fclose(file) == 0;
    if (written && closed && MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING)) return true;
    DeleteFileA(temporary);
    return false;
}

void ReportSaveFailure(const char* path) {
    char message[kMessageCapacity];
    // A message too long for its buffer is cut to fit.
    if (std::snprintf(message, sizeof message, "Quorvel: Unable to save config file %s", path) <
        0) {
        return;
    }
    ShowMenuMessage(message);
}

}  // namespace

bool SaveSettings() {
    char path[MAX_PATH];
    if (BuildSettingsPath(path, sizeof path) && WriteSettingsFile(path)) return true;
    ReportSaveFailure(path);
    return false;
}

void WriteDefaultSettings() {
    SettingsDocument.Delete(kConfigSection, nullptr);
    SettingsDocument.Delete(kSettingsSection, nullptr);
    SettingsDocument.SetValue(kConfigSection, nullptr, nullptr, kConfigComment);
    SettingsDocument.SetBoolValue(kSettingsSection, kFollowKey, true);
    for (const char* key : kSpeedKeys) SettingsDocument.SetDoubleValue(kSettingsSection, key, 0.0);
    SaveSettings();
}

void LoadSettings() {
    char path[MAX_PATH];
    bool loaded = false;
    if (BuildSettingsPath(path, sizeof path)) {
        FILE* file = nullptr;
        if (fopen_s(&file, path, "rb") == 0 && file != nullptr) {
            loaded = LoadSettingsDocument(file);
            std::fclose(file);
        }
    }
    if (!loaded) {
        WriteDefaultSettings();
        settings_loaded = true;
    }
    duzezav_settings.player_moves_with_camera =
        SettingsDocument.GetBoolValue(kSettingsSection, kFollowKey, true);
    duzezav_settings.move_speed =
        SpeedLevel(SettingsDocument.GetDoubleValue(kSettingsSection, kSpeedKeys[0], 0.0));
    duzezav_settings.rotation_speed =
        SpeedLevel(SettingsDocument.GetDoubleValue(kSettingsSection, kSpeedKeys[1], 0.0));
    duzezav_settings.height_speed =
        SpeedLevel(SettingsDocument.GetDoubleValue(kSettingsSection, kSpeedKeys[2], 0.0));
    LoadMotionSettings();
    LoadSavedViews();
    settings_loaded = true;
}
