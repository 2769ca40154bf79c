// The in-memory INI document: narrow characters, section and key names
// matched without regard to case.
#pragma once

#ifndef SI_NO_CONVERSION
#define SI_NO_CONVERSION
#endif
#ifndef SI_IMPLEMENTATION
#define SI_IMPLEMENTATION
#endif
#include <SimpleIni.h>

using SettingsIni = CSimpleIniTempl<char, SI_NoCase<char>, SI_ConvertA<char>>;
