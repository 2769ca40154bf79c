// Shared by the menu's tests: building test pages, opening the menu onto one,
// and reading the sounds it played. The menu's turn of a pass is the frame
// loop's own RunMenuTurn.
#pragma once

#include <string>
#include <vector>

#include "game/game.h"
#include "menu/menu.h"
#include "runtime/script_main.h"

namespace menutest {

inline constexpr uint32_t kDown = 0x05CA7C52u;
inline constexpr uint32_t kUp = 0x6319DB71u;
inline constexpr uint32_t kLeft = 0xA65EBAB4u;
inline constexpr uint32_t kRight = 0xDEB34313u;
inline constexpr uint32_t kAccept = 0x43DBF61Fu;
inline constexpr uint32_t kBack = 0x308588E6u;
inline constexpr uint32_t kKeyboard = 0xFBD7B3E6u;
inline constexpr uint32_t kSlower = 0xE885EF16u;
inline constexpr uint32_t kFaster = 0x17BEC168u;

// How often the counting builder and action ran since Start.
extern int builds;
extern int actions;
void CountAction();

// Rows the numbered page builds; its options are plain Actions.
extern int page_size;
void BuildNumberedPage(int32_t);

// Appends an option of a kind to the page being built; returns its row.
int32_t Append(const char* label, int32_t kind = kAction);

// The menu as the frame loop starts it, closed, with the counters at zero.
void Start();
// Opens the menu onto a page at level 1 built by builder.
void OpenAt(PageBuilder builder);

// Names of the menu sounds played, in one frame or in all.
std::vector<std::string> Sounds(const sim::Game& game, int frame = -2);

}  // namespace menutest
