// What the menu's own files share: its timings and a few small helpers. The rest of the program
// uses menu.h only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "menu/menu.h"
#include "runtime/game_controls.h"

// Repeat timing of a held navigation control, in ms of the game clock.
inline constexpr int32_t kRepeatDelay = 200;
inline constexpr int32_t kFastRepeatDelay = 80;
inline constexpr int32_t kHoldBeforeFastRepeat = 500;
// A menu message stays this long (ms) after it was set.
inline constexpr int32_t kMessageLifetime = 2000;

// FloatEditable, TextEditable and IntEditable take typed values.
bool IsEditableKind(OptionKind kind);

// One scroll step of the option list: down shows one more option at the
// bottom and hides one at the top; up is the exact reverse.
void ScrollDown();
void ScrollUp();

// Runs the builder of the page at the current level: the main page at level 0,
// else the builder that entered the level.
void RunPageBuilder();

// Copies text into a buffer of the menu, cut to fit at a character boundary;
// a null text gives the empty text.
void CopyText(char* dest, size_t capacity, const char* text);

// A number typed on the game's keyboard, read as a formatted stream extraction
// in the classic locale reads it: leading white space, an optional sign, the
// number; the rest is ignored. False, and value untouched, when there is no
// number or it is out of the type's range.
bool ReadTypedInt(const char* text, int32_t& value);
bool ReadTypedFloat(const char* text, float& value);
