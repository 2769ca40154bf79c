// Reading the game's text markup: the texts the script writes, texts made with
// the script's own builders, and malformed texts.
#include "capture/markup_parse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "render/markup.h"
#include "test_support.h"

namespace {

using sim::MarkupAlign;
using sim::MarkupFont;
using sim::MarkupParagraph;
using sim::MarkupRun;
using sim::MarkupRunKind;
using sim::ParsedMarkup;
using sim::ParseMarkup;

// The bytes that the reference &#x0200A; reads as, so a run holding only the hair space can be
// compared with the text the parser produces.
const char kHairSpaceUtf8[] = "\xE2\x80\x8A";

// Sets letter spacing 0.0 and kerning 1, the values every script-written FONT tag in these tests
// carries, so only face and size vary between the fonts compared.
MarkupFont Font(const char* face, int32_t size) {
    MarkupFont font;
    font.face = face;
    font.size = size;
    font.letter_spacing = 0.0;
    font.kerning = 1;
    return font;
}

// On a failed parse the test is marked failed with the error and the input, and an empty result
// comes back, so the caller's size checks fail instead of dereferencing an empty markup.
ParsedMarkup MustParse(const std::string& text) {
    sim::MarkupParseResult result = ParseMarkup(text);
    EXPECT_TRUE(result.ok()) << result.error << "\nin: " << text;
    return result.ok() ? *result.markup : ParsedMarkup{};
}

// A null font means the run must carry no font at all, as text outside any FONT tag does;
// otherwise the run's font must equal the given one field for field.
void ExpectText(const MarkupRun& run, const std::string& text, const MarkupFont* font) {
    EXPECT_EQ(run.kind, MarkupRunKind::kText);
    EXPECT_EQ(run.text, text);
    if (font == nullptr) {
        EXPECT_FALSE(run.font.has_value()) << "'" << text << "' should have no font";
    } else {
        // An ASSERT here ends only this helper, so the dereference below never runs without a
        // font, while the calling test goes on.
        ASSERT_TRUE(run.font.has_value()) << "'" << text << "' should have a font";
        EXPECT_EQ(*run.font, *font) << run.font->face << " " << run.font->size;
    }
}

// Fits the arrow images the script writes: square, from generic_textures, hspace 0 and vspace 5.
void ExpectImage(const MarkupRun& run, const char* texture, int32_t size) {
    EXPECT_EQ(run.kind, MarkupRunKind::kImage);
    EXPECT_EQ(run.image.dictionary, "generic_textures");
    EXPECT_EQ(run.image.texture, texture);
    EXPECT_EQ(run.image.width, size);
    EXPECT_EQ(run.image.height, size);
    EXPECT_EQ(run.image.hspace, 0);
    EXPECT_EQ(run.image.vspace, 5);
}

void ExpectParagraph(const MarkupParagraph& paragraph, bool from_p_tag, int32_t right_margin,
                     MarkupAlign align) {
    EXPECT_EQ(paragraph.from_p_tag, from_p_tag);
    EXPECT_EQ(paragraph.right_margin, right_margin);
    EXPECT_EQ(paragraph.align, align);
}

// ---------------------------------------------------------------------------
// Texts exactly as the script writes them at a client width of 1920.

TEST(MarkupParseTest, OverlayTexts) {
    const MarkupFont body = Font("$body", 21);

    // The FONT opens before the textformat and closes inside the p, so the tags overlap rather
    // than nest, and the text still reads as one run in the body font; both ~s~ codes leave
    // nothing behind.
    ParsedMarkup value = MustParse(
        "~s~<FONT FACE='$body' SIZE='21' letterSpacing='0.0' kerning='1'>~s~<textformat "
        "RIGHTMARGIN='76'><p align='right'>1234.5679</FONT></p></textformat>");
    ASSERT_EQ(value.paragraphs.size(), 1u);
    ExpectParagraph(value.paragraphs[0], true, 76, MarkupAlign::kRight);
    ASSERT_EQ(value.paragraphs[0].runs.size(), 1u);
    ExpectText(value.paragraphs[0].runs[0], "1234.5679", &body);

    // A textformat without RIGHTMARGIN reads as margin 0, and a p without align reads as left.
    ParsedMarkup label = MustParse(
        "~s~<FONT FACE='$body' SIZE='21' letterSpacing='0.0' kerning='1'>~s~<textformat><p>"
        "Position X:</FONT></p></textformat>");
    ASSERT_EQ(label.paragraphs.size(), 1u);
    ExpectParagraph(label.paragraphs[0], true, 0, MarkupAlign::kLeft);
    ASSERT_EQ(label.paragraphs[0].runs.size(), 1u);
    ExpectText(label.paragraphs[0].runs[0], "Position X:", &body);

    // The title has no paragraph tag: its text stands in a paragraph of its own.
    const MarkupFont title1 = Font("$title1", 21);
    ParsedMarkup title = MustParse(
        "~s~<FONT FACE='$title1' SIZE='21' letterSpacing='0.0' kerning='1'>Duzezav "
        "Camera</FONT>");
    ASSERT_EQ(title.paragraphs.size(), 1u);
    ExpectParagraph(title.paragraphs[0], false, 0, MarkupAlign::kLeft);
    ASSERT_EQ(title.paragraphs[0].runs.size(), 1u);
    ExpectText(title.paragraphs[0].runs[0], "Duzezav Camera", &title1);
}

TEST(MarkupParseTest, MenuTexts) {
    const MarkupFont body = Font("$body", 21);

    ParsedMarkup label = MustParse(
        "~s~<textformat><p>~s~<FONT FACE='$body' SIZE='21' letterSpacing='0.0' "
        "kerning='1'>Adjust Speed</FONT></p></textformat>");
    ASSERT_EQ(label.paragraphs.size(), 1u);
    ExpectParagraph(label.paragraphs[0], true, 0, MarkupAlign::kLeft);
    ASSERT_EQ(label.paragraphs[0].runs.size(), 1u);
    ExpectText(label.paragraphs[0].runs[0], "Adjust Speed", &body);

    // A selected value with both arrows: the hair space and the right arrow
    // come after the FONT is closed.
    ParsedMarkup arrows = MustParse(
        "~s~<textformat RIGHTMARGIN='1440'><p align='right'>~s~<FONT FACE='$body' SIZE='21' "
        "letterSpacing='0.0' kerning='1'><img src='img://generic_textures/selection_arrow_left' "
        "width= '11' height='11' hspace='0' vspace='5' />2.50</FONT>&#x0200A;<img "
        "src='img://generic_textures/selection_arrow_right' width= '11' height='11' hspace='0' "
        "vspace='5' /></p></textformat>");
    // Arrows: one paragraph whose right margin is 1440 and which is aligned right.
    ASSERT_EQ(arrows.paragraphs.size(), 1u);
    ExpectParagraph(arrows.paragraphs[0], true, 1440, MarkupAlign::kRight);
    const std::vector<MarkupRun>& runs = arrows.paragraphs[0].runs;
    // The left arrow lies inside the FONT and so carries the body font as an image run; the hair
    // space and the right arrow follow the close and carry none, which makes four runs in all.
    ASSERT_EQ(runs.size(), 4u);
    ExpectImage(runs[0], "selection_arrow_left", 11);
    ASSERT_TRUE(runs[0].font.has_value());
    EXPECT_EQ(*runs[0].font, body);
    ExpectText(runs[1], "2.50", &body);
    ExpectText(runs[2], kHairSpaceUtf8, nullptr);
    ExpectImage(runs[3], "selection_arrow_right", 11);
    EXPECT_FALSE(runs[3].font.has_value());

    // A toggle without arrows still ends with the hair space as a run of its own, split from "Off"
    // because the font changes at the close.
    ParsedMarkup toggle = MustParse(
        "~s~<textformat RIGHTMARGIN='1440'><p align='right'>~s~<FONT FACE='$body' SIZE='21' "
        "letterSpacing='0.0' kerning='1'>Off</FONT>&#x0200A;</p></textformat>");
    ASSERT_EQ(toggle.paragraphs.size(), 1u);
    ASSERT_EQ(toggle.paragraphs[0].runs.size(), 2u);
    ExpectText(toggle.paragraphs[0].runs[0], "Off", &body);
    ExpectText(toggle.paragraphs[0].runs[1], kHairSpaceUtf8, nullptr);

    // An Info option without text: an empty paragraph that still counts.
    ParsedMarkup empty_info = MustParse(
        "~s~<textformat RIGHTMARGIN='1440'><p align='right'>~s~<FONT FACE='$body' SIZE='21' "
        "letterSpacing='0.0' kerning='1'></FONT></p></textformat>");
    ASSERT_EQ(empty_info.paragraphs.size(), 1u);
    ExpectParagraph(empty_info.paragraphs[0], true, 1440, MarkupAlign::kRight);
    // A FONT that opens and closes with nothing between leaves no run, but the paragraph itself is
    // kept.
    EXPECT_TRUE(empty_info.paragraphs[0].runs.empty());

    // The menu title uses a larger size than the overlay title (27 against 21), so the size is
    // read from the tag and not from the face.
    const MarkupFont title1 = Font("$title1", 27);
    ParsedMarkup title = MustParse(
        "~s~<FONT FACE='$title1' SIZE='27' letterSpacing='0.0' kerning='1'>ADJUST SPEED</FONT>");
    ASSERT_EQ(title.paragraphs.size(), 1u);
    ExpectParagraph(title.paragraphs[0], false, 0, MarkupAlign::kLeft);
    ASSERT_EQ(title.paragraphs[0].runs.size(), 1u);
    ExpectText(title.paragraphs[0].runs[0], "ADJUST SPEED", &title1);

    const MarkupFont body2 = Font("$body2", 18);
    // The counter's smaller font reads the same way, and the spaces around "of" stay inside the
    // single run.
    ParsedMarkup counter = MustParse(
        "~s~<textformat RIGHTMARGIN='1440'><p align='right'>~s~<FONT FACE='$body2' SIZE='18' "
        "letterSpacing='0.0' kerning='1'>1 of 14</FONT></p></textformat>");
    ASSERT_EQ(counter.paragraphs.size(), 1u);
    ASSERT_EQ(counter.paragraphs[0].runs.size(), 1u);
    ExpectText(counter.paragraphs[0].runs[0], "1 of 14", &body2);
}

// Text without tags: each case must parse, give the expected plain text and leave every paragraph
// as a left-aligned one with margin 0 that comes from no p tag, with no run carrying a font.
TEST(MarkupParseTest, PlainTexts) {
    struct Case {
        const char* text;
        const char* plain;
    };
    // References are decoded once, so "&amp;amp;" leaves "&amp;". Numeric ones take decimal, x or
    // X hex and come out as UTF-8. A reference stays literal when its name is unknown, it has no
    // ';', it has no digits or bad ones, or its value is 0, a surrogate, above 0x10FFFF or too
    // long to hold.
    const Case cases[] = {
        {"Hud: On", "Hud: On"},
        {"Settings Saved to ini.", "Settings Saved to ini."},
        {"Quorvel v0.9.8 ~n~by \"Velsbrook\"", "Quorvel v0.9.8 \nby \"Velsbrook\""},
        // '<', '~' and '&' that start no markup are text.
        {"a < b > c", "a < b > c"},
        {"5 ~ 6~", "5 ~ 6~"},
        {"~~", "~~"},
        {"R & D", "R & D"},
        {"<1", "<1"},
        // References.
        {"&lt;p&gt; &amp; &quot;q&quot; &apos;", "<p> & \"q\" '"},
        {"&#65;&#x42;&#X43;", "ABC"},
        {"&#xE9;&#x20AC;&#x1F600;", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"&amp;amp; &&lt;", "&amp; &<"},
        // An '&' that begins no reference the game knows shows as it stands.
        {"AT&T rocks", "AT&T rocks"},
        {"x &amp", "x &amp"},
        {"&;", "&;"},
        {"&nbsp;", "&nbsp;"},
        {"a&#x;", "a&#x;"},
        {"&#xZZ;", "&#xZZ;"},
        {"&#12a;", "&#12a;"},
        {"&#0;", "&#0;"},
        {"&#xD800;", "&#xD800;"},
        {"&#x110000;", "&#x110000;"},
        {"&#x100000000;", "&#x100000000;"},
        {"&#65", "&#65"},
        // Bytes beyond ASCII pass through.
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"", ""},
    };
    for (const Case& c : cases) {
        sim::MarkupParseResult result = ParseMarkup(c.text);
        ASSERT_TRUE(result.ok()) << c.text << ": " << result.error;
        EXPECT_EQ(sim::MarkupPlainText(*result.markup), c.plain) << c.text;
        // Plain text alone cannot tell paragraph kinds apart, so each paragraph and run is checked
        // as well.
        for (const MarkupParagraph& paragraph : result.markup->paragraphs) {
            ExpectParagraph(paragraph, false, 0, MarkupAlign::kLeft);
            for (const MarkupRun& run : paragraph.runs) {
                EXPECT_FALSE(run.font.has_value()) << c.text;
            }
        }
    }
}

TEST(MarkupParseTest, StructureOfRunsAndParagraphs) {
    // A line break is a run of its own; text around it stays in two runs.
    ParsedMarkup notice = MustParse("Quorvel v0.9.8 ~n~by \"Velsbrook\"");
    // The ~n~ code gives a run of kind kLineBreak between the two text runs, and the plain text
    // shows it as "\n".
    ASSERT_EQ(notice.paragraphs.size(), 1u);
    ASSERT_EQ(notice.paragraphs[0].runs.size(), 3u);
    ExpectText(notice.paragraphs[0].runs[0], "Quorvel v0.9.8 ", nullptr);
    EXPECT_EQ(notice.paragraphs[0].runs[1].kind, MarkupRunKind::kLineBreak);
    ExpectText(notice.paragraphs[0].runs[2], "by \"Velsbrook\"", nullptr);

    // ~s~ draws nothing and does not split a run; a change of font does.
    const MarkupFont a = Font("a", 10);
    const MarkupFont b = Font("b", 12);
    // Traced: "x" and "y" join across ~s~ with no font; "1" and "2" join in font a; "3" is in b;
    // after the inner close "4" is back in a; after the outer close "5" has none. That makes five
    // runs.
    ParsedMarkup fonts = MustParse(
        "x~s~y<FONT FACE='a' SIZE='10' letterSpacing='0.0' kerning='1'>1~s~2"
        "<FONT FACE='b' SIZE='12' letterSpacing='0.0' kerning='1'>3</FONT>4</FONT>5");
    ASSERT_EQ(fonts.paragraphs.size(), 1u);
    const std::vector<MarkupRun>& runs = fonts.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 5u);
    ExpectText(runs[0], "xy", nullptr);
    ExpectText(runs[1], "12", &a);
    ExpectText(runs[2], "3", &b);
    ExpectText(runs[3], "4", &a);
    ExpectText(runs[4], "5", nullptr);

    // Text before, between and after paragraphs stands in paragraphs of its
    // own; inside a textformat such text takes its margin.
    ParsedMarkup mixed = MustParse(
        "head<textformat RIGHTMARGIN='30'>pre<p align='center'>mid</p>post</textformat>tail"
        "<p>last</p>");
    // Traced: "head" has margin 0; "pre" lies inside the textformat so takes margin 30 but comes
    // from no p; "mid" is the centered p; "post" has margin 30; "tail" is back to 0; "last" is the
    // final p. The plain text joins paragraphs with "\n".
    ASSERT_EQ(mixed.paragraphs.size(), 6u);
    ExpectParagraph(mixed.paragraphs[0], false, 0, MarkupAlign::kLeft);
    ExpectParagraph(mixed.paragraphs[1], false, 30, MarkupAlign::kLeft);
    ExpectParagraph(mixed.paragraphs[2], true, 30, MarkupAlign::kCenter);
    ExpectParagraph(mixed.paragraphs[3], false, 30, MarkupAlign::kLeft);
    ExpectParagraph(mixed.paragraphs[4], false, 0, MarkupAlign::kLeft);
    ExpectParagraph(mixed.paragraphs[5], true, 0, MarkupAlign::kLeft);
    EXPECT_EQ(sim::MarkupPlainText(mixed), "head\npre\nmid\npost\ntail\nlast");

    // Names without regard to case, either quote, blanks around '=', '>' to
    // end an image, optional attributes left out.
    ParsedMarkup loose = MustParse(
        "<font face=\"f\" size = \"7\" LETTERSPACING='-1.5' Kerning='0'>t</font>"
        "<P ALIGN='Right'><IMG SRC='img://d/t' WIDTH='3' HEIGHT='4'></P>");
    // Mixed case in names, double quotes, blanks around '=' and a closing /P that matches P all
    // parse. The IMG ends with '>' alone and takes no closing tag.
    ASSERT_EQ(loose.paragraphs.size(), 2u);
    ASSERT_EQ(loose.paragraphs[0].runs.size(), 1u);
    ASSERT_TRUE(loose.paragraphs[0].runs[0].font.has_value());
    const MarkupFont& f = *loose.paragraphs[0].runs[0].font;
    EXPECT_EQ(f.face, "f");
    EXPECT_EQ(f.size, 7);
    // A negative decimal is accepted for letter spacing, while the same form in SIZE is rejected
    // below.
    EXPECT_EQ(f.letter_spacing, -1.5);
    EXPECT_EQ(f.kerning, 0);
    EXPECT_EQ(loose.paragraphs[1].align, MarkupAlign::kRight);
    ASSERT_EQ(loose.paragraphs[1].runs.size(), 1u);
    const MarkupRun& image = loose.paragraphs[1].runs[0];
    EXPECT_EQ(image.kind, MarkupRunKind::kImage);
    EXPECT_EQ(image.image.dictionary, "d");
    EXPECT_EQ(image.image.texture, "t");
    EXPECT_EQ(image.image.width, 3);
    EXPECT_EQ(image.image.height, 4);
    // hspace and vspace left out read as 0, unlike the 5 the script writes.
    EXPECT_EQ(image.image.hspace, 0);
    EXPECT_EQ(image.image.vspace, 0);
}

// ---------------------------------------------------------------------------
// Texts put together with the script's builders read back as built.

TEST(MarkupParseTest, ReadsWhatTheBuildersWrite) {
    // Each width is set for this pass by the scoped object, and MarkupPixels works under the same
    // width, so the expected sizes follow the width instead of being fixed. A width of 0 checks
    // that values which come to 0 pixels still parse.
    for (int32_t width : {1920, 1366, 2560, 0}) {
        test::ClientWidth scoped(width);
        SCOPED_TRACE("client width " + std::to_string(width));

        // A menu value with arrows.
        MarkupText value{};
        // The tag from this call opens a textformat and a p, since the paragraph comes out from a
        // p tag. Only kParagraphClose ends it below, and a textformat left open would be rejected,
        // so that one close must end both.
        AppendTextFormatTag(value, 75.0f, "right");
        AppendFontTag(value, "$body", 1.1f);
        AppendImageTag(value, "generic_textures", "selection_arrow_left", 0.6f);
        // Two decimals for -3.25 give the text "-3.25"; below, one decimal for 50.0 gives "50.0".
        AppendFixed(value, -3.25f, 2);
        AppendText(value, kFontClose);
        AppendText(value, kHairSpace);
        AppendImageTag(value, "generic_textures", "selection_arrow_right", 0.6f);
        AppendText(value, kParagraphClose);

        // The builder's view is copied into a string because the parser reads it as ordinary text,
        // the same way it reads script output.
        ParsedMarkup parsed = MustParse(std::string(MarkupView(value)));
        ASSERT_EQ(parsed.paragraphs.size(), 1u);
        ExpectParagraph(parsed.paragraphs[0], true, MarkupPixels(75.0f), MarkupAlign::kRight);
        const MarkupFont body = Font("$body", MarkupPixels(1.1f));
        const std::vector<MarkupRun>& runs = parsed.paragraphs[0].runs;
        ASSERT_EQ(runs.size(), 4u);
        // The image size is the pixel value of 0.6 at this width, applied to both width and
        // height, as ExpectImage checks.
        ExpectImage(runs[0], "selection_arrow_left", MarkupPixels(0.6f));
        ExpectText(runs[1], "-3.25", &body);
        ExpectText(runs[2], kHairSpaceUtf8, nullptr);
        ExpectImage(runs[3], "selection_arrow_right", MarkupPixels(0.6f));

        // An overlay row: the FONT opens before the paragraph and closes inside it.
        MarkupText row{};
        AppendFontTag(row, "$body", 1.1f);
        AppendTextFormatTag(row, 4.0f, "right");
        AppendFixed(row, 50.0f, 1);
        AppendText(row, kFontClose);
        AppendText(row, kParagraphClose);
        // The FONT is written before the paragraph here, the overlapping order that the overlay
        // texts above use.
        parsed = MustParse(std::string(MarkupView(row)));
        ASSERT_EQ(parsed.paragraphs.size(), 1u);
        // A margin that is 0 in pixels is still written, and reads as 0.
        ExpectParagraph(parsed.paragraphs[0], true, MarkupPixels(4.0f), MarkupAlign::kRight);
        ASSERT_EQ(parsed.paragraphs[0].runs.size(), 1u);
        ExpectText(parsed.paragraphs[0].runs[0], "50.0", &body);

        // A label: the empty paragraph tag first.
        MarkupText label{};
        // An empty alignment gives a p that reads as left-aligned, and a margin of 0.0 reads as 0
        // at every width.
        AppendTextFormatTag(label, 0.0f, "");
        AppendFontTag(label, "$body", 1.1f);
        AppendText(label, "Player Move With Camera");
        AppendText(label, kFontClose);
        AppendText(label, kParagraphClose);
        parsed = MustParse(std::string(MarkupView(label)));
        ASSERT_EQ(parsed.paragraphs.size(), 1u);
        ExpectParagraph(parsed.paragraphs[0], true, 0, MarkupAlign::kLeft);
        ASSERT_EQ(parsed.paragraphs[0].runs.size(), 1u);
        ExpectText(parsed.paragraphs[0].runs[0], "Player Move With Camera", &body);

        // The counter.
        MarkupText counter{};
        AppendTextFormatTag(counter, 75.0f, "right");
        AppendFontTag(counter, "$body2", 0.95f);
        // Decimal and plain text under one font stay one run, so the counter reads back whole as
        // "3 of 20".
        AppendDecimal(counter, 3);
        AppendText(counter, " of ");
        AppendDecimal(counter, 20);
        AppendText(counter, kFontClose);
        AppendText(counter, kParagraphClose);
        parsed = MustParse(std::string(MarkupView(counter)));
        ASSERT_EQ(parsed.paragraphs.size(), 1u);
        const MarkupFont body2 = Font("$body2", MarkupPixels(0.95f));
        ASSERT_EQ(parsed.paragraphs[0].runs.size(), 1u);
        ExpectText(parsed.paragraphs[0].runs[0], "3 of 20", &body2);
    }
}

// ---------------------------------------------------------------------------
// Malformed texts: rejected, with the byte where the fault is.

TEST(MarkupParseTest, RejectsMalformedMarkup) {
    // Each case gives the byte offset that must open the error and a fragment the message must
    // contain, so the wording can change while the position and the kind of fault stay pinned.
    struct Case {
        const char* text;
        // Traced offsets: tags left unclosed point at their opening '<', such as the outer FONT at
        // 0 when only the inner one is closed. Attribute faults point at the attribute name, such
        // as COLOR at 24. Value faults point at the first byte inside the quotes, such as SIZE's
        // value at 25.
        size_t byte;
        const char* says;
    };
    // The nested-p case points at the inner <p> at byte 4 and names the outer one's byte 0 in the
    // text, so both positions are checked.
    const Case cases[] = {
        // Unbalanced tags.
        {"</FONT>", 0, "</FONT> with no open <FONT>"},
        {"ab</p></textformat>", 2, "</p> with no open <p>"},
        {"<p>x</p></textformat>", 8, "</textformat> with no open <textformat>"},
        {"<p>a</p></p>", 8, "</p> with no open <p>"},
        {"<textformat><p>x</textformat></p>", 16, "before the </p>"},
        {"<FONT FACE='a' SIZE='1'>x", 0, "<FONT> is never closed"},
        {"<FONT FACE='a' SIZE='1'><FONT FACE='b' SIZE='2'>x</FONT>", 0, "<FONT> is never closed"},
        {"x<p>y", 1, "<p> is never closed"},
        {"<textformat>x", 0, "<textformat> is never closed"},
        {"<p>a<p>b</p></p>", 4, "<p> inside the <p> opened at byte 0"},
        {"<textformat><textformat>", 12, "inside the <textformat> opened at byte 0"},
        {"<p><textformat></textformat></p>", 3, "<textformat> inside the <p>"},
        // Unknown tags and codes.
        {"<b>bold</b>", 0, "unknown tag <b>"},
        {"a<br/>b", 1, "unknown tag <br>"},
        {"<img src='img://a/b' width='1' height='1'></img>", 42, "unknown tag </img>"},
        {"</ p>", 0, "tag without a name"},
        {"~s~x~r~", 4, "unknown text code ~r~"},
        {"~COLOR_RED~", 0, "unknown text code"},
        {"ab~s<FONT FACE='a' SIZE='1'></FONT>", 2, "has no closing '~'"},
        {"~n", 0, "has no closing '~'"},
        // Tag syntax.
        {"<FONT FACE='a' SIZE='1'", 0, "never ended with '>'"},
        {"<p", 0, "never ended"},
        {"<FONT FACE='a'SIZE='1'>", 14, "no blank before an attribute"},
        {"<FONT FACE>", 10, "has no '=' and value"},
        {"<FONT FACE=a SIZE='1'>", 11, "is not quoted"},
        {"<FONT FACE='a SIZE='1'>", 20, "unexpected character '1'"},
        {"<FONT FACE='a' SIZE='1>x</FONT>", 20, "has no closing quote"},
        {"<FONT FACE='a' FACE='b' SIZE='1'>", 15, "FACE given twice"},
        {"<FONT FACE='a' SIZE='1' />", 0, "cannot close itself"},
        {"<p/>", 0, "cannot close itself"},
        {"</p align='right'>", 4, "has more than its name"},
        {"<p></p/>", 6, "'/>' ends the closing tag"},
        // Attributes.
        {"<FONT SIZE='1'>", 0, "has no face attribute"},
        {"<FONT FACE='a'>", 0, "has no size attribute"},
        {"<FONT FACE='' SIZE='1'>", 12, "empty FACE"},
        {"<FONT FACE='a' SIZE='1' COLOR='#fff'>", 24, "unknown attribute COLOR"},
        {"<textformat LEFTMARGIN='7'>", 12, "unknown attribute LEFTMARGIN"},
        {"<p align='middle'>", 10, "unknown alignment 'middle'"},
        {"<img width='1' height='1' />", 0, "has no src attribute"},
        {"<img src='img://a/b' height='1' />", 0, "has no width attribute"},
        {"<img src='generic_textures/x' width='1' height='1' />", 10, "is not img://"},
        {"<img src='img://generic_textures' width='1' height='1' />", 10, "is not img://"},
        {"<img src='img:///x' width='1' height='1' />", 10, "is not img://"},
        {"<img src='img://a/' width='1' height='1' />", 10, "is not img://"},
        {"<img src='img://a/b/c' width='1' height='1' />", 10, "is not img://"},
        // Numbers.
        {"<FONT FACE='$body' SIZE='2x1'>", 25, "bad number '2x1' for size"},
        {"<FONT FACE='$body' SIZE=''>", 25, "bad number '' for size"},
        {"<FONT FACE='$body' SIZE='-3'>", 25, "bad number '-3'"},
        {"<FONT FACE='$body' SIZE=' 3'>", 25, "bad number ' 3'"},
        {"<FONT FACE='$body' SIZE='99999999999'>", 25, "bad number '99999999999'"},
        {"<FONT FACE='a' SIZE='1' letterSpacing='0.'>", 39, "bad number '0.' for letterspacing"},
        {"<FONT FACE='a' SIZE='1' letterSpacing='.5'>", 39, "bad number '.5'"},
        {"<FONT FACE='a' SIZE='1' kerning='yes'>", 33, "bad number 'yes' for kerning"},
        {"<textformat RIGHTMARGIN='7.5'>", 25, "bad number '7.5' for rightmargin"},
        {"<img src='img://a/b' width= '11' height='1.0' />", 41, "bad number '1.0' for height"},
        {"<img src='img://a/b' width='1' height='1' vspace='x' />", 50, "for vspace"},
    };
    // An ASSERT on the result stops the loop at the first input that parses, since the error text
    // is not checked for such an input.
    for (const Case& c : cases) {
        sim::MarkupParseResult result = ParseMarkup(c.text);
        ASSERT_FALSE(result.ok()) << c.text;
        // The error must begin with exactly "byte N: "; a match of the number elsewhere in the
        // message would not pass.
        const std::string where = "byte " + std::to_string(c.byte) + ": ";
        EXPECT_EQ(result.error.compare(0, where.size(), where), 0)
            << c.text << "\nerror: " << result.error << "\nexpected it at byte " << c.byte;
        EXPECT_NE(result.error.find(c.says), std::string::npos)
            << c.text << "\nerror: " << result.error << "\nexpected it to say: " << c.says;
    }
}

}  // namespace
