/*
 * Tests how ReportView lays out pages in twips. Text width is counted in half-width units and
 * scaled by font size. Text, tables and shapes are placed at the current position and kept as
 * items on each page, which these tests read back. Most tests call StartDoc first, which clears
 * every page and puts the position at the top-left margin. Lines wrap at the right margin, a page
 * breaks at the bottom margin, and a mixed document's Dump is compared with a golden file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/ReportView.h"
#include "platform/TextWidth.h"

namespace talo {
namespace {

TEST(ReportText, WidthFollowsEastAsianWidth) {
  struct Case {
    const char* text;
    int units;
  } cases[] = {
      {"A", 1},        {"あ", 2},       {"ｱｲｳ", 3},      {"□", 2},  // ambiguous: full-width
      {"・", 2},       {"－", 2},       {"1・2", 4},     {"e\u0301", 1},  // combining acute
      {"AC判定", 6},   {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(HalfWidthUnits(c.text), c.units) << c.text;

  ReportView doc;
  // At 10 pt a half-width unit is 100 twips, so the 6 units of "AC判定" give 600; at 9 pt each unit
  // is 90, giving 540.
  EXPECT_DOUBLE_EQ(doc.TextWidth("AC判定"), 600);  // 10 pt: 100 twips a half-width
  // "ab" is 2 units and "あいう" is 6, so the width is 600.
  EXPECT_DOUBLE_EQ(doc.TextWidth("ab\r\nあいう"), 600);  // widest line
  EXPECT_DOUBLE_EQ(doc.TextHeight("下肢"), doc.LineHeight());
  // A lone LF breaks a line just as CR LF does, so three lines give three line heights.
  EXPECT_DOUBLE_EQ(doc.TextHeight("a\r\nb\nc"), 3 * doc.LineHeight());
  doc.SetFontSize(9);
  EXPECT_DOUBLE_EQ(doc.TextWidth("AC判定"), 540);
}

TEST(ReportText, AppendsWithoutLineBreakAndBreaksAtCrLf) {
  ReportView doc;
  doc.SetPaperSize(PaperSize::A4);
  doc.SetOrientation(Orientation::Portrait);
  doc.StartDoc();
  // A4 portrait is 11906 x 16838 twips, and writing starts at the 1440 margins.
  EXPECT_DOUBLE_EQ(doc.PageWidth(), 11906);
  EXPECT_DOUBLE_EQ(doc.PageHeight(), 16838);
  EXPECT_DOUBLE_EQ(doc.CurrentX(), doc.MarginLeft());
  EXPECT_DOUBLE_EQ(doc.CurrentY(), 1440);

  doc.Text("ab");
  doc.Text("あ");
  // "ab" (200) and "あ" (200) run on along one line: 1440 + 400.
  EXPECT_DOUBLE_EQ(doc.CurrentX(), 1440 + 400);
  EXPECT_DOUBLE_EQ(doc.CurrentY(), 1440);
  doc.Text("x\r\ny\nz\r\n");
  EXPECT_DOUBLE_EQ(doc.CurrentX(), 1440);
  EXPECT_DOUBLE_EQ(doc.CurrentY(), 1440 + 3 * doc.LineHeight());

  const auto& items = doc.Page(0).items;
  // Each run and each line of a run becomes its own item: "ab", "あ", "x", "y", "z".
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[2].text, "x");
  // "x" starts where "あ" ended, at 1440 + 400.
  EXPECT_DOUBLE_EQ(items[2].x1, 1840);
  EXPECT_EQ(items[3].text, "y");
  EXPECT_DOUBLE_EQ(items[3].x1, 1440);
  EXPECT_DOUBLE_EQ(items[3].y1, 1440 + doc.LineHeight());

  // Text placed where the caller put the position.
  doc.SetCurrentX(5000);
  doc.SetCurrentY(8000);
  doc.Text("右");
  EXPECT_DOUBLE_EQ(doc.Page(0).items.back().x1, 5000);
  EXPECT_DOUBLE_EQ(doc.Page(0).items.back().y1, 8000);
  // "右" is two half-widths, so X moves 200 on from 5000.
  EXPECT_DOUBLE_EQ(doc.CurrentX(), 5200);
}

TEST(ReportText, WrapsAtTheRightMargin) {
  ReportView doc;
  doc.StartDoc();
  // 9026 twips between the margins hold 45 full-width characters.
  std::string kanji;
  // 11906 - 2 x 1440 = 9026 twips hold 45 characters of 200, so 50 give 90 units on the first line
  // and 10 on the second.
  for (int i = 0; i < 50; ++i) kanji += "字";
  doc.Text(kanji);
  auto items = doc.Page(0).items;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(HalfWidthUnits(items[0].text), 90);
  EXPECT_EQ(HalfWidthUnits(items[1].text), 10);
  EXPECT_DOUBLE_EQ(items[1].x1, 1440);
  EXPECT_DOUBLE_EQ(doc.CurrentX(), 1440 + 1000);

  // Half-width words break at the blank before the word that does not fit;
  // the blank itself is dropped.
  doc.StartDoc();
  // "abc defgh" is 9 units and fits the 10; adding " ijk" would not, so the break goes at that
  // blank.
  doc.SetCurrentX(doc.PageWidth() - doc.MarginRight() - 1000);  // room for 10
  doc.Text("abc defgh ijk");
  items = doc.Page(0).items;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].text, "abc defgh");
  EXPECT_EQ(items[1].text, "ijk");

  // Punctuation does not start a line: the character before it goes along.
  EXPECT_EQ(WrapText("あいう、え", 10, 600), (std::vector<std::string>{"あい", "う、え"}));
  // At 800 twips "あいうえ" fits, yet "。" cannot start a line, so "え" goes along with it.
  EXPECT_EQ(WrapText("あいうえ。", 10, 800), (std::vector<std::string>{"あいう", "え。"}));
  // ...unless it is alone on its line.
  EXPECT_EQ(WrapText("あ、い", 10, 200), (std::vector<std::string>{"あ", "、", "い"}));

  // Nothing fits behind the position: the text starts on the next line.
  doc.StartDoc();
  // 100 twips are less than the 200 that "表" needs.
  doc.SetCurrentX(doc.PageWidth() - doc.MarginRight() - 100);
  doc.Text("表");
  items = doc.Page(0).items;
  ASSERT_EQ(items.size(), 1u);
  EXPECT_DOUBLE_EQ(items[0].x1, 1440);
  EXPECT_DOUBLE_EQ(items[0].y1, 1440 + doc.LineHeight());

  // A column too narrow for one character still takes one a line.
  EXPECT_EQ(WrapText("あい", 10, 50), (std::vector<std::string>{"あ", "い"}));
  // Empty text still yields one empty line.
  EXPECT_EQ(WrapText("", 10, 500), (std::vector<std::string>{""}));
}

TEST(ReportText, BreaksToANewPageAtTheBottomMargin) {
  ReportView doc;
  doc.StartDoc();
  // (16838 - 2 x 1440) / 240 = 58 whole lines fit on a page.
  for (int i = 1; i <= 59; ++i) doc.Text("行" + std::to_string(i) + "\r\n");
  ASSERT_EQ(doc.PageCount(), 2);
  EXPECT_EQ(doc.Page(0).items.size(), 58u);
  ASSERT_EQ(doc.Page(1).items.size(), 1u);
  EXPECT_EQ(doc.Page(1).items[0].text, "行59");
  EXPECT_DOUBLE_EQ(doc.Page(1).items[0].y1, doc.MarginTop());

  // Line breaks alone make no empty page.
  doc.StartDoc();
  // Breaks alone add no item and no page.
  for (int i = 0; i < 100; ++i) doc.Text("\r\n");
  EXPECT_EQ(doc.PageCount(), 1);

  // StartDoc clears every page; NewPage returns to the top-left margin.
  doc.StartDoc();
  doc.Text("a");
  doc.NewPage();
  EXPECT_EQ(doc.PageCount(), 2);
  EXPECT_DOUBLE_EQ(doc.CurrentX(), 1440);
  EXPECT_DOUBLE_EQ(doc.CurrentY(), 1440);
  doc.StartDoc();
  EXPECT_EQ(doc.PageCount(), 1);
  EXPECT_TRUE(doc.Page(0).items.empty());
}

TEST(ReportShapes, LinesAndRectanglesKeepPenAndBrush) {
  ReportView doc;
  doc.StartDoc();
  doc.SetBrushStyle(BrushStyle::Transparent);
  doc.DrawRectangle(100, 200, 300, 400);
  doc.SetBrushStyle(BrushStyle::Solid);
  doc.SetPenStyle(PenStyle::Dot);
  doc.DrawLine(1, 2, 3, 4);
  doc.SetPenStyle(PenStyle::Solid);
  doc.DrawRectangle(5, 6, 7, 8);
  // A share of nothing (0/0) draws nothing and moves nothing.
  const double nothing = std::nan("");
  // A NaN coordinate makes the draw calls skip and the position setters leave X and Y unchanged.
  doc.DrawLine(nothing, 0, 10, 10);
  doc.DrawRectangle(0, 0, nothing, 10);
  doc.SetCurrentX(nothing);
  doc.SetCurrentY(nothing);
  EXPECT_DOUBLE_EQ(doc.CurrentX(), doc.MarginLeft());
  EXPECT_DOUBLE_EQ(doc.CurrentY(), doc.MarginTop());
  const auto& items = doc.Page(0).items;
  // Only the three shapes drawn before the NaN calls are kept, each with the pen and brush set
  // when it was drawn.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].brush, BrushStyle::Transparent);
  EXPECT_EQ(items[1].kind, ReportItem::Kind::Line);
  EXPECT_EQ(items[1].pen, PenStyle::Dot);
  EXPECT_EQ(items[2].brush, BrushStyle::Solid);
  EXPECT_EQ(items[2].pen, PenStyle::Solid);
}

TEST(ReportTable, LengthTexts) {
  struct Case {
    const char* text;
    double twips;
  } cases[] = {
      {"0.9in", 1296}, {"1.2in", 1728}, {"2.54cm", 1440}, {"10mm", 566.93}, {"12pt", 240},
      {"1440", 1440},  {" 1IN ", 1440}, {"1440tw", 1440}, {"abc", -1},      {"-1in", -1},
      {"1ft", -1},     {"", -1},        {"in", -1},     {"nan", -1},      {"infin", -1},
  };
  // One inch is 1440 twips, 1 cm is 1440 / 2.54, 1 pt is 20, and a bare number is twips. Blanks
  // and case don't matter; negative, unknown, empty or non-finite texts give -1.
  for (const Case& c : cases) EXPECT_NEAR(ParseLengthTwips(c.text), c.twips, 0.01) << c.text;
}

TEST(ReportTable, PlacedAtTheCurrentPositionWithBordersAndAlignment) {
  ReportView doc;
  doc.StartDoc();
  doc.Text("\r\n");
  doc.StartTable();
  doc.SetTableRows(2);
  doc.SetTableCols(2);
  EXPECT_TRUE(doc.SetTableColWidth(1, "1.2in"));
  EXPECT_TRUE(doc.SetTableColWidth(2, "0.9in"));
  // Columns and rows are counted from 1, so column 3 of a two-column table and row 0 or 3 below
  // are refused, as is an unreadable length.
  EXPECT_FALSE(doc.SetTableColWidth(3, "0.9in"));
  EXPECT_FALSE(doc.SetTableColWidth(1, "wide"));
  EXPECT_TRUE(doc.SetTableCell(1, 1, "作業コード"));
  EXPECT_TRUE(doc.SetTableCell(2, 2, "12"));
  EXPECT_FALSE(doc.SetTableCell(0, 1, "x"));
  EXPECT_FALSE(doc.SetTableCell(3, 1, "x"));
  EXPECT_TRUE(doc.SetTableRowAlign(2, TableAlign::Right));
  doc.SetTableBorders(true);
  doc.EndTable();

  // The leading CR LF moved the position down one line, so the table starts there.
  const double top = 1440 + doc.LineHeight();
  const double rowHeight = doc.LineHeight() + 2 * ReportView::kCellPadY;
  const auto& items = doc.Page(0).items;
  // Bordered, every cell gets a transparent frame, and only the two cells with text add a text
  // item.
  ASSERT_EQ(items.size(), 6u);  // 4 frames, 2 texts
  EXPECT_EQ(items[0].kind, ReportItem::Kind::Rect);
  EXPECT_EQ(items[0].brush, BrushStyle::Transparent);
  EXPECT_DOUBLE_EQ(items[0].x1, 1440);
  EXPECT_DOUBLE_EQ(items[0].y1, top);
  EXPECT_DOUBLE_EQ(items[0].x2, 1440 + 1728);
  EXPECT_DOUBLE_EQ(items[0].y2, top + rowHeight);
  EXPECT_EQ(items[1].text, "作業コード");
  EXPECT_DOUBLE_EQ(items[1].x1, 1440 + ReportView::kCellPadX);
  EXPECT_EQ(items[5].text, "12");  // right-aligned in column 2 of row 2
  // Right-aligned text ends at the right edge of column 2 minus the padding; column 1 is 1728 wide
  // and column 2 is 1296.
  EXPECT_DOUBLE_EQ(items[5].x2, 1440 + 1728 + 1296 - ReportView::kCellPadX);
  EXPECT_DOUBLE_EQ(items[5].y1, top + rowHeight + ReportView::kCellPadY);
  EXPECT_DOUBLE_EQ(doc.CurrentX(), 1440);
  // After the table, X returns to the margin and Y lies just below the last row.
  EXPECT_DOUBLE_EQ(doc.CurrentY(), top + 2 * rowHeight);
}

TEST(ReportTable, LongCellsWrapAndRowsContinueOnTheNextPage) {
  ReportView doc;
  doc.StartDoc();
  // Row 1 takes the room left; row 2 needs two lines and so moves to page 2.
  doc.SetCurrentY(doc.PageHeight() - doc.MarginBottom() - 400);  // room for one row
  doc.StartTable();
  doc.SetTableRows(2);
  doc.SetTableCols(1);
  doc.SetTableColWidth(1, "0.5in");  // 720 twips: 6 half-widths inside the padding
  doc.SetTableCell(1, 1, "ab");
  doc.SetTableCell(2, 1, "あいうえ");
  doc.SetTableRowAlign(2, TableAlign::Center);
  doc.EndTable();
  ASSERT_EQ(doc.PageCount(), 2);
  ASSERT_EQ(doc.Page(1).items.size(), 2u);  // no borders: texts only
  // "あいうえ" is 8 half-widths and does not fit 6, so it wraps after three characters.
  EXPECT_EQ(doc.Page(1).items[0].text, "あいう");
  EXPECT_EQ(doc.Page(1).items[1].text, "え");
  // Centering uses the full 720-twip column: "え" is 200 wide, giving an offset of 260.
  EXPECT_DOUBLE_EQ(doc.Page(1).items[1].x1, 1440 + (720 - 200) / 2.0);
  // On page 2 Y is below the wrapped row: two lines plus top and bottom padding from the 1440
  // margin.
  EXPECT_DOUBLE_EQ(doc.CurrentY(), 1440 + 2 * doc.LineHeight() + 2 * ReportView::kCellPadY);
}

std::string ReadGolden(const std::string& name) {
  std::ifstream in(std::string(TALO_SOURCE_DIR) + "/tests/platform/golden/" + name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A small document with every kind of primitive: text with CR LF and
// wrapping, a bordered table, lines, rectangles and a page break.
ReportView MixedDocument() {
  ReportView doc;
  doc.SetPaperSize(PaperSize::A4);
  doc.SetOrientation(Orientation::Portrait);
  doc.StartDoc();
  doc.Text("ＯＷＡＳ評価 ver.1.0\r\n\r\n");
  doc.Text("作業姿勢の記録から、各時点の姿勢をＡＣ１からＡＣ４までの作業姿勢区分に判定し、その結果を作業コード別に集計する。");
  doc.Text("\r\n");
  doc.StartTable();
  doc.SetTableRows(2);
  doc.SetTableCols(3);
  doc.SetTableColWidth(1, "1.2in");
  doc.SetTableColWidth(2, "0.9in");
  doc.SetTableColWidth(3, "0.9in");
  doc.SetTableCell(1, 1, "作業コード");
  doc.SetTableCell(1, 2, "AC1");
  doc.SetTableCell(1, 3, "計");
  doc.SetTableCell(2, 1, " 1. 運搬");
  doc.SetTableCell(2, 2, "   3( 75.0)");
  doc.SetTableCell(2, 3, "   4(100.0)");
  doc.SetTableRowAlign(1, TableAlign::Center);
  doc.SetTableBorders(true);
  doc.EndTable();
  doc.Text("\r\n");
  // The shapes take their Y from the text and table above, so any layout change there moves them
  // and changes the dump.
  const double y = doc.CurrentY();
  doc.SetBrushStyle(BrushStyle::Transparent);
  doc.DrawRectangle(1440, y, 4320, y + 720);
  doc.SetBrushStyle(BrushStyle::Solid);
  doc.DrawRectangle(2000, y + 100, 2100, y + 620);
  doc.SetPenStyle(PenStyle::Dot);
  doc.DrawLine(2880, y, 2880, y + 720);
  doc.SetPenStyle(PenStyle::Solid);
  doc.NewPage();
  doc.Text("２ページ目");
  doc.EndDoc();
  return doc;
}

TEST(ReportDump, MixedDocumentMatchesGolden) {
  ReportView doc = MixedDocument();
  EXPECT_TRUE(doc.DocEnded());
  // Dump is compared whole, so a change to MixedDocument or to the layout also needs
  // report_mixed.txt rewritten.
  EXPECT_EQ(doc.Dump(), ReadGolden("report_mixed.txt"));
}

}  // namespace
}  // namespace talo
