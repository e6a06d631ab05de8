// Blocks of cells through the system clipboard: a copy puts tab-separated
// text there; text from elsewhere pastes as a block with the value check;
// the program's own copy pastes from its buffer as it always did.
#include "editor/ClipboardBlock.h"

#include <gtest/gtest.h>

#include "app/Menus.h"
#include "editor/DataWindow.h"
#include "editor/EditCommands.h"
#include "editor/EditorFixture.h"
#include "support/TempDir.h"

namespace talo {
namespace {

struct Open {
  explicit Open(const std::string& dir, int records) {
    test::SetUpTalo(app, dir);
    app.Doc.ItemTable[6] = test::Item("所属", ItemType::Text, "");
    app.Doc.ItemTable[7] = test::Item("備考", ItemType::Text, "");
    std::vector<std::vector<std::string>> rows;
    for (int r = 1; r <= records; ++r)
      rows.push_back({"名" + std::to_string(r), std::to_string(150 + r), "1", "2020/01/0" + std::to_string(r % 9 + 1), "",
                      "課" + std::to_string(r), ""});
    test::PutRecords(app, rows);
    app.FileOpened = true;
    window.ShowLoadedGrid();
    SetMenusFileOpen(app, ui);
    app.Modified = false;
  }
  void Select(int row, int col, int rowSel, int colSel) {
    app.View.SetCurrent(row, col);
    app.View.SetSelection(rowSel, colSel);
  }
  std::string Cell(int r, int c) const { return app.Doc.Cells.TextCopy(r, c); }

  App app;
  FakeUi ui;
  test::RecordingView windowView;
  DataWindow window{app, ui, windowView};
  EditCommandsView view;
};

TEST(ClipboardBlock, ABlockWithTabsQuotesAndLineBreaksComesBackEqual) {
  TempDir dir;
  Open from(dir.Path(), 3);
  from.app.Doc.Cells.SetText(1, 6, "a\tb");
  from.app.Doc.Cells.SetText(2, 7, "say \"hi\"");
  from.app.Doc.Cells.SetText(3, 6, "two\r\nlines");
  from.app.Doc.Cells.SetText(3, 7, "lf\nonly");
  from.Select(1, 6, 3, 7);
  CopyRec(from.app, from.ui);
  ASSERT_TRUE(from.ui.clipboard);
  EXPECT_EQ(*from.ui.clipboard,
            "\"a\tb\"\t\r\n"
            "課2\t\"say \"\"hi\"\"\"\r\n"
            "\"two\r\nlines\"\t\"lf\nonly\"\r\n");

  // Another file, empty, gets the text as another program's: through the
  // clipboard path, growing three records.
  Open to(dir.Path(), 0);
  to.ui.clipboard = from.ui.clipboard;
  to.app.View.SetCurrent(1, 6);
  PasteRec(to.app, to.ui, to.view);
  EXPECT_EQ(to.app.Doc.NEntRec, 3);
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(to.Cell(r, 0), std::to_string(r));
    for (int c = 6; c <= 7; ++c) EXPECT_EQ(to.Cell(r, c), from.Cell(r, c)) << r << "," << c;
  }
  EXPECT_EQ(to.app.StatusLog, "");
  EXPECT_TRUE(to.app.Modified);
}

TEST(ClipboardBlock, PastedValuesAreCheckedAndRefusedOnesListed) {
  TempDir dir;
  Open o(dir.Path(), 4);
  // items: 2 身長 continuous (missing 999), 3 性別 codes 男/女 (missing 9),
  // 4 検査日 date; a short row leaves the cells after its end alone.
  o.ui.clipboard = "１，５\t02\t2004.4.3\r\n"
                   "abc\t\t2004/4/31\r\n"
                   "170\r\n";
  o.Select(2, 2, 2, 2);
  PasteRec(o.app, o.ui, o.view);
  EXPECT_EQ(o.Cell(2, 2), "1.5");
  EXPECT_EQ(o.Cell(2, 3), "2");
  EXPECT_EQ(o.Cell(2, 4), "2004/04/03");
  EXPECT_EQ(o.Cell(3, 2), "abc");  // refused: as typed
  EXPECT_EQ(o.Cell(3, 3), "9");    // emptied: the missing-value text
  EXPECT_EQ(o.Cell(3, 4), "2004/4/31");
  EXPECT_EQ(o.Cell(4, 2), "170");
  EXPECT_EQ(o.Cell(4, 3), "1");    // beyond the short row: untouched
  EXPECT_EQ(o.app.Doc.NEntRec, 4);
  EXPECT_EQ(o.app.StatusLog,
            "第3レコード / 2)身長: 不適切文字 [ABC]\r\n"
            "第3レコード / 4)検査日: 日付書式エラー [2004/4/31]\r\n"
            "\r\n\r\n<< 2個のエラーが見つかりました >>\r\n");
  EXPECT_TRUE(o.app.StatusWinShown);
  EXPECT_TRUE(o.ui.Messages().empty());
  EXPECT_EQ(o.app.View.Row(), 2);
}

TEST(ClipboardBlock, BlocksThatDoNotFitAreRefusedWithoutChange) {
  struct Case {
    const char* what;
    int row, col, maxRec;
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"past the last item", 1, 511, 9999, "1\t2\t3", "Message[Warning] 貼付エラー: 項目位置が不適切で貼付できません"},
      {"past the record limit", 4, 1, 6, "a\nb\nc\nd",
       "Message[Warning] 貼付エラー: 最大レコード数6を越えるので挿入できません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    Open o(dir.Path(), 4);
    o.app.NMaxRec = c.maxRec;
    const Document before = o.app.Doc;
    o.ui.clipboard = c.text;
    o.Select(c.row, c.col, c.row, c.col);
    PasteRec(o.app, o.ui, o.view);
    EXPECT_EQ(o.ui.Messages(), std::vector<std::string>{c.message});
    EXPECT_TRUE(o.app.Doc.SameAs(before));
    EXPECT_FALSE(o.app.History.CanUndo());
    EXPECT_FALSE(o.app.Modified);
  }
  // Up to the limit itself the records grow.
  TempDir dir;
  Open o(dir.Path(), 4);
  o.app.NMaxRec = 7;
  o.ui.clipboard = "a\nb\nc\nd";
  o.Select(4, 1, 4, 1);
  PasteRec(o.app, o.ui, o.view);
  EXPECT_EQ(o.app.Doc.NEntRec, 7);
  EXPECT_EQ(o.Cell(7, 1), "d");
}

TEST(ClipboardBlock, TheProgramsOwnCopyPastesFromItsBufferUnchecked) {
  TempDir dir;
  Open o(dir.Path(), 4);
  o.app.Doc.Cells.SetText(2, 2, "abc");  // no number, but copied as it stands
  o.Select(2, 1, 3, o.app.Doc.NEntItem);
  CopyRec(o.app, o.ui);
  // The clipboard hands the text back with other line ends: still ours.
  std::string back = *o.ui.clipboard;
  for (std::size_t p; (p = back.find("\r\n")) != std::string::npos;) back.replace(p, 2, "\n");
  o.ui.clipboard = back;
  o.Select(1, 1, 1, 1);
  PasteRec(o.app, o.ui, o.view);  // whole records: inserted before record 1
  EXPECT_EQ(o.app.Doc.NEntRec, 6);
  EXPECT_EQ(o.Cell(1, 2), "abc");  // the copies, then the old records
  EXPECT_EQ(o.Cell(3, 2), "151");
  EXPECT_EQ(o.Cell(4, 2), "abc");
  EXPECT_EQ(o.app.StatusLog, "");

  // Once another program put text there, that text is pasted.
  o.ui.clipboard = "160";
  o.Select(1, 2, 1, 2);
  PasteRec(o.app, o.ui, o.view);
  EXPECT_EQ(o.app.Doc.NEntRec, 6);
  EXPECT_EQ(o.Cell(1, 2), "160");

  // With the copy buffer emptied (the window reopened), the program's own
  // earlier text counts as any other text: a block, checked.
  o.app.Doc.Cells.SetText(1, 2, "１，５");
  CopyRec(o.app, o.ui);
  o.app.CopyBuf.Clear();
  o.Select(2, 2, 2, 2);
  PasteRec(o.app, o.ui, o.view);
  EXPECT_EQ(o.app.Doc.NEntRec, 6);
  EXPECT_EQ(o.Cell(2, 2), "1.5");
}

TEST(ClipboardBlock, PasteIsAvailableForClipboardTextEvenWithoutRecords) {
  TempDir dir;
  Open o(dir.Path(), 0);
  UpdateMenus(o.app, o.ui);
  EXPECT_FALSE(o.app.Menus.Enabled(MenuId::PasteRec));
  o.app.ClipboardHasText = true;
  UpdateMenus(o.app, o.ui);
  EXPECT_TRUE(o.app.Menus.Enabled(MenuId::PasteRec));
  EXPECT_TRUE(o.app.Menus.Enabled(MenuId::ToolPaste));
  o.app.FileOpened = false;
  UpdateMenus(o.app, o.ui);
  EXPECT_FALSE(o.app.Menus.Enabled(MenuId::PasteRec));
}

}  // namespace
}  // namespace talo
