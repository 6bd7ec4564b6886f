/*
 * Checks that text is made printable by escaping control and malformed bytes, and that the UTF-8
 * check reports where the first bad sequence begins.
 */
#include "host/core/PrintableText.hpp"

#include <gtest/gtest.h>

namespace {

TEST(PrintableText, ControlAndBrokenBytesAreEscapedAndLongTextCut) {
    struct Case {
        std::string text;
        std::size_t max;
        std::string shown;
    };
    // The control-byte text is built with its length, 8, because it holds a zero byte that would
    // otherwise end it.
    const Case cases[] = {
        {"plain words", 60, "plain words"},
        {"caf\xC3\xA9 \xE2\x9C\x88", 60, "caf\xC3\xA9 \xE2\x9C\x88"},           // UTF-8 stays
        {std::string("a\0b\x1b[2J\x7f", 8), 60, "a\\x00b\\x1B[2J\\x7F"},       // control bytes
        {"\xC3(\xFF\xED\xA0\x80", 60, "\\xC3(\\xFF\\xED\\xA0\\x80"},           // broken, surrogate
        {"abcdefghij", 4, "abcd..."},
    };
    for (const Case& c : cases) EXPECT_EQ(host::PrintableText(c.text, c.max), c.shown);
}

TEST(PrintableText, Utf8CheckGivesTheFirstBadByte) {
    // Starts at 99, so the expected 2 must have been written by the check.
    std::size_t bad = 99;
    EXPECT_TRUE(host::IsUtf8("Term,\xC3\xA9", &bad));
    EXPECT_FALSE(host::IsUtf8("ok\xE2\x9C", &bad));  // cut short
    EXPECT_EQ(bad, 2u);
    EXPECT_FALSE(host::IsUtf8("\xC0\xAF", &bad));  // overlong
    EXPECT_EQ(bad, 0u);
}

}  // namespace
