#include "render/render.h"

MenuStyle menu_style;

void InitMenuStyle() {}
void DrawMenuFrame() {}
void DrawMenuBody() {}
