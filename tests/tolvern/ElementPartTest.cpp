/*
 * Checks that an Element makes an optional part when it is first written through non-const access,
 * that const reads leave absent parts absent, that copies are independent, and that RareText acts
 * like the string it holds.
 */
#include "conversion/Element.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(ElementPart, ReadingThroughAConstElementMakesNoPart) {
    Element line;
    line.kind = LINE;
    line.line->src_block = "A";
    // The const reference matters: -> on the non-const element makes a missing part, as the write
    // to line.line above does.
    const Element& seen = line;
    EXPECT_EQ(seen.block->name, "");
    EXPECT_EQ(seen.block->ports[IN_PORTS], 0);
    EXPECT_EQ(seen.annotation->text, "");
    EXPECT_FALSE(line.block.present());
    EXPECT_FALSE(line.annotation.present());
    EXPECT_TRUE(line.line.present());
}

TEST(ElementPart, CopiesAreDeepAndMovesCarryThePart) {
    Element original;
    original.kind = BLOCK;
    original.block->name = "Gain";
    Element copy = original;
    copy.block->name = "Gain#2";
    EXPECT_EQ(original.block->name, "Gain");
    EXPECT_EQ(copy.block->name, "Gain#2");

    Element moved = std::move(copy);
    EXPECT_EQ(moved.block->name, "Gain#2");

    Element empty;
    copy = empty;
    EXPECT_FALSE(copy.block.present());
    // Without std::as_const this read would itself make the block part.
    EXPECT_EQ(std::as_const(copy).block->name, "");
}

TEST(RareText, ReadsAndComparesLikeTheTextItHolds) {
    RareText text;
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(text.str(), "");
    text = "a+b";
    EXPECT_EQ(text, "a+b");
    EXPECT_EQ(text.size(), 3u);
    EXPECT_EQ(text.find('+'), 1u);
    EXPECT_TRUE(text.ends_with("+b"));
    text += "/c";
    EXPECT_EQ(text, std::string("a+b/c"));
    EXPECT_EQ("{" + text + "}", "{a+b/c}");
    // Taken before text is emptied, so the copy must still hold "a+b/c" afterwards.
    RareText copy = text;
    text = "";
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(copy, "a+b/c");
}

} // namespace
