/*
 * Turns one captured frame into an SVG picture: the game's sprites and markup texts in the order
 * they were drawn, over a plain sky-and-ground background, with the visible prompts stacked at the
 * bottom right and notifications at the bottom left. FrameWriter builds the whole document in one
 * string. Write walks frame.draw.order and hands each sprite or text to its drawer, then adds the
 * prompt plates, the notification plates and a frame label, so these sit on top of the game's own
 * draws. Positions and sizes arrive as fractions of the screen and are multiplied by the picture's
 * width and height, and the height is 9/16 of the width. WriteFrameFiles writes one such file for
 * each captured frame under out_dir/frames.
 */
#include "capture/frame_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "capture/control_roles.h"
#include "capture/markup_parse.h"
#include "capture/svg_util.h"

namespace sim {
namespace {

// Used when the scenario gives no positive client width; PictureHeight then makes the picture 1080
// high.
constexpr int32_t kDefaultWidth = 1920;

// Lines run through the middle of the sprite, or along its top or bottom edge.
enum class Shape {
    kBox,
    kLineAcross,
    kLineAlongTop,
    kLineAlongBottom,
    // A down line is vertical through the sprite's centre. Each arrow is a triangle whose point
    // sits at the middle of the edge it names.
    kLineDown,
    kArrowDown,
    kArrowLeft,
    kArrowRight
};

// How a texture is drawn: a shape within the sprite's rectangle, and the
// texture's own colour, which the sprite's colour tints as the game does.
struct TextureLook {
    // Compared by exact name with the sprite's texture name.
    const char* texture;
    Shape shape;
    // Each channel runs 0–255 and is scaled by the sprite's colour in Tint.
    int32_t red, green, blue;
};

// Textures not listed are drawn as boxes with a dashed outline, so they stand out.
constexpr TextureLook kTextureLooks[] = {
    {"inkroller_1a", Shape::kBox, 255, 255, 255},
    // The header is a dark band in the game, tinted white: a white fill would
    // hide the white title on it.
    {"menu_header_1a", Shape::kBox, 72, 60, 56},
    {"selection_box_bg_1d", Shape::kBox, 255, 255, 255},
    {"divider_line", Shape::kBox, 255, 255, 255},
    {"crafting_highlight_l", Shape::kLineDown, 255, 255, 255},
    {"crafting_highlight_r", Shape::kLineDown, 255, 255, 255},
    // The highlight's top and bottom pieces overlap the row; their lines at
    // the outer edges frame it without crossing its text.
    {"crafting_highlight_t", Shape::kLineAlongTop, 255, 255, 255},
    {"crafting_highlight_b", Shape::kLineAlongBottom, 255, 255, 255},
    {"scroller_left_bottom", Shape::kLineAcross, 255, 255, 255},
    {"scroller_right_bottom", Shape::kLineAcross, 255, 255, 255},
    {"scroller_arrow_bottom", Shape::kArrowDown, 255, 255, 255},
    {"selection_arrow_left", Shape::kArrowLeft, 255, 255, 255},
    {"selection_arrow_right", Shape::kArrowRight, 255, 255, 255},
};

// How a markup font face is shown.
struct FaceLook {
    // The face name as the markup parser reports it, compared exactly.
    const char* face;
    const char* family;
    const char* weight;
};

constexpr const char* kSansFamily = "DejaVu Sans, Liberation Sans, Arial, sans-serif";
constexpr const char* kMonoFamily = "DejaVu Sans Mono, Liberation Mono, monospace";

// Order matters here: FindFace and Run fall back to element 1, the $body face, for any unlisted
// face and for text outside every FONT.
constexpr FaceLook kFaceLooks[] = {
    {"$title1", "DejaVu Serif, Liberation Serif, serif", "bold"},
    {"$body", kSansFamily, "normal"},
    {"$body2", "DejaVu Sans Condensed, DejaVu Sans, Arial Narrow, sans-serif", "normal"},
};

// A null result sends Sprite to an untinted box with a magenta outline.
const TextureLook* FindLook(const std::string& texture) {
    for (const TextureLook& look : kTextureLooks) {
        if (texture == look.texture) return &look;
    }
    return nullptr;
}

const FaceLook& FindFace(const std::string& face) {
    for (const FaceLook& look : kFaceLooks) {
        if (face == look.face) return look;
    }
    return kFaceLooks[1];
}

// A tinted channel: texture colour × sprite colour.
int32_t Tint(int32_t texture, int32_t sprite) {
    // Integer arithmetic, so 72 under a sprite channel of 128 gives 72*128/255 = 36. A sprite
    // channel of 255 leaves the texture's value unchanged, and sprite values outside 0–255 are
    // clamped first.
    return texture * std::clamp(sprite, 0, 255) / 255;
}

// Write hands out_ over by move when it finishes, so one writer serves one frame; FrameSvg makes a
// new writer for each call.
class FrameWriter {
  public:
    explicit FrameWriter(int32_t width) : width_(width), height_(PictureHeight(width)) {}

    std::string Write(const CapturedFrame& frame, int frame_number) {
        out_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width_) +
                "\" height=\"" + std::to_string(height_) + "\" viewBox=\"0 0 " +
                std::to_string(width_) + " " + std::to_string(height_) + "\" font-family=\"" +
                kSansFamily + "\">\n";
        out_ += "<title>frame " + std::to_string(frame_number) + "</title>\n";
        Background();
        size_t sprite = 0;
        size_t text = 0;
        // Each 's' takes the next sprite and each 't' the next text. The counters stop at the end
        // of their lists, so extra order entries and unknown kinds draw nothing.
        for (char kind : frame.draw.order) {
            if (kind == 's' && sprite < frame.draw.sprites.size()) {
                Sprite(frame.draw.sprites[sprite++]);
            } else if (kind == 't' && text < frame.draw.texts.size()) {
                Text(frame.draw.texts[text++]);
            }
        }
        PromptBar(frame.prompts);
        Notifications(frame.notifications);
        Label(8.0, height_ - 8.0, "start", "frame " + std::to_string(frame_number),
              "rgb(230,230,230)", 0.7);
        out_ += "</svg>\n";
        return std::move(out_);
    }

  private:
    // Screen coordinates are fractions of the screen: x 0.5 in a 1920-wide picture gives 960.
    double X(float x) const { return static_cast<double>(x) * width_; }
    double Y(float y) const { return static_cast<double>(y) * height_; }
    // A size that scales with the picture, given at 1920 pixels wide.
    double Scaled(double pixels_at_1920) const { return pixels_at_1920 * width_ / 1920.0; }

    void Background() {
        // A plain stand-in for the game's scene: sky and ground, mid tones, so
        // dark panels and white text both show.
        const double horizon = height_ * 0.55;
        out_ += "<rect width=\"" + Num(width_) + "\" height=\"" + Num(horizon) +
                "\" fill=\"rgb(125,147,163)\"/>\n";
        out_ += "<rect y=\"" + Num(horizon) + "\" width=\"" + Num(width_) + "\" height=\"" +
                Num(height_ - horizon) + "\" fill=\"rgb(107,102,80)\"/>\n";
    }

    void Sprite(const SpriteDraw& sprite) {
        // Sprite x and y are the centre. fabs turns a negative size into an ordinary rectangle
        // around that centre.
        const double w = std::fabs(X(sprite.width));
        const double h = std::fabs(Y(sprite.height));
        const double left = X(sprite.x) - w / 2;
        const double top = Y(sprite.y) - h / 2;
        const double right = left + w;
        const double bottom = top + h;
        const TextureLook* look = FindLook(sprite.texture);
        const Colour& c = sprite.colour;
        // Only listed textures are tinted; an unlisted one shows the sprite's colour as it is.
        const std::string colour = look ? CssRgb(Tint(look->red, c.red), Tint(look->green, c.green),
                                                 Tint(look->blue, c.blue))
                                        : CssRgb(c.red, c.green, c.blue);
        const std::string opacity = Opacity(c.alpha);
        out_ += "<g class=\"sprite\"";
        // A rotation of exactly zero writes no transform.
        if (sprite.rotation != 0.0f) {
            // Degrees clockwise about the centre, as on screen.
            out_ += " transform=\"rotate(" + Num(sprite.rotation) + " " + Num(X(sprite.x)) + " " +
                    Num(Y(sprite.y)) + ")\"";
        }
        out_ += "><title>" + XmlEscape(sprite.dict + "/" + sprite.texture) + "</title>";
        const Shape shape = look ? look->shape : Shape::kBox;
        // This suffix closes the element. The width is never below 2: Scaled(3.0) is 3 at 1920
        // wide but only 1 at 640.
        const std::string stroke = "\" stroke=\"" + colour + "\" stroke-opacity=\"" + opacity +
                                   "\" stroke-width=\"" + Num(std::max(2.0, Scaled(3.0))) + "\"/>";
        switch (shape) {
            case Shape::kBox:
                out_ += "<rect x=\"" + Num(left) + "\" y=\"" + Num(top) + "\" width=\"" + Num(w) +
                        "\" height=\"" + Num(h) + "\" fill=\"" + colour + "\" fill-opacity=\"" +
                        opacity + "\"";
                // Only unlisted textures get this outline; listed boxes have none.
                if (!look) out_ += " stroke=\"rgb(255,0,255)\" stroke-dasharray=\"4 3\"";
                out_ += "/>";
                break;
            case Shape::kLineAcross:
            case Shape::kLineAlongTop:
            case Shape::kLineAlongBottom: {
                // A line across runs through the centre, the other two along the rectangle's top
                // or bottom edge.
                const double y = shape == Shape::kLineAcross     ? Y(sprite.y)
                                 : shape == Shape::kLineAlongTop ? top
                                                                 : bottom;
                out_ += "<line x1=\"" + Num(left) + "\" y1=\"" + Num(y) + "\" x2=\"" + Num(right) +
                        "\" y2=\"" + Num(y) + stroke;
                break;
            }
            case Shape::kLineDown:
                out_ += "<line x1=\"" + Num(X(sprite.x)) + "\" y1=\"" + Num(top) + "\" x2=\"" +
                        Num(X(sprite.x)) + "\" y2=\"" + Num(bottom) + stroke;
                break;
            case Shape::kArrowDown:
                // The down arrow's point is at the bottom centre. The left and right arrows point
                // at the middle of their own side.
                Polygon({left, top, right, top, X(sprite.x), bottom}, colour, opacity);
                break;
            case Shape::kArrowLeft:
                Polygon({right, top, right, bottom, left, Y(sprite.y)}, colour, opacity);
                break;
            case Shape::kArrowRight:
                Polygon({left, top, left, bottom, right, Y(sprite.y)}, colour, opacity);
                break;
        }
        out_ += "</g>\n";
    }

    void Polygon(const std::vector<double>& points, const std::string& colour,
                 const std::string& opacity) {
        out_ += "<polygon points=\"";
        // The values come as x,y pairs, so the vector must hold an even count.
        for (size_t i = 0; i < points.size(); i += 2) {
            if (i > 0) out_ += ' ';
            out_ += Num(points[i]) + "," + Num(points[i + 1]);
        }
        out_ += "\" fill=\"" + colour + "\" fill-opacity=\"" + opacity + "\"/>";
    }

    // One line of a paragraph: a new paragraph or a line break starts one.
    struct Line {
        MarkupAlign align = MarkupAlign::kLeft;
        int32_t right_margin = 0;
        // These point into the parse result held in Text, so a Line is valid only while that
        // result lives.
        std::vector<const MarkupRun*> runs;
    };

    // A size for text outside every FONT, from the text scale: 0.33 gives
    // about the 21 pixels of the game's body font at 1080 lines.
    double UnstyledSize(const TextDraw& text) const {
        // At 1080 lines, a scale of 0.33 gives 0.33*0.06*1080 ≈ 21.4 pixels. The result is never
        // below 1.
        return std::max(1.0, static_cast<double>(text.style.scale_y) * 0.06 * height_);
    }

    double RunSize(const MarkupRun& run, const TextDraw& text) const {
        // An inline image is as tall as its own height field.
        if (run.kind == MarkupRunKind::kImage) return run.image.height;
        return run.font ? run.font->size : UnstyledSize(text);
    }

    void Text(const TextDraw& text) {
        const MarkupParseResult parsed = ParseMarkup(text.markup);
        out_ += "<g class=\"text\"><title>" + XmlEscape(text.markup) + "</title>";
        // On a parse failure the raw markup is drawn in magenta one line below the text's
        // position.
        if (!parsed.ok()) {
            // The game has reported it; show the raw text so it can be found.
            Label(X(text.x), Y(text.y) + UnstyledSize(text), "start", "MALFORMED: " + text.markup,
                  "rgb(255,0,255)", 1.0);
            out_ += "</g>\n";
            return;
        }
        std::vector<Line> lines;
        // Every paragraph opens a line, and every line break opens another with the same alignment
        // and margin. The break runs themselves are not kept.
        for (const MarkupParagraph& paragraph : parsed.markup->paragraphs) {
            lines.push_back(Line{paragraph.align, paragraph.right_margin, {}});
            for (const MarkupRun& run : paragraph.runs) {
                if (run.kind == MarkupRunKind::kLineBreak) {
                    lines.push_back(Line{paragraph.align, paragraph.right_margin, {}});
                } else {
                    lines.back().runs.push_back(&run);
                }
            }
        }
        const std::string fill =
            CssRgb(text.style.colour.red, text.style.colour.green, text.style.colour.blue);
        const std::string opacity = Opacity(text.style.colour.alpha);
        double top = Y(text.y);
        for (const Line& line : lines) {
            // The line is as tall as its fonts and images; text outside every
            // FONT (a hair space after the value) sets it only when alone.
            double size = 0.0;
            for (const MarkupRun* run : line.runs) {
                if (run->font || run->kind == MarkupRunKind::kImage) {
                    size = std::max(size, RunSize(*run, text));
                }
            }
            if (size <= 0.0) size = UnstyledSize(text);
            // With size 20 and top 100, the baseline is at 116 and the next line starts at 124.
            const double baseline = top + size * 0.8;
            top += size * 1.2;
            // An empty line, from an empty paragraph or two breaks in a row, still takes up its
            // height.
            if (line.runs.empty()) continue;

            double anchor_x = X(text.x);
            const char* anchor = "start";
            // The style's centring overrides the paragraph's alignment and keeps the text's own x.
            // Right alignment anchors at the picture's right edge less the margin.
            if (text.style.centred) {
                anchor = "middle";
            } else if (line.align == MarkupAlign::kRight) {
                anchor = "end";
                anchor_x = width_ - static_cast<double>(line.right_margin);
            } else if (line.align == MarkupAlign::kCenter) {
                anchor = "middle";
                // Midway between the text's x and the right margin: x 192 with margin 100 at 1920
                // wide gives (192+1820)/2 = 1006.
                anchor_x = (anchor_x + width_ - line.right_margin) / 2;
            }
            out_ += "<text x=\"" + Num(anchor_x) + "\" y=\"" + Num(baseline) + "\" text-anchor=\"" +
                    anchor + "\" fill=\"" + fill + "\" fill-opacity=\"" + opacity +
                    "\" style=\"white-space:pre\">";
            for (const MarkupRun* run : line.runs) Run(*run, text);
            out_ += "</text>";
        }
        out_ += "</g>\n";
    }

    void Run(const MarkupRun& run, const TextDraw& text) {
        if (run.kind == MarkupRunKind::kImage) {
            // Inline images stand in the text flow; arrows as arrow glyphs.
            const std::string& texture = run.image.texture;
            const char* glyph = "\xE2\x96\xA3";  // a framed square
            // The right-arrow test runs last, so a name that contains both takes the right-arrow
            // glyph.
            if (texture.find("arrow_left") != std::string::npos) glyph = "\xE2\x97\x80";
            if (texture.find("arrow_right") != std::string::npos) glyph = "\xE2\x96\xB6";
            out_ += "<tspan class=\"image\" font-family=\"" + std::string(kSansFamily) +
                    "\" font-size=\"" + Num(run.image.height) + "\" data-img=\"" +
                    XmlEscape(run.image.dictionary + "/" + texture) + "\">" + glyph + "</tspan>";
            return;
        }
        const FaceLook& face = run.font ? FindFace(run.font->face) : kFaceLooks[1];
        out_ += "<tspan font-family=\"" + std::string(face.family) + "\" font-weight=\"" +
                face.weight + "\" font-size=\"" + Num(RunSize(run, text)) + "\">" +
                XmlEscape(run.text) + "</tspan>";
    }

    void Label(double x, double y, const char* anchor, const std::string& text,
               const std::string& fill, double opacity) {
        out_ += "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" text-anchor=\"" + anchor +
                "\" font-family=\"" + kMonoFamily + "\" font-size=\"" + Num(Scaled(16.0)) +
                "\" fill=\"" + fill + "\" fill-opacity=\"" + Num(opacity) +
                "\" style=\"white-space:pre\">" + XmlEscape(text) + "</text>\n";
    }

    double PlateHeight(size_t lines) const {
        const double size = Scaled(18.0);
        return static_cast<double>(lines) * size * 1.2 + size * 0.3;
    }

    // A dark box with lines of monospaced text, placed by its right or left
    // edge; returns its height.
    double Plate(double edge_x, bool right_edge, double top, const std::vector<std::string>& lines,
                 const char* css_class) {
        const double size = Scaled(18.0);
        size_t widest = 0;
        for (const std::string& line : lines) {
            size_t characters = 0;
            for (char c : line) {
                // UTF-8 continuation bytes are skipped, so each character is counted once whatever
                // its byte length.
                if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
            }
            widest = std::max(widest, characters);
        }
        const double pad = size * 0.5;
        const double line_height = size * 1.2;
        // The width is the widest line's character count times a per-character width, plus padding
        // on both sides. At 1920 wide one line is 18*1.2 + 18*0.3 = 27 high.
        const double w = static_cast<double>(widest) * size * 0.602 + 2 * pad;
        const double h = PlateHeight(lines.size());
        // For a right edge, the plate grows leftward from edge_x.
        const double left = right_edge ? edge_x - w : edge_x;
        out_ += "<g class=\"" + std::string(css_class) + "\"><rect x=\"" + Num(left) + "\" y=\"" +
                Num(top) + "\" width=\"" + Num(w) + "\" height=\"" + Num(h) + "\" rx=\"" +
                Num(size * 0.3) + "\" fill=\"rgb(16,16,16)\" fill-opacity=\"0.78\"/>";
        double baseline = top + size * 1.05;
        for (const std::string& line : lines) {
            out_ += "<text x=\"" + Num(left + pad) + "\" y=\"" + Num(baseline) +
                    "\" font-family=\"" + kMonoFamily + "\" font-size=\"" + Num(size) +
                    "\" fill=\"rgb(240,240,240)\" style=\"white-space:pre\">" + XmlEscape(line) +
                    "</text>";
            baseline += line_height;
        }
        out_ += "</g>\n";
        return h;
    }

    // The visible prompts, stacked upward from the bottom right corner, each as
    // its controls, named by their roles, and its label.
    void PromptBar(const std::vector<Prompt>& prompts) {
        const double step = Scaled(18.0) * 1.8;
        // Stacking starts at 95% of the height less one step per prompt, so the first prompt is
        // highest. At 1920×1080 with three prompts the tops are 928.8, 961.2 and 993.6, and each
        // 27-high plate leaves a 5.4 gap.
        double top = height_ * 0.95 - step * static_cast<double>(prompts.size());
        for (const Prompt& prompt : prompts) {
            std::string controls;
            for (uint32_t control : prompt.controls) {
                controls += controls.empty() ? "[" : " + ";
                controls += ControlName(control);
            }
            // A prompt with no controls shows "[no control]" before its label.
            controls += controls.empty() ? "[no control]" : "]";
            Plate(width_ * 0.985, true, top, {controls + " " + prompt.label}, "prompt");
            top += step;
        }
    }

    // Notifications stand in the game's feed, apart from script menus: at the
    // bottom left, stacked upward so the newest is lowest, their text codes
    // read as the game reads them (~n~ breaks the line).
    void Notifications(const std::vector<Notification>& notifications) {
        std::vector<std::vector<std::string>> plates;
        double height = 0.0;
        for (const Notification& notification : notifications) {
            std::vector<std::string> lines = ShownLines(notification.text);
            // The frame number goes on the last shown line only.
            lines.back() += "  (frame " + std::to_string(notification.frame) + ")";
            height += PlateHeight(lines.size()) + Scaled(8.0);
            plates.push_back(std::move(lines));
        }
        // The heights and 8-pixel gaps are summed first, so the stack ends one gap above 95% of
        // the height whatever the count.
        double top = height_ * 0.95 - height;
        for (const std::vector<std::string>& lines : plates) {
            top += Plate(width_ * 0.015, false, top, lines, "notification") + Scaled(8.0);
        }
    }

    int32_t width_;
    int32_t height_;
    std::string out_;
};

}  // namespace

int32_t PictureWidth(const Scenario& scenario) {
    // A missing, zero or negative client width falls back to 1920.
    return scenario.client_width && *scenario.client_width > 0 ? *scenario.client_width
                                                               : kDefaultWidth;
}

int32_t PictureHeight(int32_t width) {
    // Integer division: 1920 gives 1080 and 1000 gives 562.
    return width * 9 / 16;
}

std::string FrameSvg(const CapturedFrame& frame, int frame_number, int32_t width) {
    return FrameWriter(width).Write(frame, frame_number);
}

std::string FrameFileName(int frame_number) {
    char name[32];
    // Four digits with zero padding, so frame 7 becomes frames/0007.svg; numbers above 9999 take
    // more digits.
    std::snprintf(name, sizeof name, "frames/%04d.svg", frame_number);
    return name;
}

void WriteFrameFiles(const Game& game, const std::string& out_dir) {
    // With nothing captured, no frames directory is made.
    if (game.captured.empty()) return;
    std::filesystem::create_directories(std::filesystem::path(out_dir) / "frames");
    const int32_t width = PictureWidth(game.scenario());
    for (const auto& [number, frame] : game.captured) {
        const std::string path = out_dir + "/" + FrameFileName(number);
        std::ofstream out(path, std::ios::binary);
        out << FrameSvg(frame, number, width);
        // The first file that fails to write throws, and files already written stay on disk.
        if (!out) throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace sim
