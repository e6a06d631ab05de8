// The main frame: menus, toolbar and status bar as built, the mirror of the
// menu state table, the command registry, start-up failure and shutdown.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QStyleOptionTitleBar>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include "app/MenuLayout.h"
#include "app/Menus.h"
#include "app/ui/frmOption.h"
#include "app/ui/mdiMain.h"
#include "platform/Text.h"
#include "support/MenuNames.h"
#include "support/TempDir.h"

using talo::TempDir;

namespace {

// Answers every modal message box while a call runs, recording
// "title|text|icon|default button".
struct BoxAnswerer {
  QStringList seen;
  // The button to press on each box. When the requested button is not on the box, the first button
  // in the box's list is pressed instead.
  QMessageBox::StandardButton press = QMessageBox::NoButton;  // NoButton: the default
  // The timer polls instead of hooking the box, because the box runs its own modal event loop
  // inside the call under test. The timer still fires in that nested loop.
  QTimer timer;
  BoxAnswerer() {
    // At 20 ms, each tick answers at most one box, so several boxes shown in a row are answered
    // one per tick.
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [this] {
      // Ticks where no modal widget is active, or where the modal widget is not a QMessageBox, do
      // nothing.
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      QAbstractButton* def = box->defaultButton();
      // Icon and default button are recorded as integer enum values, so tests compare against
      // QString::number of the QMessageBox enums. "-" stands for a box with no default button.
      seen << box->windowTitle() + "|" + box->text() + "|" + QString::number(box->icon()) + "|" +
                  (def ? QString::number(box->standardButton(def)) : QString("-"));
      QAbstractButton* b = press == QMessageBox::NoButton ? def : box->button(press);
      if (!b) b = box->buttons().value(0);
      b->click();
    });
    // The timer starts in the constructor, so the answerer must exist before the call that shows
    // the box. It keeps polling until the object goes out of scope.
    timer.start();
  }
};

// Decodes the file as CP932. On failure it returns the error in angle brackets, so a failing
// starts-with check prints the reason instead of an empty string.
std::string ReadText(const std::string& path) {
  talo::TextFile f = talo::ReadCp932File(path);
  return f.ok ? f.text : "<" + f.error + ">";
}

}  // namespace

// Each slot builds its own App and mdiMain, so no menu or window state carries over between tests.
class MdiMainTest : public QObject {
  Q_OBJECT

 private slots:
  void menusCarryNamesCaptionsShortcutsAndSeparators() {
    talo::App app;
    mdiMain w(app);
    const QList<QAction*> top = w.menuBar()->actions();
    QStringList titles;
    for (QAction* a : top) titles << a->text();
    QCOMPARE(titles, QStringList({"ﾌｧｲﾙ(&F)", "編集(&E)", "表示(&V)", "解析(&J)", "ｳｨﾝﾄﾞｳ(&W)", "オプション(&O)",
                                  "ﾍﾙﾌﾟ(&H)"}));
    // Option sits on the menu bar itself with no submenu, so it acts as a command and is run
    // through RunCommand in the option-dialog tests.
    QVERIFY(w.MenuAction(talo::MenuId::Option)->menu() == nullptr);

    struct Entry {
      const char* name;
      const char* caption;
      const char* shortcut;
    };
    // An empty shortcut string gives an empty QKeySequence, so those entries assert that the
    // action has no shortcut at all.
    for (const Entry& e : {Entry{"NewFileOpen", "新規作成(&N)", "Ctrl+N"}, Entry{"NewFileSave", "名前を付けて保存(&A)", "Ctrl+A"},
                           Entry{"CsvFileLoad", "CSV形式ファイルの読込", ""}, Entry{"FileClose", "閉じる(&Q)", "Ctrl+Q"},
                           Entry{"Quit", "終了(&X)", "Ctrl+X"}, Entry{"CopyRec", "コピー(&C)", "Ctrl+C"},
                           Entry{"PasteRec", "貼り付け(&V)", "Ctrl+V"}, Entry{"UndoEdit", "元に戻す(&U)", "Ctrl+Z"},
                           Entry{"RedoEdit", "やり直し(&R)", "Ctrl+Y"}, Entry{"USortRec", "ソート(小→大)", ""},
                           Entry{"RecTop", "先頭レコード(&T)", "Ctrl+T"}, Entry{"RecLast", "最終レコード(&B)", "Ctrl+B"},
                           Entry{"KemboACJudge", "各時点のOWAS-AC再判定", ""}, Entry{"ResultWin", "解析結果ウインドウ", ""},
                           Entry{"AbSoft", "本ソフトについて(&A)", ""}}) {
      // QVERIFY2 stops the test on a null action before it is dereferenced, and it names the
      // missing entry.
      QAction* a = w.MenuAction(talo::test::MenuNamed(e.name));
      QVERIFY2(a, e.name);
      QCOMPARE(a->objectName(), QString(e.name));
      QCOMPARE(a->text(), QString(e.caption));
      QCOMPARE(a->shortcut(), QKeySequence(QString(e.shortcut)));
    }
    // Separators: their positions within each menu, named ones by name.
    auto layoutOf = [&](const char* menu) {
      QStringList items;
      for (QAction* a : w.MenuAction(talo::test::MenuNamed(menu))->menu()->actions())
        items << (a->isSeparator() ? "|" + a->objectName() : a->objectName());
      return items.join(' ');
    };
    QCOMPARE(layoutOf("Main"),
             QString("NewFileOpen OldFileOpen OverWriteSave NewFileSave | CsvFileLoad CsvFileSave | FileClose Quit"));
    QCOMPARE(layoutOf("Edit"), QString("UndoEdit RedoEdit | FileProperty ItemProperty |sepItem InsItem DelItem | InsRec DelRec | CopyRec "
                                       "PasteRec | SearchTxt ReplaceTxt | USortRec DSortRec | DataCheck"));
    QCOMPARE(layoutOf("DispMode"), QString("ToolBarDisp StatusBarDisp |sepKembo KemboTablet | ItemHidden AllItemDisp | "
                                           "RecTop RecLast RecNew"));
    QCOMPARE(layoutOf("Analysis"),
             QString("KemboEva KemboACJudge |sepSolkJ1 SolkEvaDisp |sepSolkJ2 SolkEvaFuncCalc SolkResetEvaFunc"));
    QCOMPARE(layoutOf("WindSet"), QString("DEWin ResultWin StatusWin OTWin"));
    QCOMPARE(layoutOf("HelpExec"), QString("Tpc Exp AbSoft"));
    // The construction state: both bars are checked as shown, and Tpc starts disabled.
    QVERIFY(w.MenuAction(talo::MenuId::ToolBarDisp)->isChecked());
    QVERIFY(w.MenuAction(talo::MenuId::StatusBarDisp)->isChecked());
    QVERIFY(!w.MenuAction(talo::MenuId::Tpc)->isEnabled());
  }

  void toolbarAndStatusBar() {
    talo::App app;
    mdiMain w(app);
    QCOMPARE(w.ToolBar()->objectName(), QString("tbMain"));
    QStringList items;
    for (QAction* a : w.ToolBar()->actions()) {
      if (a->isSeparator()) {
        items << "|";
        continue;
      }
      // Each non-separator button's tooltip must equal its text and carry an icon. The caption
      // list is taken from data(), not text().
      QCOMPARE(a->toolTip(), a->text());
      QVERIFY2(!a->icon().isNull(), qPrintable(a->text()));
      items << a->data().toString();
    }
    QCOMPARE(items.join(' '),
             QString("新規作成 開く 上書き保存 | 印刷 | レコード削除 コピー 貼り付け | 元に戻す やり直し | 検索 ソート（小→大） ソート（大→小） | 中止"));
    QCOMPARE(w.statusBar()->objectName(), QString("stbMain"));
    QVERIFY(w.StatusPanel());
    const double dpi = w.screen()->logicalDotsPerInchX();
    // Status panel width is 3000 twips at 1440 twips per inch. At 96 logical dpi this gives
    // 3000*96/1440 = 200 pixels. The cast truncates, so the window must round the same way.
    QCOMPARE(w.StatusPanel()->width(), static_cast<int>(3000 * dpi / 1440));
    // The three indicator panels must exist as QLabel children of the status bar and be findable
    // by object name.
    for (const char* panel : {"stbCaps", "stbNum", "stbIns"}) QVERIFY(w.statusBar()->findChild<QLabel*>(panel));
  }

  void menusMirrorTheStateTable() {
    talo::App app;
    // KEMBO decides which system-specific entries the table shows. With it, KemboTablet becomes
    // visible and InsItem and SolkEvaDisp stay hidden once a file is open.
    app.Doc.FileProperty.SystemName = "KEMBO";
    mdiMain w(app);
    talo::SetMenusNoFile(app, w.Ui());
    QVERIFY(!w.MenuAction(talo::MenuId::Edit)->isEnabled());
    QVERIFY(!w.MenuAction(talo::MenuId::CopyRec)->isEnabled());  // its menu is off, so its Ctrl+C is off too
    QVERIFY(!w.MenuAction(talo::MenuId::KemboTablet)->isVisible());
    QVERIFY(!w.MenuAction(talo::MenuId::SepKembo)->isVisible());
    QVERIFY(w.ToolButton(talo::MenuId::ToolOpen)->isEnabled());
    QVERIFY(!w.ToolButton(talo::MenuId::ToolSearch)->isEnabled());

    // One or more records and the modified flag are set before SetMenusFileOpen, so the
    // record-dependent entries, Save and the sort buttons come out enabled.
    app.Doc.NEntRec = 2;
    app.Modified = true;
    talo::SetMenusFileOpen(app, w.Ui());
    QVERIFY(w.MenuAction(talo::MenuId::CopyRec)->isEnabled());
    QVERIFY(w.MenuAction(talo::MenuId::KemboTablet)->isVisible());
    QVERIFY(!w.MenuAction(talo::MenuId::InsItem)->isVisible());
    QVERIFY(!w.MenuAction(talo::MenuId::SolkEvaDisp)->isVisible());
    QVERIFY(w.MenuAction(talo::MenuId::Analysis)->isEnabled());
    QVERIFY(w.ToolButton(talo::MenuId::ToolSave)->isEnabled());
    QVERIFY(w.ToolButton(talo::MenuId::ToolSortDown)->isEnabled());
    // The state table leaves the abort button off. Only SetAbortButtonEnabled turns it on.
    QVERIFY(!w.ToolButton(talo::MenuId::ToolAbort)->isEnabled());
    w.Ui().SetAbortButtonEnabled(true);
    QVERIFY(w.ToolButton(talo::MenuId::ToolAbort)->isEnabled());
  }

  void commandsRunByNameAndToolbarKey() {
    talo::App app;
    mdiMain w(app);
    talo::SetMenusFileOpen(app, w.Ui());
    // The record count changes after SetMenusFileOpen, so UpdateMenus must run to refresh the
    // entries. QAction::trigger does nothing on a disabled action, so skipping this step would
    // leave ran short.
    app.Doc.NEntRec = 3;
    talo::UpdateMenus(app, w.Ui());
    QStringList ran;
    w.SetCommand(talo::MenuId::SearchTxt, [&] { ran << "SearchTxt"; });
    w.SetCommand(talo::MenuId::ToolCopy, [&] { ran << "コピー button"; });
    w.SetCommand(talo::MenuId::CopyRec, [&] { ran << "CopyRec"; });
    w.ToolButton(talo::MenuId::ToolSearch)->trigger();     // falls back on the menu entry's handler
    w.ToolButton(talo::MenuId::ToolCopy)->trigger();   // its own handler
    w.MenuAction(talo::MenuId::CopyRec)->trigger();
    w.MenuAction(talo::MenuId::DataCheck)->trigger();  // nothing attached: does nothing
    // The order follows the trigger calls, and DataCheck adds nothing to the list.
    QCOMPARE(ran, QStringList({"SearchTxt", "コピー button", "CopyRec"}));
    // RunCommand returns false when no handler is attached. StatusWin below returns true even when
    // its window is gone, because a handler is attached.
    QVERIFY(!w.RunCommand(talo::MenuId::DataCheck));

    // The abort key raises the abort request.
    app.AbortRequested = 0;
    // The abort button must be enabled first, otherwise trigger() is ignored.
    w.Ui().SetAbortButtonEnabled(true);
    w.ToolButton(talo::MenuId::ToolAbort)->trigger();
    QCOMPARE(app.AbortRequested, 1);

    // The view entries toggle their check marks and the bars.
    w.show();
    w.MenuAction(talo::MenuId::ToolBarDisp)->trigger();
    QVERIFY(!w.MenuAction(talo::MenuId::ToolBarDisp)->isChecked());
    QVERIFY(!w.ToolBar()->isVisible());
    // The check mark is mirrored into the App's state table, not just the QAction.
    QVERIFY(!app.Menus[talo::MenuId::ToolBarDisp].checked);
    w.MenuAction(talo::MenuId::StatusBarDisp)->trigger();
    QVERIFY(!w.statusBar()->isVisible());
    QVERIFY(!w.Ui().StatusBarShown());
    w.MenuAction(talo::MenuId::ToolBarDisp)->trigger();
    QVERIFY(w.ToolBar()->isVisible());
  }

  void windowMenuActivatesOpenWindowsOnly() {
    talo::App app;
    mdiMain w(app);
    w.show();
    // The labels start without a parent. AddChildWindow puts each inside a QMdiSubWindow, whose
    // parentWidget() the test uses later.
    auto* first = new QLabel("first");
    auto* second = new QLabel("second");
    QMdiSubWindow* firstFrame = w.AddChildWindow(first);
    w.AddChildWindow(second);
    // Sub-windows added after the frame is shown stay hidden until shown explicitly.
    firstFrame->show();
    second->parentWidget()->show();
    // The entry is bound to the label, not its frame, so the command has to find and activate the
    // QMdiSubWindow that holds it.
    w.SetWindowForEntry(talo::MenuId::StatusWin, first);
    // The second window is made active and the first minimised, so the command must both restore
    // the first window and make it active.
    w.MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(second->parentWidget()));
    firstFrame->showMinimized();
    QVERIFY(w.RunCommand(talo::MenuId::StatusWin));
    QCOMPARE(w.MdiArea()->activeSubWindow(), firstFrame);
    QVERIFY(!firstFrame->isMinimized());
    // Once the window is gone the entry does nothing.
    firstFrame->close();
    // QTRY waits for the event loop to remove the closed frame from the area's list.
    QTRY_COMPARE(w.MdiArea()->subWindowList().size(), 1);
    // Still true because the handler exists. The unchanged count shows that the handler neither
    // reopens nor creates a window.
    QVERIFY(w.RunCommand(talo::MenuId::StatusWin));
    QCOMPARE(w.MdiArea()->subWindowList().size(), 1);
  }

  void failedStartUpShowsTheMessageAndClosesThroughTheAbortTimer() {
    TempDir home;  // no template at all
    talo::App app;
    app.ProgramDir = home.Path();
    mdiMain w(app);
    // Created before StartUp, because the warning box blocks inside StartUp.
    BoxAnswerer answerer;
    QVERIFY(!w.StartUp());
    // Exactly one box is expected: a warning whose default is Ok.
    QCOMPARE(answerer.seen, QStringList({"TALO/KEMBO/SOLKシステムエラー|ファイルプロパティファイルが存在しません|" +
                                         QString::number(QMessageBox::Warning) + "|" +
                                         QString::number(QMessageBox::Ok)}));
    // StartUp does not close the window itself. It arms a 10 ms timer, which closes the frame once
    // the event loop runs.
    QVERIFY(w.AbortTimer()->isActive());
    QCOMPARE(w.AbortTimer()->interval(), 10);
    QVERIFY(w.Aborted());  // the program then returns kFailedStartExitCode
    bool hookCalled = false;
    // A hook returning false would block a normal quit, as the next tests show. Here it must not
    // even be asked.
    w.SetCloseFileHook([&] {
      hookCalled = true;
      return false;
    });
    w.show();
    // QTRY spins the event loop until the abort timer has fired and hidden the frame.
    QTRY_VERIFY(!w.isVisible());
    QVERIFY(!hookCalled);  // no questions after a failed start
    // The settings file is still written during the close after a failed start.
    QVERIFY(home.Exists("talo.ini"));
  }

  void startUpLoadsTheTemplateAndSetsCaptionAndIcon() {
    TempDir home;
    home.CopyFromProgramDir("normal.ifp");
    // The icon file next to the template replaces the built-in icon. The check compares cache keys
    // because QIcon has no equality operator.
    home.CopyFromProgramDir("talo.ico");
    talo::App app;
    app.ProgramDir = home.Path();
    mdiMain w(app);
    QIcon builtIn = w.windowIcon();
    QVERIFY(w.StartUp());
    QVERIFY(!w.AbortTimer()->isActive());
    QVERIFY(w.windowTitle().startsWith("TALO ver."));
    QVERIFY(w.windowIcon().cacheKey() != builtIn.cacheKey());
    QVERIFY(!w.MenuAction(talo::MenuId::Edit)->isEnabled());
    // Without talo.ini the frame starts maximised.
    QVERIFY(w.windowState() & Qt::WindowMaximized);  // no settings file
  }

  void quittingAsksTheDataFileFirstAndKeepsRunningOnCancel() {
    TempDir home;
    home.CopyFromProgramDir("normal.ifp");
    talo::App app;
    app.ProgramDir = home.Path();
    mdiMain w(app);
    QVERIFY(w.StartUp());
    w.show();
    int asked = 0;
    bool allow = false;
    // The hook counts each question and answers with allow. false keeps the program running, true
    // lets the quit go on.
    w.SetCloseFileHook([&] {
      ++asked;
      return allow;
    });
    w.MenuAction(talo::MenuId::Quit)->trigger();
    QCOMPARE(asked, 1);
    QVERIFY(w.isVisible());
    // A cancelled quit writes no settings.
    QVERIFY(!home.Exists("talo.ini"));
    allow = true;
    w.MenuAction(talo::MenuId::Quit)->trigger();
    QCOMPARE(asked, 2);
    QVERIFY(!w.isVisible());
    const std::string ini = ReadText(home.File("talo.ini"));
    // rfind(prefix, 0) == 0 is a starts-with test. The expected start is the template path on the
    // first line, an empty data-folder line because no ini existed before, and CRLF line ends.
    QVERIFY2(ini.rfind(home.File("normal.ifp") + "\r\n\r\n", 0) == 0, ini.c_str());
  }

  void optionDialogShowsTheSettingsAndWritesThemOnDecide() {
    TempDir home;
    home.CopyFromProgramDir("normal.ifp");
    // The stored template path names a file that does not exist. The lines are written with LF,
    // and the window writes them back with CRLF.
    home.WriteCp932("talo.ini", home.File("missing.ifp") + "\n/data/old\n 2 \n");
    talo::App app;
    app.ProgramDir = home.Path();
    mdiMain w(app);
    w.show();
    w.RunCommand(talo::MenuId::Option);
    // The dialog becomes a child of the frame through its MDI sub-window, so findChild on the
    // frame finds it.
    auto* dialog = w.findChild<frmOption*>();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QString("オプション"));
    QVERIFY(w.MdiArea()->subWindowList().size() == 1);
    w.RunCommand(talo::MenuId::Option);  // a second click brings the same window forward
    QCOMPARE(w.MdiArea()->subWindowList().size(), 1);
    QVERIFY(!dialog->PropFileBox()->isEnabled());
    // missing.ifp does not exist, so the box shows normal.ifp from the program folder. The box is
    // disabled and cannot be edited.
    QCOMPARE(dialog->PropFileBox()->text(), QString::fromStdString(home.File("normal.ifp")));  // the fallback
    QCOMPARE(dialog->DataFolderBox()->text(), QString("/data/old"));
    // cmdOk is the default button, which is what lets Return in the data-folder box confirm in the
    // next test.
    QVERIFY(dialog->findChild<QPushButton*>("cmdOk")->isDefault());

    dialog->DataFolderBox()->setText("/data/調査");
    dialog->findChild<QPushButton*>("cmdOk")->click();
    QTRY_VERIFY(!w.findChild<frmOption*>());  // deleted, not only closed
    const std::string ini = ReadText(home.File("talo.ini"));
    // The folder contains non-ASCII text. ReadText decodes CP932, so this checks that the text
    // survives the encoding round trip.
    QVERIFY2(ini.rfind(home.File("normal.ifp") + "\r\n/data/調査\r\n", 0) == 0, ini.c_str());

    // Cancel writes nothing.
    w.RunCommand(talo::MenuId::Option);
    dialog = w.findChild<frmOption*>();
    QVERIFY(dialog);
    dialog->DataFolderBox()->setText("/elsewhere");
    dialog->findChild<QPushButton*>("cmdCancel")->click();
    QTRY_VERIFY(!w.findChild<frmOption*>());  // deleted, not only closed
    // The file must be byte-for-byte the text saved by the earlier confirm.
    QCOMPARE(ReadText(home.File("talo.ini")), ini);
  }

  void optionDialogCloseBoxCancelKeyAndDefaultButton() {
    TempDir home;
    home.CopyFromProgramDir("normal.ifp");
    home.WriteCp932("talo.ini", home.File("normal.ifp") + "\n/data/old\n 2 \n");
    // Raw bytes are kept so the cancel paths can be compared exactly, encoding included.
    const std::string before = home.ReadBytes("talo.ini");
    talo::App app;
    app.ProgramDir = home.Path();
    mdiMain w(app);
    w.show();

    // The fixed dialog border has a close box and nothing to minimise or maximise.
    w.RunCommand(talo::MenuId::Option);
    // The dialog's frame is the only sub-window in the area.
    QMdiSubWindow* sub = w.MdiArea()->subWindowList().value(0);
    QVERIFY(sub);
    // Style metrics and title-bar geometry only mean something once the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(sub));
    // Builds the title-bar style option the way a QMdiSubWindow would, so the style can be asked
    // where it draws each button. An empty rect means that button is not drawn.
    QStyleOptionTitleBar bar;
    bar.initFrom(sub);
    bar.titleBarFlags = sub->windowFlags();
    bar.titleBarState = sub->windowState();
    bar.subControls = QStyle::SC_All;
    const int border = sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
    const int height = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, sub);
    // The title-bar rect lies inside the frame border on the left, top and right. Its height is
    // the title-bar metric less the border.
    bar.rect = QRect(border, border, sub->width() - 2 * border, height - border);
    auto control = [&](QStyle::SubControl c) { return sub->style()->subControlRect(QStyle::CC_TitleBar, &bar, c, sub); };
    QVERIFY(control(QStyle::SC_TitleBarMinButton).isEmpty());
    QVERIFY(control(QStyle::SC_TitleBarMaxButton).isEmpty());
    const QRect closeBox = control(QStyle::SC_TitleBarCloseButton);
    QVERIFY(!closeBox.isEmpty());
    w.findChild<frmOption*>()->DataFolderBox()->setText("/elsewhere");
    QTest::mouseMove(sub, closeBox.center());  // the title bar acts on the control under the mouse
    QTest::mouseClick(sub, Qt::LeftButton, {}, closeBox.center());
    QTRY_VERIFY(!w.findChild<frmOption*>());  // deleted, not only closed

    // Esc is the cancel key. The entry works at once after a close, before
    // the closed window is deleted.
    w.RunCommand(talo::MenuId::Option);
    auto* dialog = w.findChild<frmOption*>();
    QVERIFY(dialog);
    dialog->findChild<QPushButton*>("cmdCancel")->click();
    w.RunCommand(talo::MenuId::Option);
    // Cancel was clicked and the entry run again at once. QTRY waits until the old dialog is
    // deleted and exactly one remains. The single sub-window shows that no second frame was
    // opened.
    QTRY_COMPARE(w.findChildren<frmOption*>().size(), 1);
    QCOMPARE(w.MdiArea()->subWindowList().size(), 1);
    dialog = w.findChild<frmOption*>();
    QVERIFY(dialog);
    dialog->DataFolderBox()->setText("/elsewhere");
    // The text was changed before Esc, so an unchanged file shows that nothing was written.
    QTest::keyClick(dialog->DataFolderBox(), Qt::Key_Escape);
    QTRY_VERIFY(!w.findChild<frmOption*>());  // deleted, not only closed
    QCOMPARE(home.ReadBytes("talo.ini"), before);

    // Enter in the data-folder box is "決定".
    w.RunCommand(talo::MenuId::Option);
    dialog = w.findChild<frmOption*>();
    QVERIFY(dialog);
    dialog->DataFolderBox()->setText("/data/新");
    QTest::keyClick(dialog->DataFolderBox(), Qt::Key_Return);
    QTRY_VERIFY(!w.findChild<frmOption*>());  // deleted, not only closed
    const std::string ini = ReadText(home.File("talo.ini"));
    // Return in the line edit confirms through the default button, so the new folder is written as
    // the second line.
    QVERIFY2(ini.rfind(home.File("normal.ifp") + "\r\n/data/新\r\n", 0) == 0, ini.c_str());
  }

  void placementInTwipsRoundTrips() {
    talo::App app;
    mdiMain w(app);
    QVERIFY(w.Ui().ScreenWidthTwips() > 0);
    QVERIFY(w.Ui().ScreenHeightTwips() > 0);
    // The fields are state, top, left, height and width in twips, matching the comparisons below.
    w.Ui().ApplyMainWindowPlacement({0, 600, 900, 7200, 9600});
    w.show();
    talo::WindowPlacement p = w.Ui().MainWindowPlacement();
    QCOMPARE(p.state, 0);
    // One pixel in twips. At 96 dpi this is 1440/96 = 15 twips, the rounding allowed when twips
    // are converted to whole pixels and back.
    const double twips = 1440.0 / w.screen()->logicalDotsPerInchX();
    QVERIFY(std::abs(p.top - 600) <= twips);
    QVERIFY(std::abs(p.left - 900) <= twips);
    QVERIFY(std::abs(p.height - 7200) <= twips);
    QVERIFY(std::abs(p.width - 9600) <= twips);
    // States 2 and 1 must be read back exactly after they are applied.
    w.Ui().ApplyMainWindowPlacement({2, 0, 0, 0, 0});
    QCOMPARE(w.Ui().MainWindowPlacement().state, 2);
    w.Ui().ApplyMainWindowPlacement({1, 0, 0, 0, 0});
    QCOMPARE(w.Ui().MainWindowPlacement().state, 1);
  }

  void questionsPreselectTheRequestedButton() {
    talo::App app;
    mdiMain w(app);
    BoxAnswerer answerer;
    // Yes overrides the preselected No, so the answer is Yes while the box still records No as its
    // default.
    answerer.press = QMessageBox::Yes;
    QCOMPARE(w.Ui().Ask("削除しますか", "削除確認", talo::Buttons::YesNoCancel, talo::Answer::No, talo::Icon::Question),
             talo::Answer::Yes);
    // NoButton presses the default, so the Cancel answer shows that Cancel was preselected.
    answerer.press = QMessageBox::NoButton;
    QCOMPARE(w.Ui().Ask("続けますか", "確認", talo::Buttons::OkCancel, talo::Answer::Cancel, talo::Icon::Warning),
             talo::Answer::Cancel);
    QCOMPARE(answerer.seen,
             QStringList({"削除確認|削除しますか|" + QString::number(QMessageBox::Question) + "|" +
                              QString::number(QMessageBox::No),
                          "確認|続けますか|" + QString::number(QMessageBox::Warning) + "|" +
                              QString::number(QMessageBox::Cancel)}));
  }
};

// QTEST_MAIN creates the QApplication the widgets need. The .moc include is required because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(MdiMainTest)
#include "mdi_main_test.moc"
