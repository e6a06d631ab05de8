/*
 * Tests for `SortRecords`, which reorders the records of the grid by the items of the selected
 * columns. The fixture lays out six items with headings in row 0, and gives each record a row
 * label in column 0 so that renumbering shows. The `Sort` helper selects the key columns, queues a
 * Yes answer and runs the sort. The tests then check the order, the labels, the modified flag, the
 * cursor, the confirming question and figure redraws.
 */
#include "editor/Sort.h"

#include <gtest/gtest.h>

#include "editor/EditorFixture.h"

namespace talo {
namespace {

class SortTest : public ::testing::Test {
 protected:
  SortTest() {
    test::SetUpTalo(app, "/tmp/");
    // Item 6 is made a time item so that later-key tests can sort on it.
    app.Doc.ItemTable[6] = test::Item("時刻", ItemType::Time, "");
    for (int i = 1; i <= 6; ++i)
      app.Doc.Cells.SetText(0, i, ItemHeading(i, app.Doc.ItemTable[static_cast<std::size_t>(i)].Name));
    app.FileOpened = true;
  }
  void Open(const std::vector<std::vector<std::string>>& rows) {
    test::PutRecords(app, rows);
    // Labels start as "r1", "r2" and so on, so a sort shows both whether it renumbered and whether
    // it ran at all.
    for (int r = 1; r <= app.Doc.NEntRec; ++r) app.Doc.Cells.SetText(r, 0, "r" + std::to_string(r));
  }
  // Keys (from, to) and answer Yes.
  bool Sort(int from, int to, SortDirection d, int row = 1) {
    // Sets the current cell at the first key and the far corner at the last record, so the key
    // columns run from `from` to `to`.
    app.View.SetCurrent(row, from);
    app.View.SetSelection(app.Doc.NEntRec, to);
    // The queued Yes answers the confirming question that `SortRecords` asks.
    ui.answers.push_back(Answer::Yes);
    return SortRecords(app, ui, d, &view);
  }
  std::vector<std::string> Column(int c) const {
    std::vector<std::string> out;
    for (int r = 1; r <= app.Doc.NEntRec; ++r) out.emplace_back(app.Doc.Cells.Text(r, c));
    return out;
  }
  using V = std::vector<std::string>;

  App app;
  FakeUi ui;
  test::RecordingView view;
};

TEST_F(SortTest, OrdersByTheKeyItemsType) {
  struct Case {
    int item;
    SortDirection dir;
    V values, expected;
  } cases[] = {
      {2, SortDirection::Ascending, {"10", "9", "100"}, {"9", "10", "100"}},
      {2, SortDirection::Descending, {"10", "9", "100"}, {"100", "10", "9"}},
      {1, SortDirection::Ascending, {"10", "9", "100"}, {"10", "100", "9"}},
      {1, SortDirection::Descending, {"10", "9", "100"}, {"9", "100", "10"}},
      // Case counts: upper-case letters come first.
      {1, SortDirection::Ascending, {"b", "a", "B"}, {"B", "a", "b"}},
      // Texts that are no numbers stay after the numbers either way.
      {2, SortDirection::Ascending, {"999", "-", "", "-3.5"}, {"-3.5", "999", "", "-"}},
      {2, SortDirection::Descending, {"-", "5", "", "nan", "20"}, {"20", "5", "nan", "-", ""}},
      // Fixed codes are numbers; dates sort as their canonical text.
      {3, SortDirection::Ascending, {"10", "2", "1"}, {"1", "2", "10"}},
      {4, SortDirection::Ascending, {"2024/01/02", "2023/12/31", "2024/01/10"}, {"2023/12/31", "2024/01/02", "2024/01/10"}},
      // Texts compare by their CP932 code: 亜 (889F) before 一 (88EA),
      // full-width before half-width katakana.
      {1, SortDirection::Ascending, {"ｱ", "一", "亜", "ア"}, {"ア", "亜", "一", "ｱ"}},
  };
  for (const Case& c : cases) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& v : c.values) {
      std::vector<std::string> row(6);
      row[static_cast<std::size_t>(c.item - 1)] = v;
      rows.push_back(row);
    }
    Open(rows);
    ASSERT_TRUE(Sort(c.item, c.item, c.dir));
    EXPECT_EQ(Column(c.item), c.expected) << c.item << " " << c.values[0];
  }
}

TEST_F(SortTest, LaterKeysDecideAmongEqualRowsAndTiesKeepTheirOrder) {
  Open({{"a", "", "", "2024/05/01", "", "09:00:00"},
        {"b", "", "", "2024/04/30", "", "17:00:00"},
        {"c", "", "", "2024/05/01", "", "08:30:00"},
        {"d", "", "", "2024/04/30", "", "17:00:00"},
        {"e", "", "", "2024/05/01", "", "08:30:00"}});
  // Keys are date then time: row b precedes d and c precedes e because equal keys keep their first
  // order.
  ASSERT_TRUE(Sort(4, 6, SortDirection::Ascending));  // date, (empty item 5), time
  EXPECT_EQ(Column(1), (V{"b", "d", "c", "e", "a"}));
  // The selection may run right to left: the keys still go left to right.
  ui.answers.push_back(Answer::Yes);
  app.View.SetCurrent(1, 6);
  app.View.SetSelection(1, 4);
  ASSERT_TRUE(SortRecords(app, ui, SortDirection::Descending));
  // With keys read left to right and sorted descending, rows a, c, e carry the later date and a
  // has the later time.
  EXPECT_EQ(Column(1), (V{"a", "c", "e", "b", "d"}));
}

TEST_F(SortTest, AsksFirstAndRenumbers) {
  Open({{"x", "3"}, {"y", "1"}, {"z", "2"}});
  // Text put just past the last record must not move, because only records take part.
  app.Doc.Cells.SetText(app.Doc.NEntRec + 1, 1, "kept");  // the row after the last record takes no part
  ASSERT_TRUE(Sort(2, 2, SortDirection::Ascending, 2));
  // The question names the key item and direction, and its wording differs again when there are
  // several keys.
  EXPECT_EQ(ui.log.back(), "Ask[YesNoCancel,No,Question] ソート: [2)身長]をキーに小→大にソートしてよろしいですか");
  EXPECT_EQ(Column(0), (V{"1", "2", "3"}));
  EXPECT_EQ(Column(1), (V{"y", "z", "x"}));
  EXPECT_EQ(app.Doc.Cells.Text(4, 1), "kept");
  EXPECT_EQ(app.Doc.Cells.Rows(), 51);
  EXPECT_TRUE(app.Modified);
  // The cursor keeps its place, (2,2), after the rows move under it.
  EXPECT_EQ(app.View.Row(), 2);
  EXPECT_EQ(app.View.Col(), 2);
  EXPECT_EQ(app.View.RowSel(), 2);  // the row selection is reduced to the current row

  ASSERT_TRUE(Sort(1, 2, SortDirection::Descending));
  EXPECT_EQ(ui.log.back(), "Ask[YesNoCancel,No,Question] TALO: [1)氏名]などをキーに大→小にソートしてよろしいですか");
  EXPECT_EQ(Column(1), (V{"z", "y", "x"}));
}

TEST_F(SortTest, DoesNothingWithoutYesOrWithOneRecord) {
  Open({{"b"}, {"a"}});
  // No and Cancel both leave the records, their labels and `Modified` as they were, and return
  // false.
  for (Answer a : {Answer::No, Answer::Cancel}) {
    app.Modified = false;
    ui.answers.push_back(a);
    app.View.SetCurrent(1, 1);
    EXPECT_FALSE(SortRecords(app, ui, SortDirection::Ascending));
    EXPECT_EQ(Column(1), (V{"b", "a"}));
    EXPECT_EQ(Column(0), (V{"r1", "r2"}));
    EXPECT_FALSE(app.Modified);
  }
  Open({{"only"}});
  ui.log.clear();
  // With a single record there is nothing to sort: no question is asked and the result is false.
  EXPECT_FALSE(Sort(1, 1, SortDirection::Ascending));
  EXPECT_FALSE(Sort(1, 1, SortDirection::Descending));
  EXPECT_TRUE(ui.log.empty());
  app.FileOpened = false;
  Open({{"b"}, {"a"}});
  // With no file open the sort refuses at once, again without a question.
  EXPECT_FALSE(Sort(1, 1, SortDirection::Ascending));
  EXPECT_TRUE(ui.log.empty());
}

TEST_F(SortTest, KemboRedrawsThePostureOfTheCurrentRow) {
  test::SetUpKembo(app, "/tmp/");
  app.FileOpened = true;
  Open({{"00:00:30", "2", "1", "1", "1"}, {"00:00:00", "1", "2", "3", "1"}});
  ASSERT_TRUE(Sort(1, 1, SortDirection::Ascending, 1));
  // After the sort row 1 holds the record timed "00:00:00", so its figure is the one drawn.
  EXPECT_EQ(view.postures, (V{"1,2,3,1"}));
  // In the new-record row only the descending sort redraws.
  ASSERT_TRUE(Sort(1, 1, SortDirection::Ascending, 3));
  EXPECT_EQ(view.postures.size(), 1u);
  ASSERT_TRUE(Sort(1, 1, SortDirection::Descending, 3));
  EXPECT_EQ(view.postures.size(), 2u);
}

}  // namespace
}  // namespace talo
