/*
 * Turns the fuzzer's bytes into a play scenario, and a scenario back into bytes. DecodeSession
 * reads one header byte and an optional settings text, then a stream of ops. Each op is a byte
 * taken modulo kOpCount plus its argument bytes, and ops collect into one Event until a frame mark
 * closes it. EncodeScenario writes a scenario in that same format so that it can serve as a seed.
 * Controls travel as indexes into kButtons and kAxes, so the order of those tables is part of the
 * format.
 */
#include "session_codec.h"

#include <algorithm>
#include <iterator>

namespace fuzz {

namespace {

// Every button the script reads, camera and menu. A new control of the
// script goes at the end of its table: earlier seeds keep their meaning.
constexpr uint32_t kButtons[] = {
    0x6DB8C62F, 0xE885EF16, 0x308588E6, 0x7C0162C0, 0x6319DB71, 0x05CA7C52, 0xA65EBAB4,
    0xDEB34313, 0x7DA48D2A, 0x43CDA5B0, 0x171910DC, 0x17BEC168, 0x43DBF61F, 0xFBD7B3E6,
    0xCBD5B26E, 0x110AD1D2, 0xAD7FCC5B, 0x65F9EC5B, 0x911CB09E, 0x4403F97F,
};
// Every analogue control the script reads.
constexpr uint32_t kAxes[] = {0x4D8FB4C1, 0xFDA83190, 0xA987235F,
                              0xD2047988, 0x51104035, 0x6FED71BC};
// The header's two width bits index this table. On encoding, a width not listed here is written as
// index 0, so it decodes as 1920.
constexpr int32_t kWidths[] = {1920, 1366, 2560, 1024};

// On decoding, the settings text is stored under this path. On encoding, only a file with exactly
// this path is carried, and the last such file wins.
constexpr const char* kSettingsPath = "Rockstar Games/Red Dead Redemption 2/quorvel.ini";
// Caps the settings text on both sides, although the two length bytes could describe up to 65535.
constexpr size_t kMaxSettingsText = 4096;
// Decoding reads a length byte modulo 80, giving 0..79; encoding cuts the answer to 79 bytes to
// match.
constexpr size_t kMaxAnswerText = 80;

// kNoWindow and kWidthShift are both 1: bit 0 is the no-window flag and bits 1–2 hold the width
// index. For example, header 4 gives (4 >> 1) & 3 = 2, which is 2560.
enum Header : uint8_t {
    kNoWindow = 1,
    kWidthShift = 1,  // two bits
    kTexturesNever = 8,
    kLookInverted = 16,
    kSettingsFile = 32,
    kMountAtStart = 64,
    kVehicleAtStart = 128,
};

// The enumerator order is the encoding. kWriteLimit is handled by the decoder's default branch.
enum Op : uint8_t {
    kNextFrame,
    kPress,
    kHold,
    kRelease,
    kAxis,
    kWorld,
    kKey,
    kAnswer,
    kWriteLimit,
    kOpCount,
};

// A choice byte picks its field modulo 8 and its on/off state from bit 16. For example, 21 gives
// 21 % 8 = 5, which is kMount, and 21 & 16 means on.
enum WorldField : uint8_t {
    kPlayerActive,
    kCharacterUsable,
    kBlockingScript,
    kBlockingMenu,
    kLookInvertedField,
    kMount,
    kVehicle,
    kGround,
    kWorldFieldCount,
};
constexpr uint8_t kWorldOn = 16;

// The placement given to a mount or vehicle, whether set at start or by a world op.
const sim::Placement kRiding{{0.0f, 0.0f, 101.0f}, {}};

// A cursor over the input that never reads past its end, so any byte string decodes.
class Reader {
  public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool done() const { return next_ >= size_; }
    // Once the input runs out this yields 0, so a truncated op still decodes with zero arguments.
    uint8_t Byte() { return next_ < size_ ? data_[next_++] : 0; }
    std::string Text(size_t length) {
        // Clipped to the bytes left, so a short input gives a shorter text rather than an overrun.
        length = std::min(length, size_ - std::min(next_, size_));
        std::string text(reinterpret_cast<const char*>(data_ + next_), length);
        next_ += length;
        return text;
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t next_ = 0;
};

// Any field past kVehicle falls to the default and sets the ground height to 100 − extra. For
// example, extra 30 gives a ground at 70.
void SetField(sim::WorldChange& world, uint8_t field, bool on, uint8_t extra) {
    switch (field) {
        case kPlayerActive:
            world.player_active = on;
            break;
        case kCharacterUsable:
            world.character_usable = on;
            break;
        case kBlockingScript:
            world.blocking_script = on;
            break;
        case kBlockingMenu:
            world.blocking_menu = on;
            break;
        case kLookInvertedField:
            world.look_inverted = on;
            break;
        case kMount:
            world.mount = on ? std::optional<sim::Placement>(kRiding) : std::nullopt;
            break;
        case kVehicle:
            world.vehicle = on ? std::optional<sim::Placement>(kRiding) : std::nullopt;
            break;
        default:
            world.ground_z =
                on ? std::optional<float>(100.0f - static_cast<float>(extra)) : std::nullopt;
            break;
    }
}

// Returns the control's position in the table, or −1 if it is absent.
template <typename Table>
int IndexOf(const Table& table, uint32_t control) {
    const auto found = std::find(std::begin(table), std::end(table), control);
    return found == std::end(table) ? -1 : static_cast<int>(found - std::begin(table));
}

}  // namespace

Session DecodeSession(const uint8_t* data, size_t size) {
    Reader in(data, size);
    Session session;
    sim::Scenario& scenario = session.scenario;
    const uint8_t header = in.Byte();
    // The width is set first; the no-window bit then overrides it.
    scenario.client_width = kWidths[(header >> kWidthShift) & 3];
    if (header & kNoWindow) scenario.client_width = std::nullopt;
    if (header & kTexturesNever) {
        // Only textures already listed in the scenario's load frames are marked as never loading.
        for (auto& [name, frames] : scenario.texture_load_frames) frames = -1;
    }
    scenario.world.look_inverted = (header & kLookInverted) != 0;
    if (header & kMountAtStart) scenario.world.mount = kRiding;
    if (header & kVehicleAtStart) scenario.world.vehicle = kRiding;
    if (header & kSettingsFile) {
        // Two length bytes, then the text, which is cut to kMaxSettingsText and to what is left of
        // the input.
        const size_t length = in.Byte() | static_cast<size_t>(in.Byte()) << 8;
        scenario.files.emplace_back(kSettingsPath, in.Text(std::min(length, kMaxSettingsText)));
    }

    int frame = 0;
    sim::Event event;
    // Tells the end of input whether an unfinished event still needs closing.
    bool pending = false;  // ops since the last frame mark
    // Stamps the event with the next frame number, stores it and starts an empty one.
    auto next_frame = [&] {
        pending = false;
        event.frame = frame++;
        scenario.events.push_back(std::move(event));
        event = sim::Event{};
    };
    while (!in.done() && frame < kMaxSessionFrames) {
        const uint8_t op = in.Byte() % kOpCount;
        // Any op other than a frame mark leaves the current event unfinished.
        pending = op != kNextFrame;
        switch (op) {
            case kNextFrame:
                next_frame();
                break;
            case kPress:
                event.press.push_back(kButtons[in.Byte() % std::size(kButtons)]);
                break;
            case kHold:
                event.hold.push_back(kButtons[in.Byte() % std::size(kButtons)]);
                break;
            case kRelease:
                event.release.push_back(kButtons[in.Byte() % std::size(kButtons)]);
                break;
            case kAxis: {
                const uint32_t axis = kAxes[in.Byte() % std::size(kAxes)];
                // The raw byte, 0..255, is the axis value.
                event.axis[axis] = in.Byte();
                break;
            }
            case kWorld: {
                const uint8_t choice = in.Byte();
                SetField(event.world, choice % kWorldFieldCount, (choice & kWorldOn) != 0,
                         in.Byte());
                break;
            }
            case kKey: {
                sim::KeyMessage key;
                key.code = in.Byte();
                for (int k = 0; k < 3; ++k) key.args.push_back(in.Byte());
                event.key = key;
                break;
            }
            case kAnswer: {
                sim::TextEntryAnswer answer;
                // After-frames is 0..15 and status is −1..2; the encoder writes status + 1 to
                // invert this.
                answer.after_frames = in.Byte() % 16;
                answer.status = in.Byte() % 4 - 1;
                answer.result = in.Text(in.Byte() % kMaxAnswerText);
                scenario.text_entry.push_back(answer);
                break;
            }
            default: {
                const uint8_t limit = in.Byte();
                // The limit belongs to the frame being collected. Byte 0 removes the limit;
                // otherwise the value is the byte times 4, e.g. 25 gives 100.
                session.write_limits[frame] =
                    limit == 0 ? std::nullopt : std::optional<size_t>(size_t{limit} * 4);
                break;
            }
        }
    }
    // Closes the trailing ops. Even empty input yields one empty frame, so a session always has at
    // least one.
    if (pending || frame == 0) next_frame();  // the ops after the last frame mark
    scenario.frames = frame;
    return session;
}

// Writes the header, the settings text and every text-entry answer before the first frame mark.
// The decoder appends answers in order whatever frame they arrive in.
std::string EncodeScenario(const sim::Scenario& scenario) {
    std::string out;
    auto put = [&](int byte) { out.push_back(static_cast<char>(byte)); };
    uint8_t header = 0;
    if (!scenario.client_width) header |= kNoWindow;
    const int width =
        scenario.client_width ? IndexOf(kWidths, static_cast<uint32_t>(*scenario.client_width)) : 0;
    header |= static_cast<uint8_t>(std::max(width, 0) << kWidthShift);
    // Only the menu_textures entry decides the never-loaded bit.
    if (scenario.texture_load_frames.count("menu_textures") &&
        scenario.texture_load_frames.at("menu_textures") < 0) {
        header |= kTexturesNever;
    }
    // The world's mount and vehicle are optionals holding optionals: the flag is set only when
    // both levels are present.
    if (scenario.world.look_inverted.value_or(false)) header |= kLookInverted;
    if (scenario.world.mount && *scenario.world.mount) header |= kMountAtStart;
    if (scenario.world.vehicle && *scenario.world.vehicle) header |= kVehicleAtStart;
    std::string settings;
    bool has_settings = false;
    for (const auto& [path, text] : scenario.files) {
        if (path == kSettingsPath) {
            settings = text.substr(0, kMaxSettingsText);
            has_settings = true;
        }
    }
    if (has_settings) header |= kSettingsFile;
    put(header);
    if (has_settings) {
        put(static_cast<int>(settings.size() & 0xFF));
        put(static_cast<int>(settings.size() >> 8));
        out += settings;
    }
    for (const sim::TextEntryAnswer& answer : scenario.text_entry) {
        const std::string result = answer.result.substr(0, kMaxAnswerText - 1);
        put(kAnswer);
        put(std::clamp(answer.after_frames, 0, 15));
        put(std::clamp(answer.status, -1, 2) + 1);
        put(static_cast<int>(result.size()));
        out += result;
    }
    size_t next = 0;
    // Frames beyond kMaxSessionFrames, and their events, are dropped.
    const int frames = std::min(scenario.frames, kMaxSessionFrames);
    for (int frame = 0; frame < frames; ++frame) {
        // Expects the events sorted by frame; an event whose frame has already passed is skipped.
        for (; next < scenario.events.size() && scenario.events[next].frame <= frame; ++next) {
            const sim::Event& event = scenario.events[next];
            if (event.frame != frame) continue;
            auto controls = [&](Op op, const std::vector<uint32_t>& list) {
                for (uint32_t control : list) {
                    const int index = IndexOf(kButtons, control);
                    // A button missing from kButtons has no index and is left out.
                    if (index < 0) continue;
                    put(op);
                    put(index);
                }
            };
            controls(kHold, event.hold);
            controls(kRelease, event.release);
            controls(kPress, event.press);
            for (const auto& [control, value] : event.axis) {
                const int index = IndexOf(kAxes, control);
                if (index < 0) continue;
                put(kAxis);
                put(index);
                // Axis values are clamped to one byte.
                put(std::clamp(value, 0, 255));
            }
            const sim::WorldChange& w = event.world;
            auto field = [&](WorldField which, bool on, int extra) {
                put(kWorld);
                put(which | (on ? kWorldOn : 0));
                put(extra);
            };
            if (w.player_active) field(kPlayerActive, *w.player_active, 0);
            if (w.character_usable) field(kCharacterUsable, *w.character_usable, 0);
            if (w.blocking_script) field(kBlockingScript, *w.blocking_script, 0);
            if (w.blocking_menu) field(kBlockingMenu, *w.blocking_menu, 0);
            if (w.look_inverted) field(kLookInvertedField, *w.look_inverted, 0);
            // The outer optional says the mount changed; the inner one says whether it is now
            // present.
            if (w.mount) field(kMount, w.mount->has_value(), 0);
            if (w.vehicle) field(kVehicle, w.vehicle->has_value(), 0);
            if (w.ground_z) {
                // A removed ground writes extra 0. Otherwise extra is 100 − z, truncated and
                // clamped: z 70 gives 30, and any z above 100 gives 0.
                const float z = w.ground_z->value_or(100.0f);
                field(kGround, w.ground_z->has_value(),
                      std::clamp(static_cast<int>(100.0f - z), 0, 255));
            }
            if (event.key) {
                put(kKey);
                put(static_cast<int>(event.key->code & 0xFF));
                for (size_t k = 0; k < 3; ++k) {
                    // Only the low byte of the code is kept, and missing arguments are written as
                    // 0.
                    put(k < event.key->args.size() ? std::clamp(event.key->args[k], 0, 255) : 0);
                }
            }
        }
        // One mark per frame, so decoding produces the same frame count.
        put(kNextFrame);
    }
    return out;
}

}  // namespace fuzz
