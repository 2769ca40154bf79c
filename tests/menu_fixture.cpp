/*
 * Counting page builders and actions, a numbered page of page_size plain options, and helpers that
 * reset the menu, open it at level 1 onto a page and list played sounds.
 */
#include "menu_fixture.h"

namespace menutest {

int builds = 0;
int actions = 0;
int page_size = 4;

void CountAction() {
    ++actions;
}

void BuildNumberedPage(int32_t) {
    ++builds;
    menu.title = "NUMBERED";
    for (int k = 0; k < page_size; ++k) Append("Option");
}

int32_t Append(const char* label, int32_t kind) {
    // Each call takes the row after last_option and moves last_option onto it.
    const int32_t row = menu.last_option + 1;
    menu.label[row] = label;
    menu.kind[row] = static_cast<OptionKind>(kind);
    menu.last_option = row;
    return row;
}

void Start() {
    InitMenu();
    menu_open = false;
    builds = 0;
    actions = 0;
    page_size = 4;
}

void OpenAt(PageBuilder builder) {
    menu.level = 1;
    menu.page_builders[0] = builder;
    OpenMenu();
}

std::vector<std::string> Sounds(const sim::Game& game, int frame) {
    std::vector<std::string> names;
    for (const sim::Sound& sound : game.world().sounds) {
        // -2 matches every frame.
        if (frame == -2 || sound.frame == frame) names.push_back(sound.name);
    }
    return names;
}

}  // namespace menutest
