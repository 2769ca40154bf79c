#include "menu/menu.h"

void SuppressGameControls() {}
void UpdateMenuFrame() {}
void HandleNavigation() {}
void HandleSelectBack() {}
void ProcessPendingAction() {}
