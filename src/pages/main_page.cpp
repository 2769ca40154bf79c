#include "pages/pages.h"

void BuildMainPage(int32_t) {}
