// The output windows as children of the main frame's MDI area: their life
// cycle, the shown flags, the window-menu activation and the progress window.
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "app/OutputWindows.h"
#include "app/Progress.h"
#include "app/StatusLog.h"
#include "app/ui/OutputWindowHost.h"
#include "app/ui/frmProg.h"
#include "app/ui/frmResult.h"
#include "app/ui/frmStatus.h"
#include "platform/ui/ReportPreview.h"
#include "support/FakeUi.h"

using namespace talo;

namespace {

// The window requests of the Ui go to the host, as in the main window.
class HostUi : public FakeUi {
 public:
  // Set by Frame after construction. Any window request made before that would go through a null
  // host.
  OutputWindowHost* host = nullptr;
  // False by default, so progress goes to the progress window, not the status bar.
  bool statusBar = false;
  bool StatusBarShown() override { return statusBar; }
  void ShowStatusWindow() override { host->ShowStatusWindow(); }
  void StatusLogChanged() override { host->StatusLogChanged(); }
  void ShowResultWindow() override { host->ShowResultWindow(); }
  void CloseOutputWindows() override { host->CloseOutputWindows(); }
  void ShowProgressWindow(std::string_view title) override { host->ShowProgressWindow(title); }
  void SetProgressBar(int percent) override { host->SetProgressBar(percent); }
  void CloseProgressWindow() override { host->CloseProgressWindow(); }
  // First runs FakeUi's own handling, which the cancel test hooks through onProcessEvents. Then it
  // lets Qt deliver clicks and closes in the middle of a loop.
  void ProcessEvents() override {
    FakeUi::ProcessEvents();
    QCoreApplication::processEvents();
  }
};

// Members are built in declaration order, so the host is constructed after the app, ui and area it
// is given, and destroyed before them.
struct Frame {
  App app;
  HostUi ui;
  QMdiArea area;
  OutputWindowHost host{app, ui, &area, &area};
  Frame() {
    // Must be set before any Ui call is forwarded.
    ui.host = &host;
    area.resize(900, 700);
    area.show();
  }
};

// processEvents alone does not run deleteLater deletions. They are sent explicitly so the window
// pointers read as null right after a close.
void Settle() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class OutputWindowHostTest : public QObject {
  Q_OBJECT

 private slots:
  void statusWindowOpensAnewAfterTheUserClosedIt() {
    Frame f;
    StatusLogClear(f.app, f.ui);
    ShowStatusWindow(f.app, f.ui);
    QVERIFY(f.app.StatusWinShown);
    QVERIFY(f.host.StatusWindow());
    StatusLogAppend(f.app, f.ui, "第1レコード / 1)年齢: 範囲外データ [200]\r\n");
    // The CRLF from the log shows as a single newline in the widget.
    QCOMPARE(f.host.StatusWindow()->txtMain->toPlainText(),
             QStringLiteral("第1レコード / 1)年齢: 範囲外データ [200]\n"));

    // The close box clears the shown flag and empties the log. After Settle, the host's pointer is
    // null.
    f.host.StatusFrame()->close();  // the close box
    Settle();
    QVERIFY(!f.app.StatusWinShown);
    QVERIFY(f.app.StatusLog.empty());
    QVERIFY(!f.host.StatusWindow());

    ShowStatusWindow(f.app, f.ui);  // the next check
    QVERIFY(f.app.StatusWinShown);
    QVERIFY(f.host.StatusWindow());
    // The reopened window is empty because the log was cleared on close.
    QCOMPARE(f.host.StatusWindow()->txtMain->toPlainText(), QString());
  }

  void windowMenuRestoresMinimisedWindows() {
    Frame f;
    // Neither window is open yet, so both calls must do nothing and create no frame.
    f.host.ActivateResultWindow();  // not open: nothing happens
    f.host.ActivateStatusWindow();
    QVERIFY(!f.host.ResultFrame());
    ShowStatusWindow(f.app, f.ui);
    f.host.StatusFrame()->showMinimized();
    QVERIFY(f.host.StatusFrame()->isMinimized());
    f.host.ActivateStatusWindow();
    QVERIFY(!f.host.StatusFrame()->isMinimized());
    QCOMPARE(f.area.activeSubWindow(), f.host.StatusFrame());
  }

  void overviewShowsTheResultWindowAndCloseFileClosesBoth() {
    Frame f;
    f.app.Doc.FileProperty.SystemName = "TALO";
    f.host.ShowOverviewText();
    QVERIFY(f.app.ResultWinShown);
    QVERIFY(f.host.ResultWindow());
    QCOMPARE(f.host.ResultWindow()->vspRst->PageCount(), 1);
    QCOMPARE(f.host.ResultFrame()->windowTitle(), QStringLiteral("全体評価結果の表示"));
    QCOMPARE(QString::fromStdString(f.app.Reports.Shown().Page(0).items.at(0).text), QStringLiteral("(準備中）"));

    // A second document reuses the window.
    f.host.ShowOverviewText();
    QCOMPARE(f.area.subWindowList().size(), 1);

    ShowStatusWindow(f.app, f.ui);
    StatusLogAppend(f.app, f.ui, "データエラーは見つかりませんでした.\r\n");
    // Progress is driven directly through the Ui so that the screenshot shows all three windows.
    f.ui.ShowProgressWindow("データチェック");
    f.ui.SetProgressBar(40);
    f.area.grab().save(QDir::tempPath() + QStringLiteral("/talo_output_windows.png"));
    f.ui.CloseProgressWindow();
    CloseOutputWindows(f.app, f.ui);
    Settle();
    QVERIFY(!f.app.ResultWinShown);
    QVERIFY(!f.app.StatusWinShown);
    QVERIFY(f.area.subWindowList().isEmpty());
  }

  void progressWindowCancelsTheRunningLoop() {
    Frame f;
    int done = 0;
    // Called from each checkpoint's ProcessEvents. At done == 3 the bar shows 30 (0.3 of 100), and
    // the cancel click raises the abort request.
    f.ui.onProcessEvents = [&] {
      if (done == 3) {
        QCOMPARE(f.host.ProgressFrame()->windowTitle(), QStringLiteral("データチェック"));
        QCOMPARE(f.host.ProgressWindow()->prbMain->value(), 30);
        QTest::mouseClick(f.host.ProgressWindow()->cmdCancel, Qt::LeftButton);
      }
    };
    BeginProgress(f.app, f.ui, "データチェック");
    QVERIFY(f.host.ProgressFrame()->isVisible());
    for (int r = 1; r <= 10; ++r) {
      ++done;
      // That same checkpoint returns true, so the loop stops with done at 3.
      if (ProgressCheckpoint(f.app, f.ui, r / 10.0f)) break;
    }
    EndProgress(f.app, f.ui);
    Settle();
    QCOMPARE(done, 3);
    QVERIFY(!f.host.ProgressFrame());

    // The close box of the progress window aborts as well; EndProgress
    // closing it does not.
    BeginProgress(f.app, f.ui, "OWAS評価");
    // The earlier abort no longer counts here, so the close below is the only cause of the 1.
    QCOMPARE(f.app.AbortRequested, 0);
    f.host.ProgressFrame()->close();
    QCOMPARE(f.app.AbortRequested, 1);
    Settle();
    // After a BeginProgress and EndProgress pair with no abort, the flag reads 0 again.
    BeginProgress(f.app, f.ui, "再判定");
    EndProgress(f.app, f.ui);
    QCOMPARE(f.app.AbortRequested, 0);
  }
};

QTEST_MAIN(OutputWindowHostTest)
#include "output_window_host_ui_test.moc"
