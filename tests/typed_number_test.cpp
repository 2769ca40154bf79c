// Numbers typed on the game's keyboard are read exactly as a formatted stream
// extraction in the classic locale reads them: the same success and the same
// value for every text, checked against the stream itself.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "menu/menu_internal.h"

namespace {

template <class T>
bool StreamRead(const std::string& text, T& value) {
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    stream >> value;
    return !stream.fail();
}

// Same bits for floats, so -0 and 0 differ.
bool SameValue(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool SameValue(int32_t a, int32_t b) {
    return a == b;
}

template <class T, class Read>
void ExpectAsStream(const std::string& text, Read read) {
    T expected = T(7);
    T got = T(7);
    const bool stream_ok = StreamRead(text, expected);
    const bool ok = read(text.c_str(), got);
    EXPECT_EQ(ok, stream_ok) << "'" << text << "'";
    if (ok && stream_ok) {
        EXPECT_TRUE(SameValue(got, expected)) << "'" << text << "'";
    }
    if (!ok) {
        EXPECT_TRUE(SameValue(got, T(7))) << "'" << text << "' changed the value";
    }
}

// Texts at the edges of what the extraction takes.
const std::vector<std::string> kEdgeTexts = {
    "",
    " ",
    "25",
    "  25",
    "\t\n\v\f\r7",
    "+5",
    "-5",
    "-",
    "+",
    "- 5",
    "25abc",
    "abc",
    "0",
    "-0",
    "007",
    "0x1A",
    "-0x5",
    "0X",
    "00x1",
    "2147483647",
    "2147483648",
    "-2147483648",
    "-2147483649",
    "99999999999999999999",
    "1.5",
    ".5",
    "5.",
    ".",
    "-.5",
    "+.e5",
    "1.5.3",
    "1e5",
    "1E+5",
    "1e-5",
    "1e",
    "1e+",
    "1ex",
    "1e5e3",
    "e5",
    ".e5",
    "0.x1",
    "0.0x1",
    "1x1",
    "3.4028235e38",
    "3.5e38",
    "1e39",
    "-1e39",
    "1e-50",
    "1e-40",
    "inf",
    "nan",
    "infinity",
    "12,5",
    "1 2",
    "100.001",
    "0.1",
    "-100",
    "1e0001",
    "000.000",
    "0e",
    "0e0",
    "4.2f",
};

TEST(TypedNumber, ReadsEveryEdgeAsTheStreamDoes) {
    for (const std::string& text : kEdgeTexts) {
        SCOPED_TRACE(text);
        ExpectAsStream<int32_t>(text, ReadTypedInt);
        ExpectAsStream<float>(text, ReadTypedFloat);
    }
}

// Every text of up to four characters from the characters that matter.
TEST(TypedNumber, ReadsEveryShortTextAsTheStreamDoes) {
    const std::string alphabet = " +-.0159eExX";
    std::vector<std::string> texts = {""};
    for (size_t length = 1; length <= 4; ++length) {
        std::vector<std::string> longer;
        for (const std::string& text : texts) {
            if (text.size() != length - 1) continue;
            for (char c : alphabet) longer.push_back(text + c);
        }
        texts.insert(texts.end(), longer.begin(), longer.end());
    }
    for (const std::string& text : texts) {
        ExpectAsStream<int32_t>(text, ReadTypedInt);
        ExpectAsStream<float>(text, ReadTypedFloat);
    }
}

}  // namespace
