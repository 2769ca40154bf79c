#include "pages/page_builder.h"
#include "pages/pages.h"

void BuildAboutPage(int32_t) {
    menu.title = "QUORVEL";
    const int32_t version = AppendOption(kInfo, "Version");
    menu.text[version] = "1.2.1";
    const int32_t author = AppendOption(kInfo, "Created By");
    menu.text[author] = "Velsbrook";
}
