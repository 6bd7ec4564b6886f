/*
 * Checks that a text over a byte limit is cut before drawing and that the cut is logged. A text
 * within the limit comes back unchanged and logs nothing.
 */
#include "app/render/TextLimit.hpp"

#include "host/core/Log.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using app::TextLimit;

TEST(TextLimitTest, LongTextsAreCutAtACharacterBoundaryWithAnEllipsis) {
    struct Case {
        const char* name;
        std::string text;
        std::string drawn;
    };
    const std::string limit(TextLimit::kMaxBytes, 'a');
    // "é" is two bytes: one that would be split by the limit goes whole to the cut part.
    const std::string split = std::string(TextLimit::kMaxBytes - 1, 'a') + "\xC3\xA9" + "tail";
    // The dots come on top of the limit: 2048 kept bytes give 2051 drawn, and the split character
    // leaves 2047 and gives 2050.
    const Case cases[] = {
        {"short", "PAUSE", "PAUSE"},
        {"exactly the limit", limit, limit},
        {"one byte more", limit + "b", limit + "..."},
        {"a character across the limit", split, std::string(TextLimit::kMaxBytes - 1, 'a') + "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::Log log;
        log.Capture();
        TextLimit limiter;
        EXPECT_EQ(limiter.Apply(c.text, log), c.drawn);
        EXPECT_EQ(log.Lines().size(), c.text == c.drawn ? 0u : 1u);
    }
}

TEST(TextLimitTest, EachCutTextIsLoggedOnce) {
    host::Log log;
    log.Capture();
    TextLimit limiter;
    const std::string first(5000, 'x'), second(6000, 'y');
    // Alternating the texts matters: a limiter remembering only the last one would log six lines,
    // not two.
    for (int frame = 0; frame < 3; ++frame) {
        limiter.Apply(first, log);
        limiter.Apply(second, log);
    }
    ASSERT_EQ(log.Lines().size(), 2u);
    // The message quotes just the first 40 bytes of the text.
    EXPECT_EQ(log.Lines()[0], "Text: a text of 5000 bytes is drawn cut to its first 2048 (\"" + std::string(40, 'x') +
                                  "...\")");
}

}  // namespace
