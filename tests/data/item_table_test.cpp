/*
 * Tests the item table helpers: the grid heading of an item, the caption, group and alignment of
 * each of the eight item types, and the definition of the record-number column.
 */
#include <gtest/gtest.h>

#include "data/ItemTable.h"

namespace talo {
namespace {

TEST(ItemTableTest, HeadingIsNumberParenthesisAndTrimmedName) {
  struct Case {
    int item;
    const char* name;
    const char* heading;
  };
  // A blank or all-space name leaves the bare number without a parenthesis. Other names are
  // trimmed at both ends but keep their inner spaces.
  for (const Case& c : {Case{12, "体重", "12)体重"}, Case{1, "  ID  ", "1)ID"}, Case{4, "", "4"},
                        Case{512, "   ", "512"}, Case{3, "a b", "3)a b"}}) {
    SCOPED_TRACE(c.heading);
    EXPECT_EQ(ItemHeading(c.item, c.name), c.heading);
  }
}

TEST(ItemTableTest, TypeGroupsCaptionsAndAlignment) {
  struct Case {
    int type;
    const char* caption;
    const char* infoName;
    bool range, coded, left;
  };
  // Types 1, 2, 7 and 8 take ranges and types 3 to 6 take codes. Only types 2 and 3 are
  // right-aligned. The info names of the coded types use full-width letters.
  const Case cases[] = {
      {1, "文字", "文字", true, false, true},        {2, "連続量", "連続量", true, false, false},
      {3, "SA規定", "ＳＡ規定", false, true, false}, {4, "SA自由", "ＳＡ自由", false, true, true},
      {5, "MA数値", "ＭＡ数値", false, true, true},  {6, "MA◯×", "ＭＡ◯×", false, true, true},
      {7, "日付", "日付", true, false, true},        {8, "時間", "時間", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(TypeCaption(c.type), c.caption);
    EXPECT_EQ(TypeInfoName(c.type), c.infoName);
    EXPECT_EQ(IsRangeType(c.type), c.range);
    EXPECT_EQ(IsCodedType(c.type), c.coded);
    EXPECT_EQ(IsLeftAligned(c.type), c.left);
  }
}

TEST(ItemTableTest, RecordNumberItem) {
  ItemDef no = RecordNumberItem();
  EXPECT_EQ(no.Name, "No.");
  EXPECT_EQ(no.Type, ItemType::Continuous);
  EXPECT_EQ(no.Width, 500);
  EXPECT_FALSE(no.Hidden);
  // Concatenating the six texts checks that all are empty in one comparison.
  EXPECT_EQ(no.Comment + no.Missing + no.NotAppl + no.MinValue() + no.MaxValue() + no.ClassWidth(), "");
}

}  // namespace
}  // namespace talo
