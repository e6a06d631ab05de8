// The output windows inside the main frame: the help menu's overview and
// about box, the window-menu entries, and progress in both display modes.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>
#include <QtTest>

#include "app/Progress.h"
#include "app/StatusLog.h"
#include "app/ui/OutputCommands.h"
#include "app/ui/OutputWindowHost.h"
#include "app/ui/frmAbout.h"
#include "app/ui/frmProg.h"
#include "app/ui/frmResult.h"
#include "app/ui/mdiMain.h"
#include "platform/ui/ReportPreview.h"

class OutputCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void overviewAndWindowMenu() {
    talo::App app;
    app.Doc.FileProperty.SystemName = "TALO";
    mdiMain w(app);
    // Binds the handlers for the entries this test runs. Without a handler, RunCommand returns
    // false.
    talo::AttachOutputCommands(w);
    w.resize(900, 700);
    w.show();
    // The overview opens the result window on a one-page document.
    QVERIFY(w.RunCommand(talo::MenuId::Exp));
    QVERIFY(app.ResultWinShown);
    talo::frmResult* result = w.Ui().Outputs().ResultWindow();
    QVERIFY(result);
    QCOMPARE(result->vspRst->PageCount(), 1);
    QCOMPARE(QString::fromStdString(app.Reports.Shown().Page(0).items.at(0).text), QStringLiteral("(準備中）"));

    talo::ShowStatusWindow(app, w.Ui());
    talo::StatusLogAppend(app, w.Ui(), "データエラーは見つかりませんでした.\r\n");
    // Two sub-windows are expected: the result window and the status window.
    QCOMPARE(w.MdiArea()->subWindowList().size(), 2);
    // The screenshot is saved to the temp folder for inspection only. Nothing checks it.
    w.grab().save(QDir::tempPath() + QStringLiteral("/talo_main_outputs.png"));

    // The window menu restores a minimised window and gives it the focus.
    w.Ui().Outputs().ResultFrame()->showMinimized();
    QVERIFY(w.RunCommand(talo::MenuId::ResultWin));
    QVERIFY(!w.Ui().Outputs().ResultFrame()->isMinimized());
    QCOMPARE(w.MdiArea()->activeSubWindow(), w.Ui().Outputs().ResultFrame());
    QVERIFY(w.RunCommand(talo::MenuId::StatusWin));
    QCOMPARE(w.MdiArea()->activeSubWindow(), w.Ui().Outputs().StatusFrame());

    // Closed by the user: flag cleared, the entry does nothing any more.
    w.Ui().Outputs().StatusFrame()->close();
    QTRY_COMPARE(w.MdiArea()->subWindowList().size(), 1);
    QVERIFY(!app.StatusWinShown);
    QVERIFY(w.RunCommand(talo::MenuId::StatusWin));
    QCOMPARE(w.MdiArea()->subWindowList().size(), 1);

    // Closing the data file closes the rest.
    w.Ui().CloseOutputWindows();
    QTRY_COMPARE(w.MdiArea()->subWindowList().size(), 0);
    QVERIFY(!app.ResultWinShown);
  }

  void aboutBoxIsModalOverTheFrame() {
    talo::App app;
    app.Doc.FileProperty.SystemName = "SOLK";
    mdiMain w(app);
    talo::AttachOutputCommands(w);
    w.show();
    QString caption;
    // Scheduled before RunCommand, which blocks in the modal loop. Accepting the box lets
    // RunCommand return. The caption depends on SystemName.
    QTimer::singleShot(50, [&] {
      auto* box = qobject_cast<talo::frmAbout*>(QApplication::activeModalWidget());
      if (!box) return;
      caption = box->windowTitle();
      box->accept();
    });
    QVERIFY(w.RunCommand(talo::MenuId::AbSoft));
    QCOMPARE(caption, QStringLiteral("SOLKのﾊﾞｰｼﾞｮﾝ情報"));
  }

  void progressInTheStatusBarAbortsThroughTheToolbar() {
    talo::App app;
    mdiMain w(app);
    w.show();
    // A checked status-bar entry sends progress to the status panel instead of a window.
    app.Menus[talo::MenuId::StatusBarDisp].checked = true;
    QAction* abort = w.ToolButton(talo::MenuId::ToolAbort);
    QVERIFY(abort);
    int done = 0;
    talo::BeginProgress(app, w.Ui(), "データチェック");
    QVERIFY(abort->isEnabled());
    for (int r = 1; r <= 10; ++r) {
      ++done;
      if (r == 5) {
        // At r = 5 the last checkpoint was r = 4, a fraction of 0.4. The panel must therefore hold
        // the fill text for a 3000-twip panel at 0.4.
        QCOMPARE(w.StatusPanel()->text(),
                 QString::fromStdString(talo::ProgressFillText(3000, w.Ui().StatusBarFontPoints(), 0.4f)));
        abort->trigger();  // the click arrives while the loop runs
      }
      // After the abort trigger, this checkpoint returns true, so the loop ends at r = 5 and done
      // is 5.
      if (talo::ProgressCheckpoint(app, w.Ui(), r / 10.0f)) break;
    }
    talo::EndProgress(app, w.Ui());
    QCOMPARE(done, 5);
    // EndProgress turns the abort button off and clears the panel.
    QVERIFY(!abort->isEnabled());
    QCOMPARE(w.StatusPanel()->text(), QString());
  }

  void progressWindowWhenTheStatusBarIsOff() {
    talo::App app;
    mdiMain w(app);
    w.show();
    app.Menus[talo::MenuId::StatusBarDisp].checked = false;
    talo::BeginProgress(app, w.Ui(), "OWAS評価");
    talo::frmProg* prog = w.Ui().Outputs().ProgressWindow();
    QVERIFY(prog);
    QVERIFY(prog->isVisible());
    QCOMPARE(w.Ui().Outputs().ProgressFrame()->windowTitle(), QStringLiteral("OWAS評価"));
    // 0.53 becomes 53 on the 0 to 100 bar.
    talo::SetProgress(app, w.Ui(), 0.53f);
    QCOMPARE(prog->prbMain->value(), 53);
    talo::EndProgress(app, w.Ui());
    // QTRY because the window is deleted later, not inside EndProgress.
    QTRY_VERIFY(!w.Ui().Outputs().ProgressWindow());
    // Closing through EndProgress does not count as an abort.
    QCOMPARE(app.AbortRequested, 0);
  }
};

QTEST_MAIN(OutputCommandsTest)
#include "output_commands_ui_test.moc"
