#include <gtest/gtest.h>

#include "platform/CellStore.h"

namespace talo {
namespace {

CellStore Grid(int rows, int cols) {
  CellStore g;
  g.SetRows(rows);
  g.SetCols(cols);
  return g;
}

TEST(CellStore, TextsByRowAndColumnIncludingHeadings) {
  CellStore g = Grid(3, 4);
  g.SetText(0, 0, "No.");
  g.SetText(1, 2, "体重");
  g.SetText(1, 0, "1");
  g.SetText(1, 3, "x");
  g.SetText(1, 2, "長い値です");
  EXPECT_EQ(g.Text(0, 0), "No.");
  EXPECT_EQ(g.Text(1, 2), "長い値です");
  EXPECT_EQ(g.Text(1, 3), "x");
  EXPECT_EQ(g.Text(1, 1), "");
  EXPECT_EQ(g.Text(9, 9), "");
  g.SetText(9, 9, "outside");  // ignored
  g.SetText(1, 3, "");
  EXPECT_EQ(g.Text(1, 3), "");
  EXPECT_EQ(g.Text(1, 2), "長い値です");
}

TEST(CellStore, CountsKeepExistingCells) {
  CellStore g = Grid(3, 3);
  g.SetText(2, 2, "a");
  g.SetText(1, 1, "b");
  g.SetCols(2);
  g.SetCols(3);
  EXPECT_EQ(g.Text(2, 2), "");
  EXPECT_EQ(g.Text(1, 1), "b");
  g.SetRows(2);
  g.SetRows(5);
  EXPECT_EQ(g.Text(1, 1), "b");
  EXPECT_EQ(g.Rows(), 5);
}

TEST(CellStore, InsertRemoveAndMove) {
  CellStore g = Grid(4, 3);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) g.SetText(r, c, std::to_string(r) + ":" + std::to_string(c));
  g.InsertRow(1);
  EXPECT_EQ(g.Rows(), 5);
  EXPECT_EQ(g.Text(1, 0), "");
  EXPECT_EQ(g.Text(2, 0), "1:0");
  g.RemoveRow(2);
  EXPECT_EQ(g.Text(2, 0), "2:0");
  g.SetColWidth(0, 500);
  g.MoveColumn(0, 2);
  EXPECT_EQ(g.Text(2, 0), "2:1");
  EXPECT_EQ(g.Text(2, 2), "2:0");
  EXPECT_EQ(g.ColWidth(2), 500);
}

TEST(CellStore, SortsNumericAndTextKeys) {
  CellStore g = Grid(6, 3);
  const char* nums[] = {"10", "9", "abc", "-1", "9"};
  const char* keys2[] = {"b", "b", "a", "c", "a"};
  for (int r = 1; r <= 5; ++r) {
    g.SetText(r, 1, nums[r - 1]);
    g.SetText(r, 2, keys2[r - 1]);
    g.SetText(r, 0, std::to_string(r));
  }
  g.SortRows({{1, SortMode::NumericAscending}, {2, SortMode::TextDescending}}, 1, 5);
  std::vector<std::string> order;
  for (int r = 1; r <= 5; ++r) order.emplace_back(g.Text(r, 0));
  EXPECT_EQ(order, (std::vector<std::string>{"4", "2", "5", "1", "3"}));
  EXPECT_EQ(g.Text(0, 0), "");  // the heading row does not move
}

}  // namespace
}  // namespace talo
