/*
 * Builds the QUORVEL page: two info rows whose text shows the version and author constants.
 */
#include "pages/page_builder.h"
#include "pages/pages.h"
#include "runtime/version.h"

void BuildAboutPage(int32_t) {
    menu.title = "QUORVEL";
    const int32_t version = AppendOption(kInfo, "Version");
    menu.text[version] = QUORVEL_VERSION;
    const int32_t author = AppendOption(kInfo, "Created By");
    menu.text[author] = QUORVEL_AUTHOR;
}
