// Undo and redo over every command that changes the document, run as the
// user runs it: after the command and "元に戻す" the document equals the
// one before byte for byte (cells, headings, item table, counts, hidden
// columns); "やり直し" makes the change again.
#include "editor/UndoRedo.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/Menus.h"
#include "data/FilePropertyForm.h"
#include "editor/DataWindow.h"
#include "editor/EditCommands.h"
#include "editor/EditorFixture.h"
#include "editor/ItemProperty.h"
#include "editor/Search.h"
#include "editor/Sort.h"
#include "posture/KemboCommands.h"
#include "posture/KemboTablet.h"
#include "support/TempDir.h"

namespace talo {
namespace {

// Records the last caption, every layout mode and the last current cell. The current cell starts
// at (-1, -1), so a set cell can be told apart.
struct CommandView : EditCommandsView {
  std::string caption;
  std::vector<std::string> layouts;
  std::pair<int, int> current{-1, -1};
  void SetCaption(std::string_view c) override { caption = c; }
  void Layout(std::string_view mode) override { layouts.emplace_back(mode); }
  void CurrentCellSet(int row, int col) override { current = {row, col}; }
};

// Case mode is always on and the two boxes are plain strings. The window must be set before a
// SearchSession is built on this dialog.
struct ReplaceDialog : SearchDialogView {
  std::string box1, box2;
  DataWindow* window = nullptr;
  bool ModeChecked() const override { return true; }
  void SetModeChecked(bool) override {}
  std::string BoxText(int box) const override { return box == 1 ? box1 : box2; }
  void SetBoxText(int box, const std::string& text) override { (box == 1 ? box1 : box2) = text; }
  void SetCancelCaption(std::string_view) override {}
  DataWindow* Window() override { return window; }
};

class UndoRedoTest : public ::testing::Test {
 protected:
  // TALO: items 1..8 defined, records whose cell (r, c) holds "r-c".
  void OpenTalo(int records) {
    // Items 6 to 8 are replaced and item 3 is hidden. Cell (r, c) holds "r-c", so cell (3, 5)
    // holds "3-5", which the replace case searches for.
    test::SetUpTalo(app, dir.Path());
    app.Doc.ItemTable[6] = test::Item("体重", ItemType::Continuous, "999");
    app.Doc.ItemTable[7] = test::Item("部署", ItemType::Text, "");
    app.Doc.ItemTable[8] = test::Item("備考", ItemType::Text, "");
    app.Doc.ItemTable[3].Hidden = true;
    std::vector<std::vector<std::string>> rows;
    for (int r = 1; r <= records; ++r) {
      rows.emplace_back();
      for (int c = 1; c <= 8; ++c) rows.back().push_back(std::to_string(r) + "-" + std::to_string(c));
    }
    test::PutRecords(app, rows);
    Shown();
  }
  // KEMBO with an action-category table that judges by the back code.
  void OpenKembo(int records) {
    test::SetUpKembo(app, dir.Path());
    // Every posture combination maps to its back code b, so a record's category always equals its
    // back code.
    for (int b = 1; b <= 4; ++b)
      for (int a = 1; a <= 3; ++a)
        for (int l = 1; l <= 7; ++l)
          for (int w = 1; w <= 3; ++w) app.Kembo.AcTable[static_cast<std::size_t>(AcTableIndex(b, a, l, w))] = b;
    app.Kembo.AcTableLoaded = true;
    std::vector<std::vector<std::string>> rows;
    for (int r = 1; r <= records; ++r)
      rows.push_back({"00:00:" + std::to_string(10 + r), std::to_string(r % 4 + 1), "1", "2", "1", "x", "1", "c"});
    test::PutRecords(app, rows);
    Shown();
  }
  // Each open ends the same way as a real file read: the grid is shown, the menus are set for an
  // open file, and only then is the modified flag cleared.
  void Shown() {
    app.DataFilePath = dir.File("a.crd");
    app.FileOpened = true;
    window.ShowLoadedGrid();
    SetMenusFileOpen(app, ui);
    app.Modified = false;
  }
  // Sets the current cell first, then the far corner of the selection.
  void Select(int row, int col, int rowSel, int colSel) {
    app.View.SetCurrent(row, col);
    app.View.SetSelection(rowSel, colSel);
  }
  bool CursorInside() const {
    const int r = app.View.Row(), c = app.View.Col();
    // Rows run from 1 to one past the last record, which is the new-record row; columns run from 1
    // to the last item.
    return r >= 1 && r <= app.Doc.NEntRec + 1 && c >= 1 && c <= app.Doc.NEntItem;
  }

  TempDir dir;
  App app;
  FakeUi ui;
  test::RecordingView windowView;
  // Built from app and ui, which are declared above it and so are already constructed.
  DataWindow window{app, ui, windowView};
  CommandView view;
  ReplaceDialog dialog;
};

// The document as the user's file holds it: the new-record row shows the
// missing-value texts only while the cursor is there, so it is left out
// where the cursor may differ.
Document WithoutNewRecordRow(Document doc) {
  // m is the new-record row, just past the last record; every column, 0 included, is cleared.
  const int m = doc.NEntRec + 1;
  for (int c = 0; c < doc.Cells.Cols(); ++c) doc.Cells.SetText(m, c, "");
  return doc;
}

// Declared ahead so that Step can name it before the class is defined.
class UndoRedoTable;
using Step = std::function<void(UndoRedoTable&)>;

struct Case {
  const char* what;
  bool kembo;
  Step prepare;  // before the snapshot: cursor, copy buffer, answers
  Step act;
};

// The fixture made directly constructible: TestBody is empty, and the accessors hand its protected
// members to the case lambdas.
class UndoRedoTable : public UndoRedoTest {
 public:
  void TestBody() override {}
  App& A() { return app; }
  FakeUi& U() { return ui; }
  DataWindow& W() { return window; }
  CommandView& V() { return view; }
  ReplaceDialog& D() { return dialog; }
  // Opens 10 records, runs prepare, takes the snapshot, then acts. The command must both leave an
  // undo entry and change the document.
  void Run(const Case& c) {
    if (c.kembo) OpenKembo(10);
    else OpenTalo(10);
    app.View.SetCurrent(2, 2);
    if (c.prepare) c.prepare(*this);
    const Document before = app.Doc;
    c.act(*this);
    ASSERT_TRUE(app.History.CanUndo()) << "the command kept nothing to undo";
    ASSERT_FALSE(app.Doc.SameAs(before)) << "the command changed nothing";
    const Document after = app.Doc;
    EXPECT_TRUE(app.Menus.Enabled(MenuId::UndoEdit));
    EXPECT_FALSE(app.Menus.Enabled(MenuId::RedoEdit));

    // Cleared before the undo and before the redo, so each step is shown to mark the file changed
    // by itself.
    app.Modified = false;
    ASSERT_TRUE(UndoEdit(app, ui, view));
    EXPECT_TRUE(app.Doc.SameAs(before));
    EXPECT_TRUE(app.Modified);
    EXPECT_TRUE(CursorInside());
    EXPECT_EQ(view.current, std::make_pair(app.View.Row(), app.View.Col()));
    EXPECT_TRUE(app.Menus.Enabled(MenuId::RedoEdit));
    EXPECT_TRUE(app.Menus.Enabled(MenuId::ToolRedo));

    app.Modified = false;
    ASSERT_TRUE(RedoEdit(app, ui, view));
    // Compared without the new-record row, since its missing-value texts depend on where the
    // cursor ended up.
    EXPECT_TRUE(WithoutNewRecordRow(app.Doc).SameAs(WithoutNewRecordRow(after)));
    EXPECT_TRUE(app.Modified);
    EXPECT_TRUE(CursorInside());
    EXPECT_FALSE(app.Menus.Enabled(MenuId::RedoEdit));

    // Back and forth once more: the commands keep what they need.
    ASSERT_TRUE(UndoEdit(app, ui, view));
    EXPECT_TRUE(app.Doc.SameAs(before));
  }
};

// Queues one Yes for the command's confirmation question.
void Yes(UndoRedoTable& t) { t.U().answers = {Answer::Yes}; }

const Case kCases[] = {
    {"a typed value", false, nullptr,
     [](UndoRedoTable& t) {
       std::string v = "１７０";
       // Commits a full-width value into record 4, item 6.
       t.W().CommitEdit(4, 6, v);
     }},
    {"a typed value that makes a new record", false,
     [](UndoRedoTable& t) { t.W().MoveTo(11, 2); },
     [](UndoRedoTable& t) {
       std::string v = "55";
       t.W().CommitEdit(11, 6, v);
     }},
    {"a copied block pasted over cells", false,
     [](UndoRedoTable& t) {
       // Copies records 1 to 2 across items 1 to 3 and pastes them with their top-left corner at
       // (7, 4).
       t.A().View.SetCurrent(1, 1);
       t.A().View.SetSelection(2, 3);
       CopyRec(t.A(), t.U());
       t.A().View.SetCurrent(7, 4);
     },
     [](UndoRedoTable& t) { PasteRec(t.A(), t.U(), t.V()); }},
    {"whole records pasted", false,
     [](UndoRedoTable& t) {
       t.A().View.SetCurrent(2, 1);
       t.A().View.SetSelection(3, t.A().Doc.NEntItem);
       CopyRec(t.A(), t.U());
       t.A().View.SetCurrent(5, 1);
     },
     [](UndoRedoTable& t) { PasteRec(t.A(), t.U(), t.V()); }},
    {"whole item columns pasted", false,
     [](UndoRedoTable& t) {
       t.A().View.SetCurrent(1, 2);
       t.A().View.SetSelection(10, 3);
       CopyRec(t.A(), t.U());
       t.A().View.SetCurrent(1, 5);
     },
     [](UndoRedoTable& t) { PasteRec(t.A(), t.U(), t.V()); }},
    {"text from another program that makes new records", false,
     [](UndoRedoTable& t) {
       // Three lines pasted from record 9 fill records 9, 10 and 11; the last one is new.
       t.U().clipboard = "1\t2\r\nabc\t\r\n3\t4\r\n";
       t.A().View.SetCurrent(9, 2);
     },
     [](UndoRedoTable& t) { PasteRec(t.A(), t.U(), t.V()); }},
    {"an item inserted", false, [](UndoRedoTable& t) { t.A().View.SetCurrent(3, 3); },
     [](UndoRedoTable& t) { InsItem(t.A(), t.U(), t.V()); }},
    {"items deleted, a hidden one among them", false,
     [](UndoRedoTable& t) {
       t.A().View.SetCurrent(3, 2);
       t.A().View.SetSelection(3, 4);
       Yes(t);
     },
     [](UndoRedoTable& t) { DelItem(t.A(), t.U(), t.V()); }},
    {"a record inserted", false, nullptr, [](UndoRedoTable& t) { InsRec(t.A(), t.U(), t.V()); }},
    {"records deleted up to the last", false,
     [](UndoRedoTable& t) {
       // The selection runs to row 12, past the last record, 10.
       t.A().View.SetCurrent(8, 2);
       t.A().View.SetSelection(12, 2);
       Yes(t);
     },
     [](UndoRedoTable& t) { DelRec(t.A(), t.U(), t.V()); }},
    {"every record deleted", false,
     [](UndoRedoTable& t) {
       t.A().View.SetCurrent(1, 1);
       t.A().View.SetSelection(10, 1);
       Yes(t);
     },
     [](UndoRedoTable& t) { DelRec(t.A(), t.U(), t.V()); }},
    {"items hidden", false,
     [](UndoRedoTable& t) {
       t.A().View.SetCurrent(1, 1);
       t.A().View.SetSelection(1, 4);
     },
     [](UndoRedoTable& t) { ItemHidden(t.A(), t.U(), t.V()); }},
    {"all items shown", false, nullptr, [](UndoRedoTable& t) { AllItemDisp(t.A(), t.U(), t.V()); }},
    {"records sorted", false, Yes,
     [](UndoRedoTable& t) { SortRecords(t.A(), t.U(), SortDirection::Descending); }},
    {"one value replaced", false,
     [](UndoRedoTable& t) {
       // The area is the whole grid; "3-5" occurs only in cell (3, 5).
       t.A().View.SetCurrent(1, 1);
       t.A().View.SetSelection(10, 8);
       t.D().window = &t.W();
     },
     [](UndoRedoTable& t) {
       SearchSession s(t.A(), t.U(), t.D(), SearchDialogKind::Replace);
       s.SetUp();
       t.D().box1 = "3-5";
       t.D().box2 = "置換";
       s.ReplaceStep(false, true);  // finds the value
       s.ReplaceStep(true, true);   // replaces it
     }},
    {"every match replaced", false,
     [](UndoRedoTable& t) {
       // Done in prepare, before the snapshot: item 7 of records 1, 3, 5, 7 and 9 holds "営業",
       // which gives five matches.
       for (int r = 1; r <= 10; r += 2) t.A().Doc.Cells.SetText(r, 7, "営業");
       t.A().View.SetCurrent(1, 1);
       t.A().View.SetSelection(10, 8);
       t.D().window = &t.W();
     },
     [](UndoRedoTable& t) {
       SearchSession s(t.A(), t.U(), t.D(), SearchDialogKind::Replace);
       s.SetUp();
       t.D().box1 = "営業";
       t.D().box2 = "販売";
       s.ReplaceAll();
     }},
    {"file properties", false, nullptr,
     [](UndoRedoTable& t) {
       FilePropertyFields f = FilePropertyOpen(t.A());
       f.userName = "別の人";
       f.comments[2] = "調査2";
       FilePropertyDecide(t.A(), t.U(), f);
     }},
    {"item properties applied", false, nullptr,
     [](UndoRedoTable& t) {
       ItemPropertyView v;
       ItemPropertyDialog d(t.A(), t.U(), v);
       d.Open(2);
       // The name carries double quotes, the case the grid heading rewrites in the dialog test.
       d.Name = "身長\"cm\"";
       d.Missing = "000";
       d.Apply();
     }},
    {"a posture typed into a KEMBO record judges its category", true, nullptr,
     [](UndoRedoTable& t) {
       std::string v = "4";
       // With the table above, setting record 3's back code to 4 should judge its category as 4.
       t.W().CommitEdit(3, 2, v);
     }},
    {"the tablet's commit of a record", true, nullptr,
     [](UndoRedoTable& t) {
       ApplyTabletEdits(t.A(), t.U(), TabletEdits(t.A(), 2, {4, 2, 3, 1, 2}, "00:10:00", "tablet"), 0);
     }},
    {"the tablet's commit of a new record", true, [](UndoRedoTable& t) { t.W().MoveTo(11, 2); },
     [](UndoRedoTable& t) {
       ApplyTabletEdits(t.A(), t.U(), TabletEdits(t.A(), 11, {1, 1, 1, 1, 1}, "00:10:00", "new"), 11);
     }},
    {"the OWAS re-judgement of every record", true, Yes,
     [](UndoRedoTable& t) { KemboACJudge(t.A(), t.U()); }},
    {"KEMBO records deleted", true,
     [](UndoRedoTable& t) {
       t.A().View.SetCurrent(3, 1);
       t.A().View.SetSelection(5, 1);
       Yes(t);
     },
     [](UndoRedoTable& t) { DelRec(t.A(), t.U(), t.V()); }},
};

// Each case gets a fresh table, and SCOPED_TRACE names the case in any failure.
TEST(UndoRedo, EveryCommandIsTakenBackByteForByteAndMadeAgain) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    UndoRedoTable t;
    t.Run(c);
  }
}

TEST_F(UndoRedoTest, UndoTwiceRedoOnceWalksTheHistory) {
  OpenTalo(5);
  const Document start = app.Doc;
  EXPECT_FALSE(app.Menus.Enabled(MenuId::UndoEdit));
  EXPECT_FALSE(app.Menus.Enabled(MenuId::ToolUndo));
  EXPECT_FALSE(UndoEdit(app, ui, view));  // nothing yet
  EXPECT_FALSE(app.Modified);

  std::string v = "12";
  window.MoveTo(2, 6);
  window.CommitEdit(2, 6, v);
  const Document one = app.Doc;
  Select(3, 3, 3, 3);
  InsItem(app, ui, view);
  const Document two = app.Doc;
  Select(4, 1, 5, 1);
  ui.answers = {Answer::Yes};
  DelRec(app, ui, view);
  // The edit, the inserted item and the deleted records make three entries.
  EXPECT_EQ(app.History.UndoCount(), 3u);

  ASSERT_TRUE(UndoEdit(app, ui, view));
  EXPECT_TRUE(app.Doc.SameAs(two));
  EXPECT_EQ(app.View.Row(), 4);  // the records came back here
  ASSERT_TRUE(UndoEdit(app, ui, view));
  EXPECT_TRUE(app.Doc.SameAs(one));
  EXPECT_EQ(app.View.Col(), 3);  // where the item had come in
  EXPECT_EQ(view.caption, "データ入力・編集  [4/5レコード]");
  ASSERT_TRUE(RedoEdit(app, ui, view));
  EXPECT_TRUE(app.Doc.SameAs(two));
  EXPECT_TRUE(app.Menus.Enabled(MenuId::UndoEdit));
  EXPECT_TRUE(app.Menus.Enabled(MenuId::RedoEdit));

  // A new change drops what could be redone.
  std::string w = "7";
  // The history then holds the edit, the inserted item and this new edit, so three undos reach the
  // start.
  window.CommitEdit(1, 2, w);
  EXPECT_FALSE(app.History.CanRedo());
  EXPECT_FALSE(app.Menus.Enabled(MenuId::RedoEdit));
  ASSERT_TRUE(UndoEdit(app, ui, view));
  ASSERT_TRUE(UndoEdit(app, ui, view));
  ASSERT_TRUE(UndoEdit(app, ui, view));
  EXPECT_TRUE(app.Doc.SameAs(start));
  EXPECT_FALSE(UndoEdit(app, ui, view));
  // Back at the file as it was read, it still counts as changed.
  EXPECT_TRUE(app.Modified);
}

TEST_F(UndoRedoTest, OpeningAndClosingAFileDropTheHistory) {
  OpenTalo(3);
  std::string v = "1";
  window.CommitEdit(1, 6, v);
  EXPECT_TRUE(app.History.CanUndo());
  window.ShowLoadedGrid();  // every read of a file (open, import, new) ends here
  EXPECT_FALSE(app.History.CanUndo());
  window.CommitEdit(1, 6, v = "2");
  ASSERT_TRUE(UndoEdit(app, ui, view));
  EXPECT_TRUE(app.History.CanRedo());
  window.Closed();
  EXPECT_FALSE(app.History.CanUndo());
  EXPECT_FALSE(app.History.CanRedo());
  EXPECT_FALSE(UndoEdit(app, ui, view));  // no file
}

TEST_F(UndoRedoTest, UndoInTheNewRecordRowKeepsItsMissingValueTexts) {
  OpenTalo(3);
  // Record 4 is the new-record row when there are 3 records.
  window.MoveTo(4, 2);  // the new-record row shows the missing-value texts
  EXPECT_EQ(app.Doc.Cells.Text(4, 6), "999");
  std::string v = "60";
  window.CommitEdit(4, 6, v);
  EXPECT_EQ(app.Doc.NEntRec, 4);
  // The cursor leaves the row before the undo, so the undo itself must bring the cursor back and
  // the missing-value texts with it.
  window.MoveTo(5, 2);
  ASSERT_TRUE(UndoEdit(app, ui, view));
  EXPECT_EQ(app.Doc.NEntRec, 3);
  EXPECT_EQ(app.View.Row(), 4);
  EXPECT_EQ(app.Doc.Cells.Text(4, 6), "999");  // the cursor is in it again
  EXPECT_EQ(app.Doc.Cells.Text(4, 0), "");
  EXPECT_EQ(app.Doc.Cells.Text(5, 6), "");     // the row after it is empty
  EXPECT_EQ(view.caption, "データ入力・編集  [4/3レコード]");
}

}  // namespace
}  // namespace talo
