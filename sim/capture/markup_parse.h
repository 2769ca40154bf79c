// The game's text markup as the script hands it to MakeGameString, read into
// paragraphs of styled runs for drawing, or rejected with the reason and the
// byte where reading stopped.
//
// What is read:
//   <FONT FACE='f' SIZE='n' letterSpacing='x' kerning='n'> ... </FONT>
//   <textformat RIGHTMARGIN='n'> ... </textformat>
//   <p align='left|right|center'> ... </p>
//   <img src='img://dictionary/texture' width='n' height='n' hspace='n' vspace='n' />
//   ~s~ (style reset, nothing to draw), ~n~ (line break)
//   &#xHEX; &#DEC; &lt; &gt; &amp; &quot; &apos;
// Tag and attribute names are matched without regard to case; blanks are
// allowed around '=' (the script writes "width= '11'"); values are quoted.
// A FONT may be closed inside a paragraph it was opened outside of, as the
// script's overlay does; FONTs nest. A <p> or a <textformat> does not nest in
// its own kind, and </textformat> closes only after its </p>.
//
// What counts as markup: '<' before a letter or '/', '~' before a letter or
// digit. Such a sequence must be one of the above and well formed, else the
// text is malformed. Any other '<' or '~' is plain text, and so is an '&' that
// does not begin one of the references above (the game shows "AT&T" as it
// stands).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

struct MarkupFont {
    std::string face;
    int32_t size = 0;  // pixels
    double letter_spacing = 0.0;
    int32_t kerning = 0;

    bool operator==(const MarkupFont& other) const {
        return face == other.face && size == other.size && letter_spacing == other.letter_spacing &&
               kerning == other.kerning;
    }
    bool operator!=(const MarkupFont& other) const { return !(*this == other); }
};

struct MarkupImage {
    std::string dictionary;
    std::string texture;
    int32_t width = 0;  // pixels
    int32_t height = 0;
    int32_t hspace = 0;
    int32_t vspace = 0;
};

enum class MarkupRunKind { kText, kImage, kLineBreak };

// A piece of a paragraph: text in one font, an inline image, or a line break.
// Adjacent text in the same font is one run.
struct MarkupRun {
    MarkupRunKind kind = MarkupRunKind::kText;
    std::string text;                // kText: UTF-8, references decoded
    std::optional<MarkupFont> font;  // the innermost open FONT; none outside every FONT
    MarkupImage image;               // kImage
};

enum class MarkupAlign { kLeft, kRight, kCenter };

struct MarkupParagraph {
    bool from_p_tag = false;   // opened by <p>; false for text outside any <p>
    int32_t right_margin = 0;  // pixels, from the enclosing <textformat>
    MarkupAlign align = MarkupAlign::kLeft;
    std::vector<MarkupRun> runs;
};

struct ParsedMarkup {
    std::vector<MarkupParagraph> paragraphs;
};

// Either the parsed markup or, when it is malformed, a message that says what
// is wrong and at which byte (counted from 0).
struct MarkupParseResult {
    std::optional<ParsedMarkup> markup;
    std::string error;

    bool ok() const { return markup.has_value(); }
};

MarkupParseResult ParseMarkup(std::string_view text);

// The text alone: runs in order, a line break or a new paragraph as '\n',
// images left out.
std::string MarkupPlainText(const ParsedMarkup& markup);

// A notification or prompt label as the game shows it: its text codes read
// (~n~ breaks the line) and cut into lines. Text that does not parse is one
// line as it came.
std::vector<std::string> ShownLines(std::string_view text);

}  // namespace sim
