/*
 * Maps a CameraPath to and from one section of the settings document. Duration, easing, loop flag
 * and keyframe count are stored as typed values, and each keyframe as a pose line under keys k1,
 * k2 and so on. Reading holds each scalar to the range the path code accepts, and skips and counts
 * keyframe lines that ParsePose rejects. Writing sets every key and deletes keyframe keys beyond
 * the count. Saving the document to disk is left to callers.
 */
#include "cinema/path_store.h"

#include <cmath>
#include <cstdio>

#include "settings/settings.h"

namespace {

constexpr const char* kDurationKey = "duration";
constexpr const char* kEasingKey = "easing";
constexpr const char* kLoopKey = "loop";
constexpr const char* kCountKey = "keyframes";
// Section and key names ("path5", "k32") with room for any int, and a pose's
// seven "%f" numbers with room to spare.
constexpr int32_t kNameCapacity = 16;
constexpr int32_t kPoseTextCapacity = 160;

void SectionName(int32_t slot, char (&name)[kNameCapacity]) {
    std::snprintf(name, sizeof name, "path%d", static_cast<int>(slot));
}

void KeyframeKey(int32_t k, char (&key)[kNameCapacity]) {
    // Keys are one-based: keyframe 0 is stored as "k1".
    std::snprintf(key, sizeof key, "k%d", static_cast<int>(k + 1));
}

}  // namespace

StoredPathRead ReadStoredPath(int32_t slot, CameraPath* path) {
    char section[kNameCapacity];
    SectionName(slot, section);
    StoredPathRead read{false, 0, 0};
    long count = SettingsDocument.GetLongValue(section, kCountKey, 0);
    // A missing section or count reads as 0, which reports not found and leaves path untouched.
    if (count <= 0) return read;
    if (count > kMaxKeyframes) count = kMaxKeyframes;

    CameraPath stored = NewCameraPath();
    double duration = SettingsDocument.GetDoubleValue(section, kDurationKey, kDefaultPathSeconds);
    // A NaN or infinite duration falls back to the default first, since comparisons with NaN would
    // let it pass the clamps.
    if (!std::isfinite(duration)) duration = kDefaultPathSeconds;
    if (duration < static_cast<double>(kMinPathSeconds)) duration = kMinPathSeconds;
    if (duration > static_cast<double>(kMaxPathSeconds)) duration = kMaxPathSeconds;
    stored.duration_s = static_cast<float>(duration);
    long easing =
        SettingsDocument.GetLongValue(section, kEasingKey, static_cast<long>(Easing::kEaseInOut));
    if (easing < 0) easing = 0;
    if (easing >= kEasingCount) easing = kEasingCount - 1;
    stored.easing = static_cast<Easing>(easing);
    stored.loop = SettingsDocument.GetBoolValue(section, kLoopKey, false);

    for (int32_t k = 0; k < static_cast<int32_t>(count); ++k) {
        char key[kNameCapacity];
        KeyframeKey(k, key);
        if (ParsePose(SettingsDocument.GetValue(section, key, nullptr),
                      &stored.keyframes[stored.count])) {
            ++stored.count;
        } else {
            ++read.unreadable;
        }
    }
    read.keyframes = stored.count;
    read.found = true;
    // found is true even when every line failed; the caller's path only changes if at least one
    // keyframe was read.
    if (stored.count > 0) *path = stored;
    return read;
}

void WriteStoredPath(int32_t slot, const CameraPath& path) {
    char section[kNameCapacity];
    SectionName(slot, section);
    SettingsDocument.SetDoubleValue(section, kDurationKey, static_cast<double>(path.duration_s));
    SettingsDocument.SetLongValue(section, kEasingKey, static_cast<long>(path.easing));
    SettingsDocument.SetBoolValue(section, kLoopKey, path.loop);
    SettingsDocument.SetLongValue(section, kCountKey, static_cast<long>(path.count));
    for (int32_t k = 0; k < kMaxKeyframes; ++k) {
        char key[kNameCapacity];
        KeyframeKey(k, key);
        if (k >= path.count) {
            // Keyframes of a longer path saved here before.
            SettingsDocument.Delete(section, key);
            continue;
        }
        char text[kPoseTextCapacity];
        if (FormatPose(path.keyframes[k], text, sizeof text)) {
            SettingsDocument.SetValue(section, key, text);
        }
    }
}
