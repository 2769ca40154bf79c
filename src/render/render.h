// Drawing: sprites, the game's text markup, and the menu's picture.
#pragma once

#include "render/markup.h"

// The menu's panel, header, dividers and scroller.
void DrawMenuFrame();
// The page title, the option rows and the position counter.
void DrawMenuBody();

// The menu's fixed look: positions, fonts, texts and colours.
struct MenuStyle {
    float menu_x;
    float menu_margin;
    float menu_y;
    float frame_offset_y;
    const char* title_font;
    const char* body_font;
    const char* on_text;
    const char* off_text;
    RgbColour panel_colour;
    RgbColour header_colour;
    RgbColour divider_colour;
    RgbColour highlight_colour;
    RgbColour title_text_colour;
    RgbColour option_text_colour;
    RgbColour selected_text_colour;
    RgbColour counter_text_colour;
};

extern MenuStyle menu_style;
// Sets menu_style to the menu's look; run once by InitMenu.
void InitMenuStyle();
