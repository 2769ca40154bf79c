// Operations of the menu that are still to come; until then a call has no effect.
#include "menu/menu.h"

void ClearPage() {}
void RestoreCurrentOption() {}
void RebuildPage(bool) {}
void RegisterPrompts(PromptRecord*, int32_t) {}
void DeleteAllPrompts() {}
void BuildMenuPrompts() {}
void UpdateMenuPromptVisibility() {}
void UpdateHoldAcceleration(uint32_t) {}
void OpenMenu() {}
void CloseMenu() {}
void PlayMenuSound(const char*) {}
void ShowMenuMessage(const char*) {}
void SetMenuMessage(int32_t, const char*) {}
bool PollKeyboard() { return false; }
void EditWithKeyboard() {}
