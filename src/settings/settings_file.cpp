#include "settings/settings.h"

bool settings_loaded;

void LoadSettings() { settings_loaded = true; }
