// The editing commands on the real data grid window, offscreen: the Qt
// selection reaches the commands and the grid shows what they changed.
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QtTest>

#include "editor/EditorFixture.h"
#include "editor/ui/EditCommandHost.h"
#include "editor/ui/frmDataEdit.h"
#include "support/TempDir.h"

using namespace talo;

class EditCommandsWindowTest : public QObject {
  Q_OBJECT

 private:
  // Rebuilt in init for every test, so each test starts with the same four records in a fresh
  // window.
  std::unique_ptr<TempDir> dir;
  std::unique_ptr<App> app;
  std::unique_ptr<FakeUi> ui;
  frmDataEdit* window = nullptr;

  DataGridView* Grid() const { return window->vsfMain(); }
  // Reads the grid's display text, so checks see what the view shows; row and column are 1-based.
  QString Shown(int row, int col) const {
    return Grid()->model()->index(row - 1, col - 1).data(Qt::DisplayRole).toString();
  }
  // Clicks (row, col), then shift-clicks (rowSel, colSel), as a user selects.
  void SelectCells(int row, int col, int rowSel, int colSel) {
    auto click = [this](int r, int c, Qt::KeyboardModifiers mods) {
      QModelIndex index = Grid()->model()->index(r - 1, c - 1);
      // Scrolls first so that the cell's visual rectangle lies inside the viewport when it is
      // clicked.
      Grid()->scrollTo(index);
      QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, mods, Grid()->visualRect(index).center());
    };
    click(row, col, Qt::NoModifier);
    click(rowSel, colSel, Qt::ShiftModifier);
  }
  // Commands run against the window, so they act on its Qt selection and current cell.
  bool Run(talo::EditCommand command) { return RunEditCommand(*app, *ui, *window, command); }

 private slots:
  void init() {
    dir = std::make_unique<TempDir>();
    app = std::make_unique<App>();
    ui = std::make_unique<FakeUi>();
    test::SetUpTalo(*app, dir->Path());
    test::PutRecords(*app, {{"山田", "170", "1"}, {"佐藤", "160", "2"}, {"鈴木", "150", "1"}, {"田中", "180", "2"}});
    app->DataFilePath = dir->File("a.crd");
    app->FileOpened = true;
    window = new frmDataEdit(*app, *ui);
    window->resize(900, 500);
    window->show();
    window->Rules().ShowLoadedGrid();
    QVERIFY(QTest::qWaitForWindowExposed(window));
  }
  void cleanup() {
    app->Modified = false;
    delete window;
  }

  void deletingSelectedRecordsUpdatesTheGrid() {
    // The selection is made bottom-up, from row 3 to row 2, yet the question names records 2 to 3.
    // After the delete, 田中 moves to row 2, and row 3 is the empty row with no heading number.
    SelectCells(3, 1, 2, 2);
    ui->answers = {Answer::Yes};
    QVERIFY(Run(talo::EditCommand::DelRec));
    QCOMPARE(ui->log.at(0), std::string("Ask[YesNoCancel,No,Question] レコード削除: 第2～3レコードを削除してよろしいですか"));
    QCOMPARE(Shown(2, 1), QString("田中"));
    QCOMPARE(Grid()->model()->headerData(2, Qt::Vertical, Qt::DisplayRole).toString(), QString(""));
    QCOMPARE(window->windowTitle(), QString("データ入力・編集  [2レコード]"));
    QCOMPARE(Grid()->currentIndex().row() + 1, 2);
  }

  void copiedRecordsPasteBeforeTheCurrentRecord() {
    // Scrolled sideways, a heading click leaves the current cell inside the row.
    Grid()->horizontalScrollBar()->setValue(Grid()->horizontalScrollBar()->maximum() / 2);
    QTest::mouseClick(Grid()->verticalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(5, Grid()->verticalHeader()->sectionViewportPosition(0) + 3));
    QVERIFY(Run(talo::EditCommand::CopyRec));
    QCOMPARE(app->CopyBuf.NCopyItem(), app->Doc.NEntItem);
    // PasteRec inserts before the current record 3: 山田 becomes row 3 and 鈴木 shifts to row 4,
    // giving 5 records.
    SelectCells(3, 2, 3, 2);
    QVERIFY(Run(talo::EditCommand::PasteRec));
    QCOMPARE(app->Doc.NEntRec, 5);
    QCOMPARE(Shown(3, 1), QString("山田"));
    QCOMPARE(Shown(4, 1), QString("鈴木"));
    // The model always shows one row fewer than the cell table holds.
    QCOMPARE(Grid()->model()->rowCount(), app->Doc.Cells.Rows() - 1);
  }

  void insertedItemShiftsHeadingsAndHiddenItemsLeaveTheView() {
    // Inserting at item 2 renumbers the old item 2 to 3)身長 and shifts its values right.
    SelectCells(1, 2, 1, 2);
    QVERIFY(Run(talo::EditCommand::InsItem));
    QCOMPARE(Grid()->model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QString("3)身長"));
    QCOMPARE(Shown(1, 3), QString("170"));
    // Although only rows 1–2 are selected, hiding acts on whole items 3 and 4.
    SelectCells(1, 3, 2, 4);
    QVERIFY(Run(talo::EditCommand::ItemHidden));
    QVERIFY(Grid()->isColumnHidden(2));
    QVERIFY(Grid()->isColumnHidden(3));
    QVERIFY(!Grid()->isColumnHidden(4));
    QCOMPARE(app->Doc.NHiddenItem, 2);
    QVERIFY(Run(talo::EditCommand::AllItemDisp));
    QVERIFY(!Grid()->isColumnHidden(2));
    if (const char* shot = std::getenv("TALO_SHOT")) window->grab().save(shot);
  }

  void undoAndRedoShowTheChangeAndMoveTheCursorThere() {
    SelectCells(3, 1, 2, 2);
    ui->answers = {Answer::Yes};
    QVERIFY(Run(talo::EditCommand::DelRec));
    SelectCells(1, 3, 1, 3);
    QVERIFY(Run(talo::EditCommand::ItemHidden));
    QVERIFY(Grid()->isColumnHidden(2));
    // Undo goes in reverse order: the first undo unhides the column, and the second restores the
    // two deleted records. The cursor moves to row 2, where that change was.
    QVERIFY(Run(talo::EditCommand::UndoEdit));
    QVERIFY(!Grid()->isColumnHidden(2));
    QVERIFY(Run(talo::EditCommand::UndoEdit));
    QCOMPARE(Shown(2, 1), QString("佐藤"));
    QCOMPARE(Shown(3, 1), QString("鈴木"));
    QCOMPARE(Grid()->model()->rowCount(), app->Doc.Cells.Rows() - 1);
    QCOMPARE(Grid()->currentIndex().row() + 1, 2);
    QCOMPARE(window->windowTitle(), QString("データ入力・編集  [2/4レコード]"));
    QVERIFY(Run(talo::EditCommand::RedoEdit));
    QCOMPARE(Shown(2, 1), QString("田中"));
    QCOMPARE(app->Doc.NEntRec, 2);
    QVERIFY(app->Modified);
  }

  void textFromAnotherProgramPastesIntoTheGrid() {
    // Outside text overwrites from the current cell instead of inserting: 田中 in row 4 becomes 高橋,
    // and 伊藤 adds record 5. That makes 5 records, not 6.
    ui->clipboard = "高橋\t175\r\n伊藤\t165\r\n";
    SelectCells(4, 1, 4, 1);
    QVERIFY(Run(talo::EditCommand::PasteRec));
    QCOMPARE(app->Doc.NEntRec, 5);
    QCOMPARE(Shown(4, 1), QString("高橋"));
    QCOMPARE(Shown(5, 2), QString("165"));
    QCOMPARE(Grid()->model()->headerData(4, Qt::Vertical, Qt::DisplayRole).toString(), QString("5"));
  }

  // A drag with the mouse selects the rectangle it spans, as Shift+click does.
  void draggingSelectsTheRectangle() {
    auto centre = [this](int r, int c) { return Grid()->visualRect(Grid()->model()->index(r - 1, c - 1)).center(); };
    // Moves carry the held left button, as a real drag does; rows 1–3 by items 1–3 give 9 selected
    // cells.
    QTest::mousePress(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, centre(1, 1));
    for (QPoint p : {centre(1, 2), centre(2, 2), centre(3, 2), centre(3, 3)}) {
      QMouseEvent move(QEvent::MouseMove, p, Grid()->viewport()->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
      QApplication::sendEvent(Grid()->viewport(), &move);
    }
    QTest::mouseRelease(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, centre(3, 3));
    QCOMPARE(Grid()->selectionModel()->selectedIndexes().size(), 9);
    QVERIFY(Run(talo::EditCommand::CopyRec));
    QCOMPARE(app->CopyBuf.NCopyRec(), 3);
    QCOMPARE(app->CopyBuf.NCopyItem(), 3);
    // The copy buffer's cells are 1-based too: (1, 1) is the first copied record's first item.
    QCOMPARE(app->CopyBuf.Cell(1, 1), std::string("山田"));
  }

  // Delete clears the selected cells of the records in one change.
  void deleteClearsTheSelectedCells() {
    SelectCells(2, 1, 3, 2);
    // Rows 2–3, items 1–2 are cleared. Row 3, item 2 then shows 999, and row 4 is untouched; all
    // of it is recorded as a single undo step.
    QTest::keyClick(Grid(), Qt::Key_Delete);
    QCOMPARE(Shown(2, 1), QString(""));
    QCOMPARE(Shown(3, 2), QString("999"));
    QCOMPARE(Shown(4, 2), QString("180"));
    QCOMPARE(app->History.UndoCount(), std::size_t{1});
    QVERIFY(app->Modified);
  }

  // An item selected by its heading is the item's records: it copies as
  // whole items and pastes before another item, whose information then
  // shows the new item.
  void aColumnSelectedByItsHeadingPastesAsAnItem() {
    auto heading = [this](int col) {
      QTest::mouseClick(Grid()->horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier,
                        QPoint(Grid()->horizontalHeader()->sectionViewportPosition(col - 1) + 5, 5));
    };
    heading(2);
    QVERIFY(Run(talo::EditCommand::CopyRec));
    QCOMPARE(app->CopyBuf.NCopyRec(), app->Doc.NEntRec);
    QCOMPARE(app->CopyBuf.NCopyItem(), 1);
    heading(3);
    QVERIFY(window->txtItemInfo()->toPlainText().startsWith("3)性別"));
    // Item 2 pastes as a new item 3 without asking. The old 性別 becomes 4), while the record count
    // stays at 4.
    QVERIFY(Run(talo::EditCommand::PasteRec));
    QVERIFY(ui->log.empty());
    QCOMPARE(Shown(1, 3), QString("170"));
    QCOMPARE(Shown(4, 3), QString("180"));
    QCOMPARE(Shown(1, 4), QString("1"));
    QCOMPARE(Grid()->model()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QString("4)性別"));
    // The item information, which showed 3)性別, now describes the new item 3.
    QVERIFY(window->txtItemInfo()->toPlainText().startsWith("3), 型:"));
    QCOMPARE(app->Doc.NEntRec, 4);
  }

  void refusedValueInTheEditorStopsTheCommand() {
    SelectCells(1, 2, 1, 2);
    // The typed letters open the editor on a numeric item. InsRec still reports success, but it
    // inserts nothing while the refused value keeps the editor open.
    QTest::keyClicks(Grid(), "abc");
    QVERIFY(Grid()->Editor() != nullptr);
    QVERIFY(Run(talo::EditCommand::InsRec));
    QCOMPARE(app->Doc.NEntRec, 4);
    QVERIFY(Grid()->Editor() != nullptr);
  }
};

QTEST_MAIN(EditCommandsWindowTest)
#include "edit_commands_window_test.moc"
