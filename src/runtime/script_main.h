// The script's entry and its frame loop.
#pragma once

// Run by the host on its script fiber; never returns.
void ScriptMain();
// The start-up values, then one pass per frame forever.
[[noreturn]] void RunFrameLoop();
// The start-up values the loop sets once before its first pass.
void InitScriptState();
// The open menu's part of a pass before it draws: the game's controls held
// off, the menu's frame state updated, its input read, a queued action run.
void RunMenuTurn();
// One pass of the loop: everything the script does in one game frame, up to its yield.
void RunFramePass();
