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
  // A row's view gives the same texts, inside the grid and outside it.
  g.SetText(2, 3, "y");
  for (int r = -1; r <= 4; ++r)
    for (int c = -1; c <= 5; ++c) EXPECT_EQ(g.Row(r).Cell(c), g.Text(r, c)) << r << " " << c;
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

namespace talo {
namespace {

// Every cell and column setting of a grid, for comparing with a plain model.
struct Plain {
  std::vector<std::vector<std::string>> cells;  // [row][col]
  std::vector<int> widths;
  bool operator==(const Plain&) const = default;
};

Plain PlainOf(const CellStore& g) {
  Plain p;
  for (int r = 0; r < g.Rows(); ++r) {
    p.cells.emplace_back();
    for (int c = 0; c < g.Cols(); ++c) p.cells.back().emplace_back(g.Text(r, c));
  }
  for (int c = 0; c < g.Cols(); ++c) p.widths.push_back(g.ColWidth(c));
  return p;
}

// What ExchangeColumns must do, column by column.
Plain Exchanged(Plain p, int take, int put, const std::vector<std::vector<std::string>>& in, int n, int end) {
  for (auto& row : p.cells) {
    std::vector<std::string> mid(row.begin(), row.begin() + end);
    mid.erase(mid.begin() + take, mid.begin() + take + n);
    mid.insert(mid.begin() + put, n, std::string());
    std::copy(mid.begin(), mid.end(), row.begin());
  }
  for (std::size_t r = 0; r < p.cells.size(); ++r)
    for (int j = 0; j < n; ++j)
      if (r >= 1 && r - 1 < in[static_cast<std::size_t>(j)].size())
        p.cells[r][static_cast<std::size_t>(put + j)] = in[static_cast<std::size_t>(j)][r - 1];
  std::vector<int> mid(p.widths.begin(), p.widths.begin() + end);
  mid.erase(mid.begin() + take, mid.begin() + take + n);
  mid.insert(mid.begin() + put, n, 800);
  std::copy(mid.begin(), mid.end(), p.widths.begin());
  return p;
}

TEST(CellStore, ExchangingColumnsMatchesMovingThemOneByOne) {
  // Sparse rows (short, empty, full, never written) so that every way a row
  // can be stored meets every kind of move.
  struct Case {
    int take, put, n, end;
    bool withTexts;
  };
  const Case cases[] = {
      {5, 1, 2, 9, true},   // insert: the last columns out, new ones at 1
      {1, 7, 2, 9, false},  // delete: columns out, empty ones at the end
      {0, 0, 3, 9, true},   // in place
      {2, 3, 1, 6, true},   // columns from `end` on stay
      {6, 0, 3, 9, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.take) + "," + std::to_string(k.put) + "," + std::to_string(k.n));
    CellStore g = Grid(7, 9);
    for (int c = 0; c < 9; ++c) g.SetColWidth(c, 100 + c);
    for (int c = 0; c < 9; ++c) g.SetText(0, c, "h" + std::to_string(c));
    g.SetText(1, 1, "a");
    g.SetText(2, 8, "行末");
    for (int c = 0; c < 9; ++c) g.SetText(3, c, std::string(static_cast<std::size_t>(c), 'x'));
    g.SetText(5, 4, "中");
    std::vector<std::vector<std::string>> in;
    if (k.withTexts)
      for (int j = 0; j < k.n; ++j) in.push_back({"", "n" + std::to_string(j), "", "", "", "", "長" + std::to_string(j)});
    const Plain before = PlainOf(g);
    const Plain expected = Exchanged(before, k.take, k.put, k.withTexts ? in : std::vector<std::vector<std::string>>(static_cast<std::size_t>(k.n)), k.n, k.end);

    CellStore::ColumnBlock block = k.withTexts ? CellStore::ColumnBlock::FromTexts(in, 1) : CellStore::ColumnBlock(k.n);
    CellStore::ColumnBlock out = g.ExchangeColumns(k.take, k.put, std::move(block), k.end);
    EXPECT_EQ(PlainOf(g), expected);
    EXPECT_EQ(out.Count(), k.n);
    // Putting the taken columns back where they were restores every byte.
    g.ExchangeColumns(k.put, k.take, std::move(out), k.end);
    EXPECT_EQ(PlainOf(g), before);
  }
}

TEST(CellStore, ExchangingColumnsRefusesRangesOutsideTheGrid) {
  CellStore g = Grid(3, 5);
  g.SetText(1, 4, "x");
  const Plain before = PlainOf(g);
  EXPECT_EQ(g.ExchangeColumns(4, 0, CellStore::ColumnBlock(2), 5).Count(), 0);  // past the end
  EXPECT_EQ(g.ExchangeColumns(0, 4, CellStore::ColumnBlock(2), 5).Count(), 0);  // put past the rest
  EXPECT_EQ(g.ExchangeColumns(-1, 0, CellStore::ColumnBlock(1), 5).Count(), 0);
  EXPECT_EQ(PlainOf(g), before);
}

}  // namespace
}  // namespace talo
