// Values typed on the game's on-screen keyboard: showing and polling it, then
// reading the typed number or text into the highlighted option.
#include <cstring>

#include "menu/menu_internal.h"
#include "runtime/natives.h"

namespace {

// The keyboard's status values.
constexpr int32_t kEntryDone = 1;
constexpr int32_t kEntryCancelled = 2;
constexpr int32_t kEntryFailed = 3;

// Longest limit an option gets when it names none.
constexpr int32_t kDefaultKeyboardLength = 3;

bool ReadNumber(const char* text, int32_t& value) {
    return ReadTypedInt(text, value);
}

bool ReadNumber(const char* text, float& value) {
    return ReadTypedFloat(text, value);
}

// The typed text, or null when the keyboard gave nothing usable.
const char* TypedResult() {
    const char* result = GetTextEntryResult();
    return IsStringNullOrEmpty(result) ? nullptr : result;
}

// A typed number into an option's value, held to its range; a number that
// arrives queues the option's action as a SELECT does.
template <class T>
void EnterNumber(T& stored, T low, T high) {
    if (!PollKeyboard()) return;
    const char* result = TypedResult();
    T value{};
    if (!result || !ReadNumber(result, value)) return;
    if (value > high) {
        stored = high;
    } else if (value < low) {
        stored = low;
    } else {
        stored = value;
    }
    menu.pending_action = kPendingSelect;
}

}  // namespace

bool PollKeyboard() {
    const int32_t o = menu.current_option;
    menu.pending_action = kPendingKeyboard;
    if (menu.keyboard_state == 0) {
        menu.keyboard_state = 1;
        if (menu.keyboard_max_length[o] == 0) menu.keyboard_max_length[o] = kDefaultKeyboardLength;
        const char* initial = "";
        if (menu.kind[o] == kTextEditable && !IsStringNullOrEmpty(menu.text[o]))
            initial = menu.text[o];
        OpenTextEntry(0, "", "", initial, "", "", "", menu.keyboard_max_length[o] + 1);
        return false;
    }
    const int32_t status = PollTextEntry();
    if (status == kEntryDone) {
        menu.pending_action = kPendingNone;
        menu.keyboard_state = 0;
        return true;
    }
    if (status == kEntryCancelled || status == kEntryFailed) {
        menu.pending_action = kPendingNone;
        menu.keyboard_state = 0;
    }
    return false;
}

void EditWithKeyboard() {
    const int32_t o = menu.current_option;
    switch (menu.kind[o]) {
        case kTextEditable: {
            if (!PollKeyboard()) return;
            const char* result = TypedResult();
            // A text too long to keep whole is refused like one too long to accept.
            if (!result || GetStringLength(result) >= kTypedTextLimit ||
                std::strlen(result) >= sizeof menu.typed_text[o]) {
                return;
            }
            CopyText(menu.typed_text[o], sizeof menu.typed_text[o], result);
            menu.text[o] = menu.typed_text[o];
            menu.pending_action = kPendingSelect;
            return;
        }
        case kIntEditable:
            EnterNumber(menu.int_value[o], menu.int_min[o], menu.int_max[o]);
            return;
        case kFloatEditable:
            EnterNumber(menu.float_value[o], menu.float_min[o], menu.float_max[o]);
            return;
        default:
            return;
    }
}
