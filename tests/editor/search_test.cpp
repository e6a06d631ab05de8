/*
 * Tests for the search and replace dialog. `SearchMatches` is checked on its own. Each
 * `SearchSession` test opens records through the fixture, selects a grid area, calls `SetUp`, and
 * then drives `Forward`, `Backward`, `ReplaceStep`, `ReplaceAll`, `BoxEdited`, `Refill` or
 * `Cancel`. `FakeDialog` and `FakeUi` record what the session shows back. State that outlives a
 * session is kept on `App`: the search text, replace texts, `IgnoreCase`, the `Modified` flag and
 * grid colours. The tests check that state after `Cancel` or in a second session.
 */
#include "editor/Search.h"

#include <gtest/gtest.h>

#include "editor/DataWindow.h"
#include "editor/EditorFixture.h"
#include "support/TempDir.h"

namespace talo {
namespace {

using test::RecordingView;

// The dialog as the rules see it: its boxes, check box and cancel caption.
struct FakeDialog : SearchDialogView {
  // Checked means exact mode: a new session's `SetUp` sets this box from the inverse of
  // `app.IgnoreCase`.
  bool checked = true;
  std::string box1, box2;
  // Every caption set is appended, so a test can check the whole history and not just the last
  // value.
  std::vector<std::string> captions;
  DataWindow* window = nullptr;
  bool ModeChecked() const override { return checked; }
  void SetModeChecked(bool c) override { checked = c; }
  // Box 1 holds the sought text and any other number reads box 2, the replacement.
  std::string BoxText(int box) const override { return box == 1 ? box1 : box2; }
  void SetBoxText(int box, const std::string& text) override { (box == 1 ? box1 : box2) = text; }
  void SetCancelCaption(std::string_view c) override { captions.emplace_back(c); }
  DataWindow* Window() override { return window; }
};

class SearchTest : public ::testing::Test {
 protected:
  // Each call rebuilds the app's records and layout, so a test can call it again to reset.
  void Open(std::vector<std::vector<std::string>> records, bool kembo = false) {
    if (kembo)
      test::SetUpKembo(app, dir.Path());
    else
      test::SetUpTalo(app, dir.Path());
    test::PutRecords(app, records);
    app.DataFilePath = dir.File("a.crd");
    app.FileOpened = true;
    window.ShowLoadedGrid();
    dialog.window = &window;
  }
  // The grid's selection when the dialog opens: current cell and far corner.
  void Select(int row, int col, int rowSel, int colSel) {
    window.MoveTo(row, col);
    app.View.SetSelection(rowSel, colSel);
  }
  std::pair<int, int> Current() const { return {app.View.Row(), app.View.Col()}; }

  TempDir dir;
  App app;
  FakeUi ui;
  RecordingView view;
  // Members are built in declaration order, so `app`, `ui` and `view` exist before `window` takes
  // them.
  DataWindow window{app, ui, view};
  FakeDialog dialog;
};

// Both modes compare the whole trimmed cell, so "123" never matches "12" and a blank cell matches
// an empty text. Ignoring mode also folds case, full and half width, and hiragana to katakana.
// Voiced marks still count in ignoring mode, so "か" and "が" differ.
TEST(SearchMatchTest, WholeTrimmedValueUnderBothModes) {
  struct Case {
    const char* cell;
    const char* sought;
    bool exact, ignoring;
  } cases[] = {
      {"12", "12", true, true},        {" 12 ", "12", true, true},
      {"123", "12", false, false},     {"", "", true, true},
      {"  ", "", true, true},          {"abc", "ABC", false, true},
      {"ＡＢＣ", "abc", false, true},  {"ａｂｃ", "ABC", false, true},
      {"アイウ", "あいう", false, true}, {"ｱｲｳ", "あいう", false, true},
      {"ガッコウ", "がっこう", false, true}, {"ｶﾞｯｺｳ", "ガッコウ", false, true},
      {"１２", "12", false, true},     {"か", "が", false, false},
      {"あい", "あいう", false, false}, {"漢字", "漢字", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cell) + " / " + c.sought);
    EXPECT_EQ(SearchMatches(c.cell, c.sought, false), c.exact);
    EXPECT_EQ(SearchMatches(c.cell, c.sought, true), c.ignoring);
  }
}

// One selected cell widens the area down its column to the last record, here rows 5 to 20 of
// column 3.
TEST_F(SearchTest, SingleCellAreaRunsToTheLastRecordAndIsYellowWhileOpen) {
  std::vector<std::vector<std::string>> rows(20, {"a", "1", "1"});
  Open(rows);
  Select(5, 3, 5, 3);
  SearchSession s(app, ui, dialog, SearchDialogKind::Search);
  s.SetUp();
  EXPECT_EQ(s.Area().r1, 5);
  EXPECT_EQ(s.Area().r2, 20);
  EXPECT_EQ(s.Area().c1, 3);
  EXPECT_EQ(s.Area().c2, 3);
  EXPECT_EQ(app.View.CellBackColor(5, 3), 0xFFFF00u);
  EXPECT_EQ(app.View.CellBackColor(20, 3), 0xFFFF00u);
  EXPECT_EQ(app.View.CellBackColor(4, 3), GridViewState::kNoColor);
  EXPECT_EQ(app.View.CellBackColor(5, 2), GridViewState::kNoColor);

  // Moving away before `Cancel` shows that `Cancel` restores the starting cell and reselects the
  // whole area.
  window.MoveTo(12, 1);
  EXPECT_TRUE(s.Cancel());
  // Cancelling repaints the area's cells with this back colour in place of the highlight.
  EXPECT_EQ(app.View.CellBackColor(5, 3), 0xFFFFFFu);
  EXPECT_EQ(app.View.CellBackColor(20, 3), 0xFFFFFFu);
  EXPECT_EQ(Current(), std::make_pair(5, 3));
  EXPECT_EQ(app.View.RowSel(), 20);
  EXPECT_EQ(app.View.ColSel(), 3);
}

TEST_F(SearchTest, ForwardStepsVisitColumnsTopToBottomThenReportTheEnd) {
  // Every cell of rows 2-4, items 1-2 holds "x": each step finds the next.
  Open({{"x", "x", "y"}, {"x", "x", "y"}, {"x", "x", "y"}, {"x", "x", "y"}, {"x", "x", "y"}});
  // The current cell is the bottom-right corner, yet the first step still starts at the area's
  // top-left cell (2,1).
  Select(4, 2, 2, 1);  // selected from the far corner: the area is put in order
  SearchSession s(app, ui, dialog, SearchDialogKind::Search);
  s.SetUp();
  dialog.box1 = " x ";
  std::vector<std::pair<int, int>> found;
  for (int i = 0; i < 6; ++i) {
    s.Forward();
    found.push_back(Current());
  }
  EXPECT_EQ(found, (std::vector<std::pair<int, int>>{{2, 1}, {3, 1}, {4, 1}, {2, 2}, {3, 2}, {4, 2}}));
  // The text is stored trimmed for the next session.
  EXPECT_EQ(app.SearchText, "x");
  EXPECT_EQ(app.View.Row(), 4);
  EXPECT_TRUE(ui.log.empty());
  s.Forward();
  // Past the last match, one information message is shown and the cursor stays on the last match.
  EXPECT_EQ(ui.Messages(), std::vector<std::string>{"Message[Information] 検索終了: 指定された文字列は見つかりませんでした"});
  EXPECT_EQ(Current(), std::make_pair(4, 2));
}

TEST_F(SearchTest, BackwardStepsMirrorAndAFirstBackwardStepSeesOnlyTheFirstCell) {
  Open({{"a", "x"}, {"x", "b"}, {"c", "x"}});
  Select(1, 1, 3, 2);
  SearchSession s(app, ui, dialog, SearchDialogKind::Search);
  s.SetUp();
  dialog.box1 = "x";
  // With no step taken yet, a backward step tests only the area's first cell and then reports the
  // end.
  s.Backward();  // (1,1) holds "a": nothing else is looked at
  EXPECT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(Current(), std::make_pair(1, 1));

  // Forward to the last match, then walk back over the others.
  s.Forward();
  EXPECT_EQ(Current(), std::make_pair(2, 1));
  s.Forward();
  EXPECT_EQ(Current(), std::make_pair(1, 2));
  s.Forward();
  EXPECT_EQ(Current(), std::make_pair(3, 2));
  // Backward steps visit the same column-major order in reverse from the current match.
  s.Backward();
  EXPECT_EQ(Current(), std::make_pair(1, 2));
  s.Backward();
  EXPECT_EQ(Current(), std::make_pair(2, 1));
  s.Backward();
  // Before the first cell there is nothing left, so the end message comes again and the cursor
  // stays put.
  EXPECT_EQ(ui.Messages().size(), 2u);
  EXPECT_EQ(Current(), std::make_pair(2, 1));
}

TEST_F(SearchTest, EmptyTextFindsTheFirstEmptyCellAndEditingABoxStartsOver) {
  Open({{"a"}, {"b"}, {""}, {"a"}});
  Select(1, 1, 1, 1);
  SearchSession s(app, ui, dialog, SearchDialogKind::Search);
  s.SetUp();
  // The box starts empty, so the first step finds the first empty cell, (3,1).
  s.Forward();
  EXPECT_EQ(Current(), std::make_pair(3, 1));
  dialog.box1 = "a";
  // After an edit the next step begins again at the area's first cell, not after (3,1).
  s.BoxEdited();
  s.Forward();
  EXPECT_EQ(Current(), std::make_pair(1, 1));
  s.Forward();
  EXPECT_EQ(Current(), std::make_pair(4, 1));
}

TEST_F(SearchTest, CheckBoxDecidesTheModeAndIsKeptOnClosing) {
  Open({{"ＡＢＣ"}, {"アイウ"}, {" abc "}});
  Select(1, 1, 1, 1);
  {
    SearchSession s(app, ui, dialog, SearchDialogKind::Search);
    s.SetUp();
    EXPECT_TRUE(dialog.checked);  // IgnoreCase starts off
    dialog.box1 = "abc";
    s.Forward();
    // Exact mode skips "ＡＢＣ" and finds " abc " because cells are compared trimmed.
    EXPECT_EQ(Current(), std::make_pair(3, 1));  // exact: only the plain "abc"
    dialog.checked = false;
    s.BoxEdited();
    s.Forward();
    EXPECT_EQ(Current(), std::make_pair(1, 1));
    // The mode is written to `app` when a step reads the check box, not only on closing.
    EXPECT_TRUE(app.IgnoreCase);
    dialog.box1 = "あいう";
    s.BoxEdited();
    s.Forward();
    EXPECT_EQ(Current(), std::make_pair(2, 1));
    // A full-width text folds to the same key as " abc ", so the second step reaches row 3.
    dialog.box1 = "ａＢｃ";  // a full-width text finds the plain one too
    s.BoxEdited();
    s.Forward();
    s.Forward();
    EXPECT_EQ(Current(), std::make_pair(3, 1));
    EXPECT_TRUE(s.Cancel());
  }
  EXPECT_TRUE(app.IgnoreCase);
  // A new session's `SetUp` overwrites the dialog from `app`: the check box and box 1 both come
  // back from the last session.
  SearchSession again(app, ui, dialog, SearchDialogKind::Search);
  dialog.checked = true;
  again.SetUp();
  EXPECT_FALSE(dialog.checked);
  EXPECT_EQ(dialog.box1, "ａＢｃ");
}

TEST_F(SearchTest, CancelStopsARunningScanAndKeepsTheDialog) {
  std::vector<std::vector<std::string>> rows(30, {"a"});
  Open(rows);
  Select(1, 1, 1, 1);
  SearchSession s(app, ui, dialog, SearchDialogKind::Search);
  s.SetUp();
  dialog.box1 = "zzz";
  int calls = 0;
  bool closeAllowed = true;
  // The scan pumps events as it goes, and this hook runs inside that loop while the scan is still
  // running.
  ui.onProcessEvents = [&] {
    EXPECT_TRUE(s.Running());
    EXPECT_EQ(dialog.captions.back(), "検索中止");
    // `Cancel` during a scan returns false, so the dialog stays open, and the scan stops before
    // the next event pump.
    if (++calls == 5) closeAllowed = s.Cancel();
  };
  s.Forward();
  EXPECT_FALSE(closeAllowed);
  EXPECT_EQ(calls, 5);
  EXPECT_FALSE(s.Running());
  EXPECT_EQ(dialog.captions.back(), "キャンセル");
  EXPECT_TRUE(ui.log.empty());  // a stopped scan reports nothing
  // The area keeps its highlight because only the scan stopped, not the session.
  EXPECT_EQ(app.View.CellBackColor(1, 1), 0xFFFF00u);
}

TEST_F(SearchTest, ClosingTheFileDuringAScanEndsIt) {
  std::vector<std::vector<std::string>> rows(30, {"a"});
  Open(rows);
  Select(1, 1, 1, 1);
  SearchSession s(app, ui, dialog, SearchDialogKind::Replace);
  s.SetUp();
  dialog.box1 = "a";
  dialog.box2 = "b";
  int calls = 0;
  ui.onProcessEvents = [&] {
    // Closing the file under a running `ReplaceAll` ends it at the next check, with no message.
    if (++calls == 3) app.FileOpened = false;
  };
  s.ReplaceAll();
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(s.Running());
  EXPECT_TRUE(ui.log.empty());
}

TEST_F(SearchTest, KemboMatchRedrawsThatRecordsFigure) {
  Open({{"00:00:00", "1", "1", "1", "1", "1", "1", ""}, {"00:00:30", "2", "3", "4", "1", "2", "1", "探す"}},
       true);
  Select(1, 8, 1, 8);
  SearchSession s(app, ui, dialog, SearchDialogKind::Search);
  s.SetUp();
  dialog.box1 = "探す";
  // Cleared so that only redraws caused by the match are counted.
  view.postures.clear();
  s.Forward();
  EXPECT_EQ(Current(), std::make_pair(2, 8));
  ASSERT_FALSE(view.postures.empty());
  // The figure is redrawn from record 2's values, the record the match moved to.
  EXPECT_EQ(view.postures.back(), "2,3,4,1");
}

TEST_F(SearchTest, ReplaceStepsReplaceOnlyAfterTheFirstFind) {
  Open({{"a"}, {"b"}, {"a"}, {"a"}, {"A"}});
  Select(1, 1, 1, 1);
  SearchSession s(app, ui, dialog, SearchDialogKind::Replace);
  s.SetUp();
  // Both texts are trimmed before use and stored on `app` as the replace pair.
  dialog.box1 = " a ";
  dialog.box2 = " z ";
  // The first argument replaces the current match and the second chooses the direction; nothing is
  // replaced until a match is current.
  s.ReplaceStep(true, true);  // the first press only finds
  EXPECT_EQ(Current(), std::make_pair(1, 1));
  EXPECT_EQ(app.Doc.Cells.Text(1, 1), "a");
  EXPECT_FALSE(app.Modified);
  EXPECT_EQ(app.ReplaceFrom, "a");
  EXPECT_EQ(app.ReplaceTo, "z");

  s.ReplaceStep(true, true);  // replaces (1,1), finds (3,1)
  EXPECT_EQ(app.Doc.Cells.Text(1, 1), "z");
  EXPECT_TRUE(app.Modified);
  // The first change marks the file modified and enables overwrite-save.
  EXPECT_TRUE(app.Menus.Enabled(MenuId::OverWriteSave));
  EXPECT_EQ(Current(), std::make_pair(3, 1));

  s.ReplaceStep(false, true);  // skips (3,1), finds (4,1)
  EXPECT_EQ(app.Doc.Cells.Text(3, 1), "a");
  EXPECT_EQ(Current(), std::make_pair(4, 1));

  // The backward search after a replacement goes up from (4,1) and finds (3,1).
  s.ReplaceStep(true, false);  // replaces (4,1), back to (3,1)
  EXPECT_EQ(app.Doc.Cells.Text(4, 1), "z");
  EXPECT_EQ(Current(), std::make_pair(3, 1));

  // Going forward from (3,1), (4,1) now holds "z" and "A" fails in the default exact mode, so the
  // end message follows.
  s.ReplaceStep(true, true);  // replaces (3,1); "A" differs in exact mode
  EXPECT_EQ(app.Doc.Cells.Text(3, 1), "z");
  EXPECT_EQ(app.Doc.Cells.Text(5, 1), "A");
  EXPECT_EQ(ui.Messages(), std::vector<std::string>{"Message[Information] 置換終了: 指定された文字列は見つかりませんでした"});
  EXPECT_EQ(dialog.captions.back(), "キャンセル");
}

TEST_F(SearchTest, ReplaceAllReplacesEveryMatchOfTheAreaOnly) {
  Open({{"a", "x"}, {"ａ", "a"}, {"b", "a"}, {"a", "a"}});
  Select(1, 1, 3, 2);
  SearchSession s(app, ui, dialog, SearchDialogKind::Replace);
  s.SetUp();
  // Unchecking turns on ignoring mode, so "A" matches "a" and "ａ".
  dialog.checked = false;
  dialog.box1 = "A";
  dialog.box2 = "999";
  s.ReplaceAll();
  EXPECT_EQ(app.Doc.Cells.Text(1, 1), "999");
  EXPECT_EQ(app.Doc.Cells.Text(2, 1), "999");
  EXPECT_EQ(app.Doc.Cells.Text(3, 1), "b");
  EXPECT_EQ(app.Doc.Cells.Text(2, 2), "999");
  EXPECT_EQ(app.Doc.Cells.Text(3, 2), "999");
  EXPECT_EQ(app.Doc.Cells.Text(4, 1), "a");  // outside the area
  EXPECT_TRUE(app.Modified);
  // A `ReplaceAll` that changed something shows no message.
  EXPECT_TRUE(ui.log.empty());
  // The session goes back to its not-started state after `ReplaceAll`, and its stop caption is
  // shown only while it runs.
  EXPECT_FALSE(s.Started());
  EXPECT_EQ(dialog.captions, (std::vector<std::string>{"置換中止", "キャンセル"}));
}

// A heading click selects every grid row: the area still ends at the last
// record, so an empty search text replaces empty cells of records only.
TEST_F(SearchTest, AreaEndsAtTheLastRecordWhateverRowsAreSelected) {
  // `r1` and `r2` are the area's expected first and last rows for each selection.
  struct Case {
    const char* what;
    int row, rowSel;
    int r1, r2;
  } cases[] = {
      {"whole column", 1, 50, 1, 3},
      {"drag past the records", 2, 30, 2, 3},
      {"from the new-record row down", 4, 40, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open({{"a"}, {"b"}, {"c"}});
    Select(c.row, 2, c.rowSel, 2);
    SearchSession s(app, ui, dialog, SearchDialogKind::Replace);
    s.SetUp();
    EXPECT_EQ(s.Area().r1, c.r1);
    EXPECT_EQ(s.Area().r2, c.r2);
    // No highlight is painted below the area's last row.
    EXPECT_EQ(app.View.CellBackColor(c.r2 + 1, 2), GridViewState::kNoColor);
  }
  // A whole-column selection of item 4 with an empty search text: only the three records' empty
  // cells get "x".
  Select(1, 4, 50, 4);
  SearchSession s(app, ui, dialog, SearchDialogKind::Replace);
  s.SetUp();
  dialog.box1 = "";
  dialog.box2 = "x";
  s.ReplaceAll();
  // Empty grid rows below the records are not replaced, so no records are added.
  EXPECT_EQ(app.Doc.NEntRec, 3);
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(app.Doc.Cells.Text(r, 4), "x") << r;
  for (int r = 4; r <= 50; ++r) EXPECT_EQ(app.Doc.Cells.Text(r, 4), "") << r;
}

TEST_F(SearchTest, ReplaceAllWithoutMatchReportsAndChangesNothing) {
  Open({{"a"}, {"b"}});
  Select(1, 1, 1, 1);
  SearchSession s(app, ui, dialog, SearchDialogKind::Replace);
  s.SetUp();
  dialog.box1 = "c";
  dialog.box2 = "d";
  s.ReplaceAll();
  EXPECT_FALSE(app.Modified);
  EXPECT_EQ(ui.Messages(), std::vector<std::string>{"Message[Information] 全置換終了: 指定された文字列は見つかりませんでした"});
}

// A replacement text goes in as CP932 holds it; one that a data file
// cannot hold replaces nothing, by step or all at once.
TEST_F(SearchTest, ReplacementTextsMeetTheCodePage) {
  Open({{"a"}, {"a"}, {"a"}});
  Select(1, 1, 3, 1);
  SearchSession s(app, ui, dialog, SearchDialogKind::Replace);
  s.SetUp();
  dialog.box1 = "a";
  dialog.box2 = "x😀";
  s.ReplaceAll();
  s.ReplaceStep(true, true);  // finds (1,1)
  // `ReplaceAll` warns once and this press warns again; the first press only found (1,1).
  s.ReplaceStep(true, true);  // would replace it
  EXPECT_EQ(app.Doc.Cells.Text(1, 1), "a");
  EXPECT_EQ(app.Doc.Cells.Text(2, 1), "a");
  EXPECT_FALSE(app.Modified);
  EXPECT_EQ(ui.Messages(), std::vector<std::string>(2, "Message[Warning] 置換: 置換後の文字列: 不適切文字 [x😀]"));

  ui.log.clear();
  // Accepted text is stored as the code page round-trips it, so the wave dash comes back as the
  // full-width tilde.
  dialog.box2 = "1〜2";
  s.ReplaceAll();
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(app.Doc.Cells.Text(r, 1), "1～2") << r;
  EXPECT_TRUE(ui.log.empty());
}

TEST_F(SearchTest, RefillWhileOpenRestartsButKeepsTheArea) {
  Open({{"a"}, {"a"}, {"a"}});
  Select(2, 1, 2, 1);
  SearchSession s(app, ui, dialog, SearchDialogKind::Search);
  s.SetUp();
  dialog.box1 = "a";
  s.Forward();
  s.Forward();
  EXPECT_EQ(Current(), std::make_pair(3, 1));
  window.MoveTo(1, 1);
  // `Refill` reloads the boxes and resets the step position, but keeps the area chosen at `SetUp`,
  // so the next match is row 2, not row 1.
  s.Refill();
  EXPECT_EQ(dialog.box1, "a");
  s.Forward();
  EXPECT_EQ(Current(), std::make_pair(2, 1));
  EXPECT_EQ(s.Area().r1, 2);
}

}  // namespace
}  // namespace talo
