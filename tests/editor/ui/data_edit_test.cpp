// The data grid window with a real cell editor, offscreen.
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QVBoxLayout>
#include <QInputMethodEvent>
#include <QPointer>
#include <QLineEdit>
#include <QtTest>

#include "editor/EditorFixture.h"
#include "editor/ui/frmDataEdit.h"
#include "support/TempDir.h"

using namespace talo;

class DataEditTest : public QObject {
  Q_OBJECT

 private:
  // Rebuilt in init for every test, so each test starts with a fresh temp directory, document and
  // fake UI.
  std::unique_ptr<TempDir> dir;
  std::unique_ptr<App> app;
  std::unique_ptr<FakeUi> ui;
  // Created in init and deleted in cleanup; a test that reparents it must unparent it before its
  // parent dies.
  frmDataEdit* window = nullptr;

  // Reads the document's cell table, not the grid, with 1-based record and item numbers.
  std::string Cell(int r, int c) const { return app->Doc.Cells.TextCopy(r, c); }
  DataGridView* Grid() const { return window->vsfMain(); }
  void TypeText(const QString& text) {
    // Plain keys for ASCII; Japanese arrives as composed text from the input method.
    for (QChar ch : text) {
      // ASCII goes as key clicks. Other characters go as an input-method preedit followed by a
      // commit.
      if (ch.unicode() < 128) {
        QTest::keyClicks(Grid()->Editor() ? static_cast<QWidget*>(Grid()->Editor()) : Grid(), QString(ch));
      } else {
        QWidget* target = Grid()->Editor() ? static_cast<QWidget*>(Grid()->Editor()) : Grid();
        QInputMethodEvent preedit(QString(ch), {});
        QApplication::sendEvent(target, &preedit);
        // The preedit may have opened the cell editor, so the target is looked up again before the
        // commit is sent.
        target = Grid()->Editor() ? static_cast<QWidget*>(Grid()->Editor()) : Grid();
        QInputMethodEvent commit;
        commit.setCommitString(QString(ch));
        QApplication::sendEvent(target, &commit);
      }
    }
  }

 private slots:
  void init() {
    dir = std::make_unique<TempDir>();
    app = std::make_unique<App>();
    ui = std::make_unique<FakeUi>();
    test::SetUpTalo(*app, dir->Path());
    test::PutRecords(*app, {{"山田", "170", "1"}});
    app->DataFilePath = dir->File("a.crd");
    app->FileOpened = true;
    window = new frmDataEdit(*app, *ui);
    window->resize(800, 500);
    window->show();
    // Fills the grid from the document once the window is shown: one record, 山田 / 170 / 1.
    window->Rules().ShowLoadedGrid();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    Grid()->setFocus();
  }
  void cleanup() {
    app->Modified = false;
    delete window;
  }

  void acceptedValueIsCommittedInCanonicalForm() {
    window->Rules().MoveTo(1, 2);
    // Full-width digits are accepted and stored in canonical form: １６５．５０ becomes 165.5, with the
    // trailing zero dropped.
    TypeText("１６５．５０");
    QVERIFY(Grid()->Editor() != nullptr);
    QTest::keyClick(Grid()->Editor(), Qt::Key_Return);
    QCOMPARE(Grid()->Editor(), nullptr);
    QCOMPARE(Cell(1, 2), std::string("165.5"));
    QVERIFY(app->Modified);
    // Return commits the value and moves down a row; row 2 is the empty row after the single
    // record.
    QCOMPARE(Grid()->currentIndex().row() + 1, 2);
    QVERIFY(app->ImeOpen);  // the last text came through the input method
  }

  void rejectedValueKeepsTheEditorOpen() {
    window->Rules().MoveTo(1, 4);
    // February 30 is refused. Because every key was ASCII, the input method was never opened.
    TypeText("2024/02/30");
    QTest::keyClick(Grid()->Editor(), Qt::Key_Return);
    QVERIFY(Grid()->Editor() != nullptr);
    QCOMPARE(Grid()->Editor()->text(), QString("2024/02/30"));
    QCOMPARE(Cell(1, 4), std::string(""));
    QCOMPARE(Grid()->currentIndex().row() + 1, 1);
    QVERIFY(!app->ImeOpen);
    // A click elsewhere does not leave the cell either.
    QRect other = Grid()->visualRect(Grid()->model()->index(0, 0));
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, other.center());
    QVERIFY(Grid()->Editor() != nullptr);
    QCOMPARE(Grid()->currentIndex().column() + 1, 4);
    // Mended, it goes in.
    Grid()->Editor()->setText("2024/2/29");
    QTest::keyClick(Grid()->Editor(), Qt::Key_Tab);
    // 2024 is a leap year, so 2024/2/29 passes and is stored zero-padded; Tab commits and moves
    // right.
    QCOMPARE(Cell(1, 4), std::string("2024/02/29"));
    QCOMPARE(Grid()->currentIndex().column() + 1, 5);
    // A refused value raises no message box through the UI.
    QVERIFY(ui->Messages().empty());
  }

  void escapeCancelsAndF2KeepsTheText() {
    window->Rules().MoveTo(1, 1);
    // F2 opens the editor on the cell's current text; Escape then discards the typed x.
    QTest::keyClick(Grid(), Qt::Key_F2);
    QVERIFY(Grid()->Editor() != nullptr);
    QCOMPARE(Grid()->Editor()->text(), QString("山田"));
    QTest::keyClicks(Grid()->Editor(), "x");
    QTest::keyClick(Grid()->Editor(), Qt::Key_Escape);
    QCOMPARE(Grid()->Editor(), nullptr);
    QCOMPARE(Cell(1, 1), std::string("山田"));
    QVERIFY(!app->Modified);
  }

  void typingIntoTheEmptyRowMakesARecord() {
    // A row far below is pulled back to row 2, the single empty row after the one record, and the
    // column lands on 2.
    Grid()->setCurrentIndex(Grid()->model()->index(19, 3));  // far below the last record
    QCOMPARE(Grid()->currentIndex().row() + 1, 2);
    QCOMPARE(Grid()->currentIndex().column() + 1, 2);
    // The empty row already shows 9 in item 3 before anything is typed.
    QCOMPARE(Cell(2, 3), std::string("9"));
    TypeText("158");
    QTest::keyClick(Grid()->Editor(), Qt::Key_Return);
    QCOMPARE(app->Doc.NEntRec, 2);
    QCOMPARE(Grid()->model()->headerData(1, Qt::Vertical).toString(), QString("2"));
    // The title shows the current row over the record count: row 3 of 2 records after Return moved
    // down.
    QCOMPARE(window->windowTitle(), QString("データ入力・編集  [3/2レコード]"));
    // Cleared again when left without a value.
    QTest::keyClick(Grid(), Qt::Key_Up);
    QCOMPARE(Cell(3, 3), std::string(""));
  }

  // The test places the window inside a frame whose actions hold Ctrl+O, Ctrl+S and Ctrl+N. Each
  // key pressed on the grid must reach its action, three hits in all, and none may open the cell
  // editor.
  void menuShortcutsPassTheGrid() {
    // The grid must not take the frame's Ctrl shortcuts (Ctrl+O, Ctrl+S ...).
    QWidget frame;
    auto* layout = new QVBoxLayout(&frame);
    window->setParent(&frame);
    layout->addWidget(window);
    int hits = 0;
    for (const char* key : {"Ctrl+O", "Ctrl+S", "Ctrl+N"}) {
      auto* action = new QAction(key, &frame);
      action->setShortcut(QKeySequence(key));
      frame.addAction(action);
      connect(action, &QAction::triggered, [&hits] { ++hits; });
    }
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    Grid()->setFocus();
    QTest::keyClick(Grid(), Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(Grid(), Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(Grid(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(hits, 3);
    QCOMPARE(Grid()->Editor(), nullptr);
    // Unparented before the frame goes out of scope, so the frame does not delete the window that
    // cleanup deletes.
    window->setParent(nullptr);
  }

  void tabAndEnterMoveBetweenCells() {
    window->Rules().MoveTo(1, 1);
    // Tab and Backtab move between cells while the grid keeps focus; Return moves down one row.
    QTest::keyClick(Grid(), Qt::Key_Tab);
    QCOMPARE(Grid()->currentIndex().column() + 1, 2);
    QVERIFY(Grid()->hasFocus());
    QTest::keyClick(Grid(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(Grid()->currentIndex().column() + 1, 1);
    QTest::keyClick(Grid(), Qt::Key_Return);
    QCOMPARE(Grid()->currentIndex().row() + 1, 2);
  }

  void aFailedLoadClosesTheWindowItself() {
    // A second window loads an unreadable data file. Load returns false, warns, clears FileOpened
    // and the path, and the window deletes itself, which the QPointer observes within two seconds.
    dir->WriteBytes("bad.crd", "not a data file");
    app->DataFilePath = dir->File("bad.crd");
    app->Settings.PropFilePath = dir->File("none.ifp");
    dir->CopyFromProgramDir("normal.ifp");
    auto* failing = new frmDataEdit(*app, *ui);
    QPointer<frmDataEdit> alive(failing);
    failing->show();
    QVERIFY(!failing->Load());
    QCOMPARE(ui->Messages().back(), std::string("Message[Warning] ファイル読込エラー: 指定されたファイルは読み込めません"));
    QVERIFY(!app->FileOpened);
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), 2000);
    QCOMPARE(app->DataFilePath, std::string());
  }

  void keysAndClicksBelowTheNewRecordRowStayInIt() {
    // The new-record row is row 2. Down, PageDown and a click on row 7 all leave both the current
    // cell and the selection at model (1, 1).
    window->Rules().MoveTo(2, 3);  // the new-record row, moved on to item 2
    QCOMPARE(Grid()->currentIndex().column() + 1, 2);
    QTest::keyClick(Grid(), Qt::Key_Down);
    QTest::keyClick(Grid(), Qt::Key_PageDown);
    QModelIndex expected = Grid()->model()->index(1, 1);
    QCOMPARE(Grid()->currentIndex(), expected);
    QCOMPARE(Grid()->selectionModel()->selectedIndexes(), QModelIndexList{expected});
    QRect below = Grid()->visualRect(Grid()->model()->index(6, 3));
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, below.center());
    QCOMPARE(Grid()->currentIndex(), expected);
    QCOMPARE(Grid()->selectionModel()->selectedIndexes(), QModelIndexList{expected});
  }

  void columnsFollowTheItemsAndAResizeIsKept() {
    // ItemTable is indexed by 1-based item number, so item 3 is grid column 2. Widths are stored
    // at 15 units per pixel: 1500 shows as 100 px.
    app->Doc.ItemTable[3].Hidden = true;
    app->Doc.ItemTable[2].Width = 1500;
    window->Rules().ShowLoadedGrid();
    QVERIFY(Grid()->isColumnHidden(2));
    QCOMPARE(Grid()->columnWidth(1), 100);
    QCOMPARE(app->Doc.NHiddenItem, 1);
    // Dragging grid column 3, which is item 4, to 120 px stores 120 × 15 = 1800.
    Grid()->horizontalHeader()->resizeSection(3, 120);  // as the user drags it
    QCOMPARE(app->Doc.ItemTable[4].Width, 1800);
    // Tab passes over the hidden column.
    window->Rules().MoveTo(1, 2);
    QTest::keyClick(Grid(), Qt::Key_Tab);
    QCOMPARE(Grid()->currentIndex().column() + 1, 4);
  }

  void ctrlHomeAndEnd() {
    // Replaces the records with three, so Ctrl+End stops on record 3 rather than on the empty row
    // after it.
    test::PutRecords(*app, {{"a", "1"}, {"b", "2"}, {"c", "3"}});
    window->Rules().ShowLoadedGrid();
    QTest::keyClick(Grid(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(Grid()->currentIndex().row() + 1, 3);
    QTest::keyClick(Grid(), Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(Grid()->currentIndex().row() + 1, 1);
    QCOMPARE(Grid()->currentIndex().column() + 1, 1);
  }

  // At the record limit no row follows the last record: Ctrl+End, Down and
  // Enter stay in record 9,999 and typing there changes it, making none.
  void aFullFileHasNoRowAfterItsLastRecord() {
    // At 9999 records the model shows no empty row. The cell table keeps 10000 rows, one more than
    // the model's rows, as elsewhere.
    std::vector<std::vector<std::string>> records(9999, {"x", "170"});
    test::PutRecords(*app, records);
    window->Rules().ShowLoadedGrid();
    QCOMPARE(Grid()->model()->rowCount(), 9999);
    QTest::keyClick(Grid(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(Grid(), Qt::Key_Down);
    QCOMPARE(Grid()->currentIndex().row() + 1, 9999);
    QCOMPARE(window->windowTitle(), QString("データ入力・編集  [9999/9999レコード]"));
    window->Rules().MoveTo(9999, 2);
    TypeText("1");
    QTest::keyClick(Grid()->Editor(), Qt::Key_Return);
    QCOMPARE(Cell(9999, 2), std::string("1"));
    QCOMPARE(app->Doc.NEntRec, 9999);
    QCOMPARE(app->Doc.Cells.Rows(), 10000);
    QCOMPARE(Grid()->model()->rowCount(), 9999);
    QCOMPARE(window->windowTitle(), QString("データ入力・編集  [9999/9999レコード]"));
  }
};

QTEST_MAIN(DataEditTest)
#include "data_edit_test.moc"
