// Decoding a text's bytes: well-formed UTF-8 gives its code points; what is malformed gives
// U+FFFD for each part that cannot be completed, and never a character it only resembles.
#include <gtest/gtest.h>

#include "text/utf8.h"

namespace {

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    struct Case { const char* bytes; std::u32string decoded; };
    const Case cases[] = {
        {"\xd8\xb5 85", U"\u0635 85"},
        {"\xf0\x9f\x87\xaa", U"\U0001F1EA"},
        {"\xc0\xaf", U"\uFFFD\uFFFD"},          // an overlong '/'
        {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"\xe2\x82", U"\uFFFD"},                // cut short at the end
        {"\xe2\x82x", U"\uFFFDx"},              // cut short before a character
        {"\xff", U"\uFFFD"},
    };
    for (const Case& c : cases) EXPECT_EQ(text::decodeUtf8(c.bytes), c.decoded) << c.bytes;
}

}  // namespace
