/*
 * Parses the game's text markup (FONT, textformat, p and img tags, the ~s~ and ~n~ codes, and
 * character references) into paragraphs of runs. If parsing fails, it returns instead one error
 * that names the byte where parsing stopped. A Parser walks the text once from left to right:
 * Parse hands each tag, code or reference to its reader, and every other byte is appended as text.
 * A stack of open fonts, the flags for an open textformat and p, and paragraph_open_ are shared by
 * all readers; through CurrentParagraph and CurrentFont they decide which paragraph each run lands
 * in and which font it carries. MarkupPlainText and ShownLines flatten a result into plain lines,
 * and ShownLines falls back to the raw text when parsing fails.
 */
#include "capture/markup_parse.h"

#include <charconv>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <system_error>
#include <utility>

namespace sim {
namespace {

// ASCII-only classes: bytes of UTF-8 sequences match none of them, so such characters pass through
// Parse as plain text.
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
// Used for attribute names and for the body of a character reference.
bool IsNameChar(char c) {
    return IsLetter(c) || IsDigit(c) || c == '_' || c == '-';
}

// Folds only ASCII letters and keeps the length, so a lowered name has the same size as the name
// as written.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

// Encodes one code point as 1 to 4 UTF-8 bytes; e.g. 233 is below 0x800, giving 0xC0|(233>>6)=0xC3
// then 0x80|(233&0x3F)=0xA9. ReadReference passes only values in 1..0x10FFFF outside the
// surrogates.
void AppendUtf8(std::string& out, uint32_t code_point) {
    if (code_point < 0x80) {
        out += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
        out += static_cast<char>(0xC0 | (code_point >> 6));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        out += static_cast<char>(0xE0 | (code_point >> 12));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code_point >> 18));
        out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    }
}

// value is a view into the parsed text, so it lives only as long as that text; name_at and
// value_at are byte offsets used in error messages.
struct Attribute {
    std::string name;  // lower case
    std::string_view value;
    size_t name_at;
    size_t value_at;
};

// at is the offset of the '<', reported by errors about the tag as a whole.
struct Tag {
    std::string name;   // lower case
    std::string shown;  // as written, "<FONT>" or "</p>", for messages
    bool closing = false;
    bool self_closing = false;
    std::vector<Attribute> attributes;
    size_t at = 0;
};

// An attribute a tag takes: its lower-case name and whether it must be there.
struct AttributeRule {
    const char* name;
    bool required;
};

// Run moves the parsed markup or the error out of the parser, so each Parser serves one Run.
class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    // On success only the markup is set; on failure only the error message is.
    MarkupParseResult Run() {
        MarkupParseResult result;
        if (Parse()) {
            result.markup = std::move(markup_);
        } else {
            result.error = std::move(error_);
        }
        return result;
    }

  private:
    // Returns false so callers can write return Fail(...); every caller returns at once, so the
    // first failure ends the parse, e.g. "byte 7: tag without a name".
    bool Fail(size_t at, const std::string& what) {
        error_ = "byte " + std::to_string(at) + ": " + what;
        return false;
    }

    bool AtEnd() const { return pos_ >= text_.size(); }
    // Gives '\0' past the end, so lookahead tests need no bounds checks; a real NUL byte fails the
    // same tests.
    char Peek(size_t ahead = 0) const {
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
    }

    // '<' starts a tag only before a letter or '/', and '~' starts a code only before a letter or
    // digit, so "a < b" and "~ " stay text. A '&' that ReadReference rejects consumes nothing and
    // falls through to the byte-by-byte text branch.
    bool Parse() {
        while (!AtEnd()) {
            const char c = Peek();
            const char next = Peek(1);
            bool ok = true;
            if (c == '<' && (IsLetter(next) || next == '/')) {
                ok = ParseTag();
            } else if (c == '~' && (IsLetter(next) || IsDigit(next))) {
                ok = ParseCode();
            } else if (c == '&' && ReadReference()) {
                // Decoded and appended.
            } else {
                AppendText(std::string_view(&text_[pos_], 1));
                ++pos_;
            }
            if (!ok) {
                return false;
            }
        }
        // After the text ends, unclosed containers are errors, checked in order: the innermost
        // open FONT first, then p, then textformat.
        if (!fonts_.empty()) {
            return Fail(font_at_.back(), "<FONT> is never closed");
        }
        if (p_open_) {
            return Fail(p_at_, "<p> is never closed");
        }
        if (textformat_open_) {
            return Fail(textformat_at_, "<textformat> is never closed");
        }
        return true;
    }

    // ~code~: ~s~ resets the style and draws nothing, ~n~ breaks the line.
    bool ParseCode() {
        // start is the opening '~'; for "~n~" end stops at the second '~' and code is "n". "~ab"
        // with no closing '~' fails and quotes "~ab".
        const size_t start = pos_;
        size_t end = pos_ + 1;
        while (end < text_.size() &&
               (IsLetter(text_[end]) || IsDigit(text_[end]) || text_[end] == '_')) {
            ++end;
        }
        if (end >= text_.size() || text_[end] != '~') {
            return Fail(start, "text code '" + std::string(text_.substr(start, end - start)) +
                                   "' has no closing '~'");
        }
        const std::string_view code = text_.substr(start + 1, end - start - 1);
        if (code == "s") {
            // Nothing to draw.
        } else if (code == "n") {
            MarkupRun run;
            run.kind = MarkupRunKind::kLineBreak;
            run.font = CurrentFont();
            CurrentParagraph().runs.push_back(std::move(run));
        } else {
            return Fail(start, "unknown text code ~" + std::string(code) + "~");
        }
        // Skip past the closing '~'.
        pos_ = end + 1;
        return true;
    }

    // &#xHEX; &#DEC; naming a character, or one of the five named references:
    // decoded and appended. Anything else after '&' is not a reference, and
    // the game shows it as it stands ("AT&T", "&nbsp;"), so it is left to be
    // read as text.
    bool ReadReference() {
        // The body runs over name characters and '#'; it must be non-empty and end with ';', so
        // "&;" and "AT&T" are rejected here and read as text.
        size_t end = pos_ + 1;
        while (end < text_.size() && (IsNameChar(text_[end]) || text_[end] == '#')) {
            ++end;
        }
        if (end >= text_.size() || text_[end] != ';' || end == pos_ + 1) {
            return false;
        }
        const std::string_view body = text_.substr(pos_ + 1, end - pos_ - 1);
        std::string decoded;
        // "&#x41;" has body "#x41", hex digits "41", code point 0x41, appended as "A". The digit
        // check keeps signs out; overflow, zero, values above 0x10FFFF and surrogates all return
        // false, so the '&' is then shown as text.
        if (body[0] == '#') {
            const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
            const std::string_view digits = body.substr(hex ? 2 : 1);
            if (digits.empty()) {
                return false;
            }
            for (char c : digits) {
                if (!(hex ? IsHexDigit(c) : IsDigit(c))) {
                    return false;
                }
            }
            uint32_t code_point = 0;
            const std::from_chars_result read = std::from_chars(
                digits.data(), digits.data() + digits.size(), code_point, hex ? 16 : 10);
            if (read.ec != std::errc() || read.ptr != digits.data() + digits.size() ||
                code_point == 0 || code_point > 0x10FFFF ||
                (code_point >= 0xD800 && code_point <= 0xDFFF)) {
                return false;
            }
            AppendUtf8(decoded, code_point);
        } else if (body == "lt") {
            decoded = "<";
        } else if (body == "gt") {
            decoded = ">";
        } else if (body == "amp") {
            decoded = "&";
        } else if (body == "quot") {
            decoded = "\"";
        } else if (body == "apos") {
            decoded = "'";
        } else {
            return false;
        }
        // Decoded characters go in as text under the current font, so a decoded "<" merges with
        // its neighbours and is never read as a tag.
        AppendText(decoded);
        pos_ = end + 1;
        return true;
    }

    // Parse calls this only when '<' is followed by a letter or '/', but after a '/' the letter
    // still has to be checked. The name is lowered for matching and kept as written in shown.
    bool ReadTag(Tag& tag) {
        tag.at = pos_;
        ++pos_;  // '<'
        if (Peek() == '/') {
            tag.closing = true;
            ++pos_;
        }
        const size_t name_start = pos_;
        if (!IsLetter(Peek())) {
            return Fail(tag.at, "tag without a name");
        }
        while (!AtEnd() && (IsLetter(Peek()) || IsDigit(Peek()))) {
            ++pos_;
        }
        tag.name = Lower(text_.substr(name_start, pos_ - name_start));
        tag.shown = std::string(tag.closing ? "</" : "<") +
                    std::string(text_.substr(name_start, pos_ - name_start)) + ">";
        const std::string& shown = tag.shown;
        for (;;) {
            // Captured before the blanks are skipped so that an attribute must follow whitespace:
            // <font face='a'size='1'> fails at size.
            const bool blank_before = IsBlank(Peek());
            while (!AtEnd() && IsBlank(Peek())) {
                ++pos_;
            }
            if (AtEnd()) {
                return Fail(tag.at, shown + " tag is never ended with '>'");
            }
            if (Peek() == '>') {
                ++pos_;
                return true;
            }
            if (Peek() == '/' && Peek(1) == '>') {
                if (tag.closing) {
                    return Fail(pos_, "'/>' ends the closing tag " + shown);
                }
                tag.self_closing = true;
                pos_ += 2;
                return true;
            }
            // A closing tag takes only its name and blanks, so "</p x>" fails and "</p />" fails
            // above.
            if (tag.closing) {
                return Fail(pos_, "closing tag " + shown + " has more than its name");
            }
            if (!IsLetter(Peek())) {
                return Fail(pos_,
                            "unexpected character '" + std::string(1, Peek()) + "' in " + shown);
            }
            if (!blank_before) {
                return Fail(pos_, "no blank before an attribute in " + shown);
            }
            if (!ReadAttribute(tag, shown)) {
                return false;
            }
        }
    }

    // Entered only with a letter at pos_. Names are lowered before the duplicate check, so FACE
    // and face clash. Blanks are allowed around '='.
    bool ReadAttribute(Tag& tag, const std::string& shown) {
        Attribute attribute;
        attribute.name_at = pos_;
        while (!AtEnd() && IsNameChar(Peek())) {
            ++pos_;
        }
        const std::string_view name = text_.substr(attribute.name_at, pos_ - attribute.name_at);
        attribute.name = Lower(name);
        for (const Attribute& earlier : tag.attributes) {
            if (earlier.name == attribute.name) {
                return Fail(attribute.name_at,
                            "attribute " + std::string(name) + " given twice in " + shown);
            }
        }
        while (!AtEnd() && IsBlank(Peek())) {
            ++pos_;
        }
        if (Peek() != '=') {
            return Fail(
                pos_, "attribute " + std::string(name) + " in " + shown + " has no '=' and value");
        }
        ++pos_;
        while (!AtEnd() && IsBlank(Peek())) {
            ++pos_;
        }
        const char quote = Peek();
        if (quote != '\'' && quote != '"') {
            return Fail(pos_, "value of attribute " + std::string(name) + " in " + shown +
                                  " is not quoted");
        }
        const size_t open_at = pos_;
        ++pos_;
        attribute.value_at = pos_;
        // The value runs to the next matching quote with no escapes, so it cannot hold its own
        // quote character; references inside it are not decoded.
        while (!AtEnd() && Peek() != quote) {
            ++pos_;
        }
        if (AtEnd()) {
            return Fail(open_at, "value of attribute " + std::string(name) + " in " + shown +
                                     " has no closing quote");
        }
        attribute.value = text_.substr(attribute.value_at, pos_ - attribute.value_at);
        ++pos_;
        tag.attributes.push_back(attribute);
        return true;
    }

    // Every attribute is one the tag takes, and every required one is there.
    bool CheckAttributes(const Tag& tag, const std::string& shown,
                         std::initializer_list<AttributeRule> rules) {
        for (const Attribute& attribute : tag.attributes) {
            bool known = false;
            for (const AttributeRule& rule : rules) {
                known = known || attribute.name == rule.name;
            }
            if (!known) {
                return Fail(attribute.name_at, "unknown attribute " +
                                                   std::string(text_.substr(
                                                       attribute.name_at, attribute.name.size())) +
                                                   " in " + shown);
            }
        }
        for (const AttributeRule& rule : rules) {
            if (rule.required && Find(tag, rule.name) == nullptr) {
                return Fail(tag.at, shown + " has no " + rule.name + " attribute");
            }
        }
        return true;
    }

    // Returns the first match; duplicates were already rejected, so a match is unique.
    static const Attribute* Find(const Tag& tag, const char* name) {
        for (const Attribute& attribute : tag.attributes) {
            if (attribute.name == name) {
                return &attribute;
            }
        }
        return nullptr;
    }

    // The whole attribute value read as a number of type T, once its shape
    // is known to be right; anything else is a bad number.
    template <class T>
    bool ReadNumber(const Attribute& attribute, bool shape_ok, T& out) {
        const std::string_view value = attribute.value;
        if (shape_ok) {
            const std::from_chars_result read =
                std::from_chars(value.data(), value.data() + value.size(), out);
            if (read.ec == std::errc() && read.ptr == value.data() + value.size()) {
                return true;
            }
        }
        return Fail(attribute.value_at,
                    "bad number '" + std::string(value) + "' for " + attribute.name);
    }

    // A count of pixels: decimal digits only, within int32.
    bool ReadPixels(const Attribute& attribute, int32_t& out) {
        // Requiring a leading digit rejects "", "-1" and "+1", which leaves only non-negative
        // values.
        return ReadNumber(attribute, !attribute.value.empty() && IsDigit(attribute.value[0]), out);
    }

    // A decimal number with an optional sign and fraction, as "0.0" or "-1.5".
    bool ReadDecimal(const Attribute& attribute, double& out) {
        const std::string_view value = attribute.value;
        size_t i = 0;
        if (i < value.size() && value[i] == '-') {
            ++i;
        }
        const size_t integer_start = i;
        while (i < value.size() && IsDigit(value[i])) {
            ++i;
        }
        bool ok = i > integer_start;
        if (ok && i < value.size() && value[i] == '.') {
            ++i;
            const size_t fraction_start = i;
            while (i < value.size() && IsDigit(value[i])) {
                ++i;
            }
            ok = i > fraction_start;
        }
        return ReadNumber(attribute, ok && i == value.size(), out);
    }

    // Names are compared in lower case, so <FONT> and <font> both work; img is accepted only as an
    // opening tag, self-closing or not, so "</img>" is an unknown tag.
    bool ParseTag() {
        Tag tag;
        if (!ReadTag(tag)) {
            return false;
        }
        const std::string& shown = tag.shown;
        if (tag.name == "font") {
            return tag.closing ? CloseFont(tag) : OpenFont(tag, shown);
        }
        if (tag.name == "textformat") {
            return tag.closing ? CloseTextFormat(tag) : OpenTextFormat(tag, shown);
        }
        if (tag.name == "p") {
            return tag.closing ? CloseParagraph(tag) : OpenParagraph(tag, shown);
        }
        if (tag.name == "img" && !tag.closing) {
            return Image(tag, shown);
        }
        return Fail(tag.at, "unknown tag " + shown);
    }

    // After CheckAttributes, face and size are known to be present, so the Find results for them
    // are not null.
    bool OpenFont(const Tag& tag, const std::string& shown) {
        if (tag.self_closing) {
            return Fail(tag.at, shown + " cannot close itself");
        }
        if (!CheckAttributes(
                tag, shown,
                {{"face", true}, {"size", true}, {"letterspacing", false}, {"kerning", false}})) {
            return false;
        }
        MarkupFont font;
        const Attribute* face = Find(tag, "face");
        if (face->value.empty()) {
            return Fail(face->value_at, "empty FACE in " + shown);
        }
        font.face = std::string(face->value);
        if (!ReadPixels(*Find(tag, "size"), font.size)) {
            return false;
        }
        if (const Attribute* spacing = Find(tag, "letterspacing")) {
            if (!ReadDecimal(*spacing, font.letter_spacing)) {
                return false;
            }
        }
        if (const Attribute* kerning = Find(tag, "kerning")) {
            if (!ReadPixels(*kerning, font.kerning)) {
                return false;
            }
        }
        // The tag's offset is pushed alongside the font so an unclosed FONT can be reported where
        // it opened.
        fonts_.push_back(std::move(font));
        font_at_.push_back(tag.at);
        return true;
    }

    // Closes the innermost FONT. Fonts are tracked apart from paragraphs, so one FONT may span
    // several paragraphs.
    bool CloseFont(const Tag& tag) {
        if (fonts_.empty()) {
            return Fail(tag.at, tag.shown + " with no open <FONT>");
        }
        fonts_.pop_back();
        font_at_.pop_back();
        return true;
    }

    // textformat neither nests nor sits inside a p; clearing paragraph_open_ makes the next
    // content start a paragraph that carries the new margin.
    bool OpenTextFormat(const Tag& tag, const std::string& shown) {
        if (tag.self_closing) {
            return Fail(tag.at, shown + " cannot close itself");
        }
        if (textformat_open_) {
            return Fail(tag.at, "<textformat> inside the <textformat> opened at byte " +
                                    std::to_string(textformat_at_));
        }
        if (p_open_) {
            return Fail(tag.at,
                        "<textformat> inside the <p> opened at byte " + std::to_string(p_at_));
        }
        if (!CheckAttributes(tag, shown, {{"rightmargin", false}})) {
            return false;
        }
        int32_t margin = 0;
        if (const Attribute* right = Find(tag, "rightmargin")) {
            if (!ReadPixels(*right, margin)) {
                return false;
            }
        }
        paragraph_open_ = false;
        textformat_open_ = true;
        textformat_at_ = tag.at;
        right_margin_ = margin;
        return true;
    }

    // The p inside must close first; the margin returns to 0 and the next content starts a fresh
    // paragraph without it.
    bool CloseTextFormat(const Tag& tag) {
        if (!textformat_open_) {
            return Fail(tag.at, tag.shown + " with no open <textformat>");
        }
        if (p_open_) {
            return Fail(tag.at, tag.shown + " before the </p> of the <p> opened at byte " +
                                    std::to_string(p_at_));
        }
        paragraph_open_ = false;
        textformat_open_ = false;
        right_margin_ = 0;
        return true;
    }

    // Each <p> starts a new paragraph even when an implicit one is open; from_p_tag marks it.
    // align is matched in any case, and when it is absent the paragraph keeps its default.
    bool OpenParagraph(const Tag& tag, const std::string& shown) {
        if (tag.self_closing) {
            return Fail(tag.at, shown + " cannot close itself");
        }
        if (p_open_) {
            return Fail(tag.at, "<p> inside the <p> opened at byte " + std::to_string(p_at_));
        }
        if (!CheckAttributes(tag, shown, {{"align", false}})) {
            return false;
        }
        MarkupParagraph paragraph;
        paragraph.from_p_tag = true;
        paragraph.right_margin = right_margin_;
        if (const Attribute* align = Find(tag, "align")) {
            const std::string value = Lower(align->value);
            if (value == "left") {
                paragraph.align = MarkupAlign::kLeft;
            } else if (value == "right") {
                paragraph.align = MarkupAlign::kRight;
            } else if (value == "center") {
                paragraph.align = MarkupAlign::kCenter;
            } else {
                return Fail(align->value_at,
                            "unknown alignment '" + std::string(align->value) + "'");
            }
        }
        markup_.paragraphs.push_back(std::move(paragraph));
        paragraph_open_ = true;
        p_open_ = true;
        p_at_ = tag.at;
        return true;
    }

    // Content after </p> starts an implicit paragraph: "<p>a</p>b" gives two paragraphs, "a" and
    // "b".
    bool CloseParagraph(const Tag& tag) {
        if (!p_open_) {
            return Fail(tag.at, tag.shown + " with no open <p>");
        }
        p_open_ = false;
        paragraph_open_ = false;
        return true;
    }

    bool Image(const Tag& tag, const std::string& shown) {
        if (!CheckAttributes(tag, shown,
                             {{"src", true},
                              {"width", true},
                              {"height", true},
                              {"hspace", false},
                              {"vspace", false}})) {
            return false;
        }
        MarkupRun run;
        run.kind = MarkupRunKind::kImage;
        // The image carries the current font like any other run.
        run.font = CurrentFont();
        const Attribute* src = Find(tag, "src");
        constexpr std::string_view kScheme = "img://";
        const std::string_view source = src->value;
        const size_t slash = source.find('/', kScheme.size());
        if (source.substr(0, kScheme.size()) != kScheme || slash == std::string_view::npos ||
            slash == kScheme.size() || slash + 1 == source.size() ||
            source.find('/', slash + 1) != std::string_view::npos) {
            return Fail(src->value_at, "image source '" + std::string(source) +
                                           "' is not img://dictionary/texture");
        }
        run.image.dictionary = std::string(source.substr(kScheme.size(), slash - kScheme.size()));
        run.image.texture = std::string(source.substr(slash + 1));
        if (!ReadPixels(*Find(tag, "width"), run.image.width) ||
            !ReadPixels(*Find(tag, "height"), run.image.height)) {
            return false;
        }
        if (const Attribute* hspace = Find(tag, "hspace")) {
            if (!ReadPixels(*hspace, run.image.hspace)) {
                return false;
            }
        }
        if (const Attribute* vspace = Find(tag, "vspace")) {
            if (!ReadPixels(*vspace, run.image.vspace)) {
                return false;
            }
        }
        CurrentParagraph().runs.push_back(std::move(run));
        return true;
    }

    // A copy of the innermost open FONT, or nullopt outside every FONT.
    std::optional<MarkupFont> CurrentFont() const {
        if (fonts_.empty()) {
            return std::nullopt;
        }
        return fonts_.back();
    }

    // The paragraph content goes into; outside a <p> one is begun, with the
    // margin of the <textformat> around it, if any.
    MarkupParagraph& CurrentParagraph() {
        if (!paragraph_open_) {
            MarkupParagraph paragraph;
            paragraph.right_margin = right_margin_;
            markup_.paragraphs.push_back(std::move(paragraph));
            paragraph_open_ = true;
        }
        return markup_.paragraphs.back();
    }

    // Text merges into the last run when that run is text with an equal font (both nullopt counts
    // as equal); "a<FONT ...>b</FONT>c" gives three runs, and a line break or image between texts
    // splits them.
    void AppendText(std::string_view text) {
        MarkupParagraph& paragraph = CurrentParagraph();
        std::optional<MarkupFont> font = CurrentFont();
        if (!paragraph.runs.empty()) {
            MarkupRun& last = paragraph.runs.back();
            if (last.kind == MarkupRunKind::kText && last.font == font) {
                last.text += text;
                return;
            }
        }
        MarkupRun run;
        run.text = std::string(text);
        run.font = std::move(font);
        paragraph.runs.push_back(std::move(run));
    }

    // A view: the caller's text must outlive the parser, and Attribute values point into it.
    std::string_view text_;
    size_t pos_ = 0;
    std::string error_;
    ParsedMarkup markup_;

    std::vector<MarkupFont> fonts_;  // open FONTs, innermost last
    // Parallel to fonts_; both are pushed and popped together.
    std::vector<size_t> font_at_;
    bool textformat_open_ = false;
    size_t textformat_at_ = 0;
    int32_t right_margin_ = 0;
    // p_open_ tracks only an explicit <p>, while paragraph_open_ is also true for an implicit
    // paragraph begun by CurrentParagraph.
    bool p_open_ = false;
    size_t p_at_ = 0;
    bool paragraph_open_ = false;  // markup_.paragraphs.back() takes content
};

}  // namespace

// Each call builds a fresh parser, so no state carries between calls.
MarkupParseResult ParseMarkup(std::string_view text) {
    return Parser(text).Run();
}

// Paragraphs are joined by '\n', line breaks become '\n' and images are dropped; paragraphs "a"
// and "b~n~c" give "a\nb\nc". No paragraphs give "".
std::string MarkupPlainText(const ParsedMarkup& markup) {
    std::string plain;
    bool first = true;
    for (const MarkupParagraph& paragraph : markup.paragraphs) {
        if (!first) {
            plain += '\n';
        }
        first = false;
        for (const MarkupRun& run : paragraph.runs) {
            if (run.kind == MarkupRunKind::kText) {
                plain += run.text;
            } else if (run.kind == MarkupRunKind::kLineBreak) {
                plain += '\n';
            }
        }
    }
    return plain;
}

// On a parse error the raw text, tags and all, is split instead. The result always has at least
// one line: "" gives one empty line, "x\ny" gives "x" and "y", and a trailing '\n' adds an empty
// last line.
std::vector<std::string> ShownLines(std::string_view text) {
    const MarkupParseResult parsed = ParseMarkup(text);
    const std::string plain = parsed.ok() ? MarkupPlainText(*parsed.markup) : std::string(text);
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = plain.find('\n'); end != std::string::npos;
         start = end + 1, end = plain.find('\n', start)) {
        lines.push_back(plain.substr(start, end - start));
    }
    lines.push_back(plain.substr(start));
    return lines;
}

}  // namespace sim
