// The coordinates overlay: a small panel with the camera's position, rotation
// and field of view as the game reports them, drawn afresh for one frame.
#include <cstdint>

#include "camera/camera.h"
#include "render/markup.h"
#include "runtime/natives.h"

namespace {

constexpr RgbColour kPanelColour{0, 0, 0};
constexpr RgbColour kTitleColour{185, 0, 0};
constexpr RgbColour kRowColour{255, 255, 255};
constexpr RgbColour kDividerColour{255, 255, 255};
constexpr const char* kTitleFace = "$title1";
constexpr const char* kRowFace = "$body";
constexpr float kFontSize = 1.1f;
constexpr float kRowStep = 0.03472f;

struct OverlayRow {
    const char* label;
    float value;
    int32_t decimals;
};

// One text of the panel: row style, then the text.
void DrawRowText(const MarkupText& text, float x, float y) {
    SetTextStyle(0.0f, 0.33f, kRowColour.red, kRowColour.green, kRowColour.blue, false);
    DrawMarkupText(text, x, y);
}

}  // namespace

void DrawCoordinatesOverlay(float x, float y, float right_margin) {
    const float x0 = x - 0.0046875f;
    const float y0 = y - 0.003f;

    const int32_t camera = duzezav_state.camera;
    const Vector3 position = GetCameraPosition(camera);
    const Vector3 rotation = GetCameraRotation(camera, kRotationOrder);
    const float fov = GetCameraFov(camera);
    const OverlayRow rows[] = {
        {"Position X:", position.x, 4}, {"Position Y:", position.y, 4},
        {"Position Z:", position.z, 4}, {"Rotation X:", rotation.x, 4},
        {"Rotation Y:", rotation.y, 4}, {"Rotation Z:", rotation.z, 4},
        {"Field of View:", fov, 1},
    };

    // The divider formulas hold y twice, once plainly and once inside y0;
    // the panel's look depends on exactly these sums.
    const float centre_x = x0 + 0.1125f;
    DrawSpriteRgb("generic_textures", "inkroller_1a", centre_x, y0 + 0.15888f, 0.27f, 0.29776f,
                  kPanelColour, 180);
    DrawSpriteRgb("generic_textures", "inkroller_1a", centre_x, (y0 - 0.001f) + 0.01736f, 0.27f,
                  0.03472f, kPanelColour, 255);
    DrawSpriteRgb("menu_textures", "divider_line", centre_x, (y - 0.027f) + y0 + 0.015f + 0.01736f,
                  0.22f, 0.004f, kDividerColour, 255);
    DrawSpriteRgb("menu_textures", "divider_line", centre_x,
                  y + 0.0f + y0 - 0.052f + 0.27276f + 0.03472f, 0.22f, 0.004f, kDividerColour, 255);

    RefreshClientWidth();

    MarkupText& title = StartMarkupText();
    AppendFontTag(title, kTitleFace, kFontSize);
    AppendText(title, "Duzezav Camera");
    AppendText(title, kFontClose);
    SetTextStyle(0.0f, 0.33f, kTitleColour.red, kTitleColour.green, kTitleColour.blue, false);
    DrawMarkupText(title, x, y + 0.0015f);

    float row_y = y + 0.0065f;
    for (const OverlayRow& row : rows) {
        row_y = row_y + kRowStep;

        MarkupText& label = StartMarkupText();
        AppendFontTag(label, kRowFace, kFontSize);
        AppendTextFormatTag(label, 0.0f, "");
        AppendText(label, row.label);
        AppendText(label, kFontClose);
        AppendText(label, kParagraphClose);
        DrawRowText(label, x, row_y);

        // Drawn from the left edge and right-aligned against the margin.
        MarkupText& value = StartMarkupText();
        AppendFontTag(value, kRowFace, kFontSize);
        AppendTextFormatTag(value, right_margin, "right");
        AppendFixed(value, row.value, row.decimals);
        AppendText(value, kFontClose);
        AppendText(value, kParagraphClose);
        DrawRowText(value, 0.0f, row_y);
    }
}
