// The markup builders and number formatting, byte for byte.
#include "render/markup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "test_support.h"

namespace {

// Each case converts a percent of the client width to whole pixels by dropping the fraction. For
// example, 1.45% of 1920 is 27.84, which gives 27, and -1.1% of 1920 is -21.12, which gives -21
// (toward zero, not down).
TEST(MarkupPixelsTest, TruncatesThePercentOfTheClientWidth) {
    struct Case {
        int32_t width;
        float percent;
        int32_t pixels;
    };
    const Case cases[] = {
        {1920, 1.45f, 27},
        {1920, 1.1f, 21},
        {1920, 0.95f, 18},
        {1920, 0.6f, 11},
        {1920, 75.0f, 1440},
        {1920, 4.0f, 76},
        {1920, 0.0f, 0},
        // 15.026 and 1024.5: the fraction is dropped, never rounded.
        {1366, 1.1f, 15},
        {1366, 0.6f, 8},
        {1366, 75.0f, 1024},
        {1366, 1.45f, 19},
        // Toward zero for negative sizes, not down.
        {1920, -1.1f, -21},
        // Before the first refresh every size is 0.
        {0, 1.1f, 0},
        {0, 75.0f, 0},
        {2560, 0.95f, 24},
        {3840, 1.45f, 55},
    };
    for (const Case& c : cases) {
        // A new test::ClientWidth is made in each pass, so MarkupPixels sees only this case's
        // width.
        test::ClientWidth width(c.width);
        EXPECT_EQ(MarkupPixels(c.percent), c.pixels)
            << c.percent << "% of " << c.width << " pixels";
    }
}

// SIZE is the pixel value of the size at the current width, so the same 1.1 gives 21 at 1920, 15
// at 1366 and 0 at width 0. The face is copied as given, and the "~s~" prefix, letterSpacing and
// kerning never change.
TEST(MarkupBuilderTest, FontTag) {
    struct Case {
        int32_t width;
        const char* face;
        float size;
        const char* expected;
    };
    const Case cases[] = {
        {1920, "$body", 1.1f, "~s~<FONT FACE='$body' SIZE='21' letterSpacing='0.0' kerning='1'>"},
        {1920, "$title1", 1.45f,
         "~s~<FONT FACE='$title1' SIZE='27' letterSpacing='0.0' kerning='1'>"},
        {1920, "$body2", 0.95f,
         "~s~<FONT FACE='$body2' SIZE='18' letterSpacing='0.0' kerning='1'>"},
        {1366, "$body", 1.1f, "~s~<FONT FACE='$body' SIZE='15' letterSpacing='0.0' kerning='1'>"},
        {0, "$body", 1.1f, "~s~<FONT FACE='$body' SIZE='0' letterSpacing='0.0' kerning='1'>"},
    };
    for (const Case& c : cases) {
        test::ClientWidth width(c.width);
        // Value-initialised, so each case starts from an empty text with length 0 and not
        // overflowed.
        MarkupText buffer{};
        AppendFontTag(buffer, c.face, c.size);
        EXPECT_EQ(MarkupView(buffer), c.expected) << "width " << c.width;
    }
}

// RIGHTMARGIN is written whenever the margin percent is non-zero, even when it truncates to 0
// pixels (0.01% of 1920 is 0.192). An empty align gives a bare <p>. -0.0f compares equal to 0, so
// it writes no attribute.
TEST(MarkupBuilderTest, TextFormatTag) {
    struct Case {
        int32_t width;
        float right_margin;
        const char* align;
        const char* expected;
    };
    const Case cases[] = {
        {1920, 0.0f, "", "~s~<textformat><p>"},
        {1920, 75.0f, "right", "~s~<textformat RIGHTMARGIN='1440'><p align='right'>"},
        {1920, 4.0f, "right", "~s~<textformat RIGHTMARGIN='76'><p align='right'>"},
        {1366, 75.0f, "right", "~s~<textformat RIGHTMARGIN='1024'><p align='right'>"},
        {1920, 0.0f, "right", "~s~<textformat><p align='right'>"},
        {1920, 75.0f, "", "~s~<textformat RIGHTMARGIN='1440'><p>"},
        // Not 0 but 0 in pixels: the attribute is still written.
        {1920, 0.01f, "", "~s~<textformat RIGHTMARGIN='0'><p>"},
        {0, 75.0f, "right", "~s~<textformat RIGHTMARGIN='0'><p align='right'>"},
        // Negative zero is zero: no attribute.
        {1920, -0.0f, "", "~s~<textformat><p>"},
    };
    for (const Case& c : cases) {
        test::ClientWidth width(c.width);
        MarkupText buffer{};
        AppendTextFormatTag(buffer, c.right_margin, c.align);
        EXPECT_EQ(MarkupView(buffer), c.expected)
            << "width " << c.width << ", margin " << c.right_margin << ", align '" << c.align
            << "'";
    }
}

TEST(MarkupBuilderTest, ImageTag) {
    struct Case {
        int32_t width;
        const char* texture;
        float size;
        const char* expected;
    };
    const Case cases[] = {
        {1920, "selection_arrow_left", 0.6f,
         "<img src='img://generic_textures/selection_arrow_left' width= '11' height='11' "
         "hspace='0' vspace='5' />"},
        {1366, "selection_arrow_right", 0.6f,
         "<img src='img://generic_textures/selection_arrow_right' width= '8' height='8' "
         "hspace='0' vspace='5' />"},
        {0, "selection_arrow_left", 0.6f,
         "<img src='img://generic_textures/selection_arrow_left' width= '0' height='0' "
         "hspace='0' vspace='5' />"},
    };
    for (const Case& c : cases) {
        test::ClientWidth width(c.width);
        MarkupText buffer{};
        AppendImageTag(buffer, "generic_textures", c.texture, c.size);
        EXPECT_EQ(MarkupView(buffer), c.expected) << "width " << c.width;
    }
}

// The builders append to what the buffer holds; whole texts as the overlay and
// the menu put them together.
TEST(MarkupBuilderTest, BuildersAppendToTheBuffer) {
    // One width for the whole test, so all three texts are sized at 1920.
    test::ClientWidth width(1920);

    // A value row is a font tag, then a right-aligned textformat 4% from the right (76 pixels),
    // the number, then the font close and the paragraph close.
    MarkupText value_row{};
    AppendFontTag(value_row, "$body", 1.1f);
    AppendTextFormatTag(value_row, 4.0f, "right");
    // 1234.56789f with 4 decimals rounds to 1234.5679.
    AppendFixed(value_row, 1234.56789f, 4);
    AppendText(value_row, kFontClose);
    AppendText(value_row, kParagraphClose);
    EXPECT_EQ(MarkupView(value_row),
              "~s~<FONT FACE='$body' SIZE='21' letterSpacing='0.0' kerning='1'>"
              "~s~<textformat RIGHTMARGIN='76'><p align='right'>1234.5679</FONT></p></textformat>");

    // The label puts the textformat before the font. The builders write in call order and never
    // reorder tags.
    MarkupText label{};
    AppendTextFormatTag(label, 0.0f, "");
    AppendFontTag(label, "$body", 1.1f);
    AppendText(label, "Adjust Speed");
    AppendText(label, kFontClose);
    AppendText(label, kParagraphClose);
    EXPECT_EQ(MarkupView(label),
              "~s~<textformat><p>~s~<FONT FACE='$body' SIZE='21' letterSpacing='0.0' "
              "kerning='1'>Adjust Speed</FONT></p></textformat>");

    // The counter is two AppendDecimal calls around a literal, giving "1 of 14". Its margin is 75%
    // of 1920, which is 1440.
    MarkupText counter{};
    AppendTextFormatTag(counter, 75.0f, "right");
    AppendFontTag(counter, "$body2", 0.95f);
    AppendDecimal(counter, 1);
    AppendText(counter, " of ");
    AppendDecimal(counter, 14);
    AppendText(counter, kFontClose);
    AppendText(counter, kParagraphClose);
    EXPECT_EQ(MarkupView(counter),
              "~s~<textformat RIGHTMARGIN='1440'><p align='right'>~s~<FONT FACE='$body2' "
              "SIZE='18' letterSpacing='0.0' kerning='1'>1 of 14</FONT></p></textformat>");
}

TEST(NumberFormatTest, Fixed) {
    struct Case {
        float value;
        int32_t decimals;
        const char* expected;
    };
    const Case cases[] = {
        {1234.56789f, 4, "1234.5679"},
        {50.0f, 1, "50.0"},
        {-0.00001f, 4, "-0.0000"},
        {127.0f, 1, "127.0"},
        {11.5f, 1, "11.5"},
        {0.0f, 4, "0.0000"},
        {-0.0f, 1, "-0.0"},
        {-412.25f, 4, "-412.2500"},
        // No point with 0 decimals.
        {2.0f, 0, "2"},
        {-7.75f, 0, "-8"},
        // The float's exact binary value is rounded, ties to even.
        {2.5f, 0, "2"},
        {3.5f, 0, "4"},
        {0.125f, 2, "0.12"},
        {0.375f, 2, "0.38"},
        // Widened to double first: the float's own digits show.
        {0.1f, 10, "0.1000000015"},
        // A negative count of decimals means 6.
        {1.5f, -1, "1.500000"},
        // The longest values still fit.
        {std::numeric_limits<float>::max(), 0, "340282346638528859811704183484516925440"},
        {-std::numeric_limits<float>::max(), 2, "-340282346638528859811704183484516925440.00"},
        {std::numeric_limits<float>::denorm_min(), 50,
         "0.00000000000000000000000000000000000000000000140130"},
    };
    // "x=" is written first, so each case also checks that the number is appended after existing
    // text and does not replace it.
    for (const Case& c : cases) {
        MarkupText buffer{};
        AppendText(buffer, "x=");
        AppendFixed(buffer, c.value, c.decimals);
        EXPECT_EQ(MarkupView(buffer), std::string("x=") + c.expected)
            << c.value << " with " << c.decimals << " decimals";
    }
}

// INT32_MIN is included because its magnitude has no positive int32_t counterpart.
TEST(NumberFormatTest, Decimal) {
    struct Case {
        int32_t value;
        const char* expected;
    };
    const Case cases[] = {
        {0, "0"},
        {14, "14"},
        {-1, "-1"},
        {std::numeric_limits<int32_t>::max(), "2147483647"},
        {std::numeric_limits<int32_t>::min(), "-2147483648"},
    };
    for (const Case& c : cases) {
        MarkupText buffer{};
        AppendText(buffer, "n=");
        AppendDecimal(buffer, c.value);
        EXPECT_EQ(MarkupView(buffer), std::string("n=") + c.expected);
    }
}

// A text holds kMarkupCapacity - 1 bytes and its NUL. A piece that does not
// fit whole is dropped, marks the text, and nothing after it is added.
TEST(MarkupTextTest, KeepsWholePiecesOrMarksTheTextOverflowed) {
    // full is the most bytes a text holds before its NUL.
    const size_t full = static_cast<size_t>(kMarkupCapacity - 1);
    struct Case {
        size_t first;      // bytes of 'a' appended first
        const char* then;  // then this piece
        float fixed;       // then this number, with
        int32_t decimals;  // this many decimals (-2: no number)
        size_t length;     // the length kept
        bool overflowed;
    };
    // full-1 bytes plus "b" is exactly full, so it is kept. "bc" needs full+1, so it is dropped.
    // With full-3 bytes, "1.5" (3 bytes) fits but "12.5" (4 bytes) does not. 1.0 with
    // kMarkupCapacity-3 decimals is "1." plus that many zeros, which is exactly full.
    const Case cases[] = {
        {full - 1, "b", 0.0f, -2, full, false},
        {full - 1, "bc", 0.0f, -2, full - 1, true},
        {full, "", 0.0f, -2, full, false},
        // Nothing follows a dropped piece, not even one that would fit.
        {full - 1, "bc", 1.0f, 0, full - 1, true},
        {full - 3, "", 1.5f, 1, full, false},
        {full - 3, "", 12.5f, 1, full - 3, true},
        // A count of decimals no text has room for.
        {0, "", 1.0f, kMarkupCapacity, 0, true},
        {0, "", 1.0f, kMarkupCapacity - 3, full, false},
    };
    for (const Case& c : cases) {
        MarkupText text{};
        AppendText(text, std::string(c.first, 'a'));
        AppendText(text, c.then);
        // -2 marks "no number" because -1 is a real decimals value that means 6.
        if (c.decimals != -2) AppendFixed(text, c.fixed, c.decimals);
        const std::string where = std::to_string(c.first) + " bytes, '" + c.then + "', " +
                                  std::to_string(c.decimals) + " decimals";
        EXPECT_EQ(static_cast<size_t>(text.length), c.length) << where;
        EXPECT_EQ(text.overflowed, c.overflowed) << where;
        // After a dropped piece the NUL still sits at length, so the kept text stays a valid C
        // string.
        EXPECT_EQ(text.bytes[text.length], '\0') << where;
        // Checks that no NUL sits before length, so the bytes and the length agree.
        EXPECT_EQ(std::string(text.bytes).size(), c.length) << where;
    }
}

}  // namespace
