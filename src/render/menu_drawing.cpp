#include "render/render.h"

void DrawMenuFrame() {}
void DrawMenuBody() {}
