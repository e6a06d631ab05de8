// The data window inside the main window, driven by keys and clicks as a
// user drives it (the KEMBO sample file, offscreen): the keyboard after the
// menus, the reason of a refused value in the status bar, the status
// window's error lines as links, the posture figure at the smallest width.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QImage>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextBlock>
#include <QtTest>

#include <filesystem>

#include "app/ui/OutputCommands.h"
#include "app/ui/OutputWindowHost.h"
#include "app/ui/mdiMain.h"
#include "editor/ui/DataCheckHost.h"
#include "editor/ui/DataEditHost.h"
#include "editor/ui/EditCommandHost.h"
#include "editor/ui/frmDataEdit.h"
#include "posture/ui/PosturePicture.h"
#include "support/TempDir.h"

using talo::TempDir;

class EntryHabitsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> home;
  std::unique_ptr<talo::App> app;
  std::unique_ptr<mdiMain> main;
  talo::frmDataEdit* window = nullptr;

  talo::DataGridView* Grid() const { return window->vsfMain(); }
  std::string Cell(int r, int c) const { return app->Doc.Cells.TextCopy(r, c); }
  // Keys as the user types them, to whatever has the keyboard.
  void Keys(const QString& text) {
    for (QChar ch : text) {
      QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : main.get();
      QTest::keyClick(target, ch.toLatin1());
    }
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target = QApplication::activePopupWidget();
    if (!target) target = QApplication::focusWidget() ? QApplication::focusWidget() : main.get();
    QTest::keyClick(target, key, mods);
    QTest::qWait(20);
  }
  void Shot(QWidget* w, const char* name) {
    if (!qEnvironmentVariableIsEmpty("TALO_SCREENSHOT_DIR"))
      w->grab().save(qEnvironmentVariable("TALO_SCREENSHOT_DIR") + "/" + name);
  }

 private slots:
  void init() {
    home = std::make_unique<TempDir>();
    std::filesystem::create_directories(home->File("samples"));
    for (const char* f : {"kembo.ifp", "KemboACTbl1.csv", "samples/kembo_sample.crd"}) home->CopyFromProgramDir(f);
    home->WriteCp932("talo.ini", home->File("kembo.ifp") + "\n");
    app = std::make_unique<talo::App>();
    app->ProgramDir = home->Path();
    main = std::make_unique<mdiMain>(*app);
    talo::AttachDataEditor(*main);
    talo::AttachDataCheck(*main);
    talo::AttachEditCommands(*main);
    talo::AttachOutputCommands(*main);
    QVERIFY(main->StartUp());
    main->resize(1000, 700);
    main->show();
    QVERIFY(QTest::qWaitForWindowActive(main.get()));
    app->DataFilePath = home->File("samples/kembo_sample.crd");
    app->DataFileKind = "crd";
    app->FileOpened = true;
    main->Ui().OpenDataWindow();
    window = main->DataWindow();
    QVERIFY(window);
    QVERIFY(app->Doc.NEntRec > 0);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Grid()));
  }
  void cleanup() {
    app->Modified = false;
    app->Cancelled = 0;
    main.reset();
  }

  // Alt+V Esc, Alt+J Esc, then Alt+V Up Enter (新規レコード) and typing:
  // every key lands in the new record, none in a menu bar that shows nothing.
  void keysAfterKeyboardMenusReachTheGrid() {
    const int records = app->Doc.NEntRec;
    Key(Qt::Key_V, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    Key(Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Grid()));
    Key(Qt::Key_J, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    Key(Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Grid()));
    Key(Qt::Key_V, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    Key(Qt::Key_Up);
    Key(Qt::Key_Return);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QTRY_COMPARE(app->View.Row(), records + 1);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Grid()));
    Keys("2");
    Key(Qt::Key_Tab);
    Keys("1");
    Key(Qt::Key_Tab);
    QCOMPARE(app->Doc.NEntRec, records + 1);
    QCOMPARE(Cell(records + 1, 2), std::string("2"));
    QCOMPARE(Cell(records + 1, 3), std::string("1"));
  }

  // However the menu bar came to hold the keyboard, a key it shows no
  // title for goes on to the grid.
  void aKeyInAnIdleMenuBarReachesTheGrid() {
    window->Rules().MoveTo(3, 3);
    main->menuBar()->setFocus();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(main->menuBar()));
    Keys("2");
    QCOMPARE(QApplication::focusWidget() == Grid() || QApplication::focusWidget() == Grid()->Editor(), true);
    QVERIFY(Grid()->Editor());
    QCOMPARE(Grid()->Editor()->text(), QString("2"));
    Key(Qt::Key_Return);
    QCOMPARE(Cell(3, 3), std::string("2"));
  }

  // Alt alone: either the keys stay with the grid, or the menu bar that
  // takes them shows it (its first title highlighted).
  void altAloneLeavesNoKeyUnseen() {
    main->menuBar()->repaint();
    const QImage idle = main->menuBar()->grab().toImage();
    QTest::keyPress(Grid(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(Grid(), Qt::Key_Alt, Qt::NoModifier);
    QTest::qWait(50);
    if (QApplication::focusWidget() == main->menuBar()) {
      main->menuBar()->repaint();
      QVERIFY(main->menuBar()->grab().toImage() != idle);
      Shot(main->menuBar(), "menubar_keyboard.png");
      Key(Qt::Key_Escape);
    }
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Grid()));
  }

  // A refused value: the editor stays, the status bar says why until the
  // next key, and no message box appears.
  void statusBarShowsWhyAValueWasRefused() {
    window->Rules().MoveTo(1, 2);
    Keys("9");
    Key(Qt::Key_Return);
    QVERIFY(Grid()->Editor());
    QCOMPARE(main->statusBar()->currentMessage(), QString("指定外コード [9]"));
    QVERIFY(!QApplication::activeModalWidget());
    Shot(main.get(), "refused_value.png");
    Key(Qt::Key_Backspace);
    QCOMPARE(main->statusBar()->currentMessage(), QString());
    Keys("3");
    Key(Qt::Key_Return);
    QVERIFY(!Grid()->Editor());
    QCOMPARE(Cell(1, 2), std::string("3"));
    QCOMPARE(main->statusBar()->currentMessage(), QString());
  }

  // Double-clicking an error line of the data check takes the grid there.
  void errorLinesOfTheStatusWindowAreLinks() {
    app->Doc.Cells.SetText(7, 4, "9");
    QVERIFY(main->RunCommand(talo::MenuId::DataCheck));
    talo::frmStatus* status = main->Ui().Outputs().StatusWindow();
    QVERIFY(status);
    QPlainTextEdit* text = status->txtMain;
    QTextBlock line = text->document()->firstBlock();
    QVERIFY(line.text().startsWith("第7レコード / 4)"));
    text->moveCursor(QTextCursor::Start);
    const QPoint at = text->cursorRect(QTextCursor(line)).center() + QPoint(4, 0);
    QTest::mouseDClick(text->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTRY_COMPARE(app->View.Row(), 7);
    QCOMPARE(app->View.Col(), 4);
    QCOMPARE(Grid()->currentIndex().row(), 6);
    QCOMPARE(Grid()->currentIndex().column(), 3);
    QTRY_COMPARE(main->MdiArea()->activeSubWindow(), qobject_cast<QMdiSubWindow*>(window->parentWidget()));
    // The summary line leads nowhere.
    QTextBlock last = text->document()->lastBlock();
    while (last.isValid() && !last.text().startsWith("<<")) last = last.previous();
    QVERIFY(last.isValid());
    window->Rules().MoveTo(2, 2);
    QTest::mouseDClick(text->viewport(), Qt::LeftButton, Qt::NoModifier,
                       text->cursorRect(QTextCursor(last)).center() + QPoint(4, 0));
    QCOMPARE(app->View.Row(), 2);
  }

  // At the smallest width the window still lays out: the figure stays
  // beside the item information.
  void postureFigureStaysAtTheSmallestWidth() {
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    QVERIFY(frame);
    frame->resize(120, frame->height());
    QTest::qWait(50);
    QTRY_VERIFY(frame->width() * 15 >= 4000);
    talo::PosturePicture* picture = window->picKembo();
    QVERIFY(picture->isVisible());
    QVERIFY(picture->geometry().right() <= window->width());
    QVERIFY(picture->geometry().left() > window->txtItemInfo()->geometry().right());
    Shot(main.get(), "kembo_smallest.png");
  }
};

QTEST_MAIN(EntryHabitsTest)
#include "entry_habits_test.moc"
