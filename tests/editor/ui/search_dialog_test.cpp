// The search and replace dialogs in the main window, offscreen: captions,
// the yellow area, stepping with the buttons, replace all, closing.
#include <QApplication>
#include <QLabel>
#include <QtTest>

#include "app/ui/mdiMain.h"
#include "editor/ui/DataEditHost.h"
#include "editor/ui/SearchHost.h"
#include "editor/ui/frmDataEdit.h"
#include "editor/ui/frmReplace.h"
#include "editor/ui/frmSearch.h"
#include "support/TempDir.h"

using talo::TempDir;

// Qt Test calls init before each test function and cleanup after it, so every test gets its own
// directory, app and main window.
class SearchDialogTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> home;
  // Held by pointer so that init can make a fresh one. The main window keeps a reference to it, so
  // the window is reset first in cleanup, and it is declared after the app so that it is destroyed
  // first.
  std::unique_ptr<talo::App> app;
  std::unique_ptr<mdiMain> main;

  // A new file with the records "a", "b", "a", "A" in item 1.
  void OpenFile() {
    // The cells are written directly, so the record count is set by hand and the grid is refreshed
    // to show them. Column 0 gets the record number as text.
    QVERIFY(main->RunCommand(talo::MenuId::NewFileOpen));
    talo::frmDataEdit* window = main->DataWindow();
    QVERIFY(window);
    const char* texts[] = {"a", "b", "a", "A"};
    for (int r = 1; r <= 4; ++r) {
      app->Doc.Cells.SetText(r, 1, texts[r - 1]);
      app->Doc.Cells.SetText(r, 0, std::to_string(r));
    }
    app->Doc.NEntRec = 4;
    window->RefreshGrid();
    window->Rules().MoveTo(1, 1);
  }
  // Returns null once the dialog has been destroyed, which lets QTRY_VERIFY poll for closing.
  template <class T>
  T* Dialog() {
    return main->findChild<T*>();
  }
  // Saves a screenshot only when TALO_SCREENSHOT_DIR is set; otherwise it does nothing.
  void Shot(QWidget* w, const char* name) {
    if (!qEnvironmentVariableIsEmpty("TALO_SCREENSHOT_DIR"))
      w->grab().save(qEnvironmentVariable("TALO_SCREENSHOT_DIR") + "/" + name);
  }

 private slots:
  void init() {
    home = std::make_unique<TempDir>();
    // A minimal settings file with a single item, written in CP932 as the program reads it.
    home->WriteCp932("normal.ifp", "TALO\nNORMAL\n\n\n\n\n\n1\n1,\"名前\",\"\",1,\"\",\"\",800,0\n");
    app = std::make_unique<talo::App>();
    app->ProgramDir = home->Path();
    main = std::make_unique<mdiMain>(*app);
    talo::AttachDataEditor(*main);
    talo::AttachSearch(*main);
    QVERIFY(main->StartUp());
    main->resize(900, 600);
    main->show();
  }
  // Clears the modified flag and the cancel count before the window goes, so tearing it down does
  // not stop on a save question.
  void cleanup() {
    app->Modified = false;
    app->Cancelled = 0;
    main.reset();
  }

  void searchDialogFindsAndClosesBackToTheArea() {
    // With no file open the command still succeeds but opens no dialog.
    QVERIFY(main->RunCommand(talo::MenuId::ToolSearch));  // no file: nothing opens
    QVERIFY(!Dialog<talo::frmSearch>());
    OpenFile();
    app->SearchText = std::string(1, 'A');  // (GCC 12 warns falsely on assigning a short literal here)
    QVERIFY(main->RunCommand(talo::MenuId::ToolSearch));
    auto* dlg = Dialog<talo::frmSearch>();
    QVERIFY(dlg);
    QCOMPARE(dlg->windowTitle(), QString("検索"));
    QCOMPARE(dlg->txtSearchText()->text(), QString("A"));
    QVERIFY(dlg->chkSearchMode()->isChecked());
    QCOMPARE(dlg->chkSearchMode()->text(), QString("大/小文字、全角/半角、カナ/ひらがなを区別する"));
    QCOMPARE(dlg->cmdNSearch()->text(), QString("次検索"));
    QCOMPARE(dlg->cmdBSearch()->text(), QString("前検索"));
    QCOMPARE(dlg->cmdCancel()->text(), QString("キャンセル"));
    QVERIFY(dlg->cmdNSearch()->isDefault());
    QVERIFY(dlg->findChild<QLabel*>() && dlg->findChild<QLabel*>()->text() == "検索文字列");

    talo::frmDataEdit* window = main->DataWindow();
    QAbstractItemModel* model = window->vsfMain()->model();
    // View row 3 is record 4, as the cursor check below shows (record 4 at view row 3). Yellow
    // marks it as inside the search area.
    QCOMPARE(model->index(3, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));

    // Matching is case-sensitive, so starting from record 1 only record 4's "A" matches "A".
    dlg->cmdNSearch()->click();
    QCOMPARE(app->View.Row(), 4);
    QCOMPARE(window->vsfMain()->currentIndex().row(), 3);
    // With the case distinction off, "a" matches records 1 and 3 in turn, starting again from the
    // top.
    dlg->chkSearchMode()->setChecked(false);
    dlg->txtSearchText()->setText("a");  // an edit starts over at the top
    dlg->cmdNSearch()->click();
    QCOMPARE(app->View.Row(), 1);
    dlg->cmdNSearch()->click();
    QCOMPARE(app->View.Row(), 3);
    Shot(main.get(), "search_main.png");
    Shot(dlg, "search_dialog.png");

    // After closing, the area's yellow is gone, the case setting and the last text are kept in the
    // app, and view row 3 is selected.
    QTest::keyClick(dlg, Qt::Key_Escape);
    QTRY_VERIFY(!Dialog<talo::frmSearch>());
    QCOMPARE(model->index(3, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 255));
    QVERIFY(app->IgnoreCase);
    QCOMPARE(app->SearchText, std::string("a"));
    QVERIFY(window->vsfMain()->selectionModel()->isSelected(model->index(3, 0)));
  }

  void replaceDialogReplacesAllAndMarksTheFileModified() {
    OpenFile();
    // Rows 1 to 2 selected in the view: the area is just those.
    talo::frmDataEdit* window = main->DataWindow();
    QAbstractItemModel* model = window->vsfMain()->model();
    // The area follows the view's selection. Selecting rows 0 to 1 makes the last area row 2,
    // while a single current cell spreads the area over all 4 records.
    window->vsfMain()->selectionModel()->select(QItemSelection(model->index(0, 0), model->index(1, 0)),
                                                 QItemSelectionModel::ClearAndSelect);
    QVERIFY(main->RunCommand(talo::MenuId::ReplaceTxt));
    auto* dlg = Dialog<talo::frmReplace>();
    QVERIFY(dlg);
    QCOMPARE(dlg->Session().Area().r2, 2);
    dlg->close();
    QTRY_VERIFY(!Dialog<talo::frmReplace>());
    window->vsfMain()->SetCurrentCell(1, 1);  // one cell again
    QVERIFY(main->RunCommand(talo::MenuId::ReplaceTxt));
    dlg = Dialog<talo::frmReplace>();
    QVERIFY(dlg);
    QCOMPARE(dlg->Session().Area().r2, 4);
    QCOMPARE(dlg->windowTitle(), QString("置換"));
    QStringList captions;
    for (QPushButton* b : {dlg->cmdRepNS(), dlg->cmdNRepNS(), dlg->cmdRepBS(), dlg->cmdNRepBS(), dlg->cmdRepAll(),
                           dlg->cmdCancel()})
      captions << b->text();
    QCOMPARE(captions, QStringList({"置換＆次検索", "非置換＆次検索", "置換＆前検索", "非置換＆前検索", "全置換",
                                    "キャンセル"}));
    dlg->txtRText1()->setText("a");
    dlg->txtRText2()->setText("z");
    dlg->cmdRepNS()->click();  // finds (1,1) only
    QCOMPARE(app->Doc.Cells.TextCopy(1, 1), std::string("a"));
    dlg->cmdRepNS()->click();  // replaces it, finds (3,1)
    QCOMPARE(app->Doc.Cells.TextCopy(1, 1), std::string("z"));
    QCOMPARE(app->View.Row(), 3);
    // The save entry being enabled shows the replacement marked the file as changed.
    QVERIFY(main->MenuAction(talo::MenuId::OverWriteSave)->isEnabled());
    // Within records 1 to 4 this replaces record 3's "a" and leaves record 4's "A" as it was.
    dlg->cmdRepAll()->click();
    QCOMPARE(app->Doc.Cells.TextCopy(3, 1), std::string("z"));
    QCOMPARE(app->Doc.Cells.TextCopy(4, 1), std::string("A"));
    QCOMPARE(dlg->cmdCancel()->text(), QString("キャンセル"));
    Shot(dlg, "replace_dialog.png");

    // Choosing the entry again refills the boxes and keeps the dialog.
    dlg->txtRText1()->setText("q");
    // Running the entry again returns the same dialog and refills the first box with "a", throwing
    // away the typed "q".
    QVERIFY(main->RunCommand(talo::MenuId::ReplaceTxt));
    QCOMPARE(Dialog<talo::frmReplace>(), dlg);
    QCOMPARE(dlg->txtRText1()->text(), QString("a"));

    dlg->close();
    QTRY_VERIFY(!Dialog<talo::frmReplace>());
  }

  // Both dialogs open, and come forward again, with the cursor in the text
  // to find, its text selected: typing replaces it at once.
  void theCursorStandsInTheTextToFind() {
    OpenFile();
    app->SearchText = std::string(1, 'b');
    QVERIFY(main->RunCommand(talo::MenuId::SearchTxt));
    auto* search = Dialog<talo::frmSearch>();
    QVERIFY(search);
    QCOMPARE(search->focusWidget(), static_cast<QWidget*>(search->txtSearchText()));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(search->txtSearchText()));
    QTest::keyClicks(QApplication::focusWidget(), "a");
    QCOMPARE(search->txtSearchText()->text(), QString("a"));
    search->close();
    QTRY_VERIFY(!Dialog<talo::frmSearch>());

    QVERIFY(main->RunCommand(talo::MenuId::ReplaceTxt));
    auto* replace = Dialog<talo::frmReplace>();
    QVERIFY(replace);
    QCOMPARE(replace->focusWidget(), static_cast<QWidget*>(replace->txtRText1()));
    // Focus is moved away to the second box and the main window, so the check below shows that
    // running the command again brings it back to the first box.
    replace->txtRText2()->setFocus();
    main->activateWindow();
    QVERIFY(main->RunCommand(talo::MenuId::ReplaceTxt));  // again while open
    QCOMPARE(replace->focusWidget(), static_cast<QWidget*>(replace->txtRText1()));
    replace->close();
    QTRY_VERIFY(!Dialog<talo::frmReplace>());
  }

  void closingTheFileClosesTheDialog() {
    OpenFile();
    QVERIFY(main->RunCommand(talo::MenuId::SearchTxt));
    QVERIFY(Dialog<talo::frmSearch>());
    // Cleared so that closing the file asks no save question.
    app->Modified = false;
    QVERIFY(main->RunCommand(talo::MenuId::FileClose));
    QTRY_VERIFY(!Dialog<talo::frmSearch>());
  }
};

QTEST_MAIN(SearchDialogTest)
#include "search_dialog_test.moc"
