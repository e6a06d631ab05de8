// The posture system's menu commands in the main window: "OWAS評価" asks,
// writes the report and shows it in the result window, or closes the
// status window after "中止"; "各時点のOWAS-AC再判定" rewrites item 6.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <filesystem>

#include "app/ui/frmResult.h"
#include "app/ui/mdiMain.h"
#include "data/DataFile.h"
#include "platform/ui/ReportPreview.h"
#include "posture/KemboReport.h"
#include "posture/Owas.h"
#include "posture/ui/KemboHost.h"
#include "support/TempDir.h"

using talo::TempDir;

namespace {

// Presses `press` in the next modal message box and records what it asked.
struct BoxAnswerer {
  // Each entry is "title|text" of one box this answerer clicked, in the order the boxes appeared.
  QStringList seen;
  QMessageBox::StandardButton press;
  QTimer timer;
  // The timer starts in the constructor and polls every 20 ms inside the box's modal loop, so the
  // answerer must exist before the command that opens a box; destroying it at the end of its block
  // stops the polling.
  explicit BoxAnswerer(QMessageBox::StandardButton button) : press(button) {
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // While no modal widget is up, or the modal widget is not a message box, a tick does nothing
      // and waits for the next one.
      if (!box) return;
      seen << box->windowTitle() + "|" + box->text();
      box->button(press)->click();
    });
    timer.start();
  }
};

// Returns the first visible sub-window holding a frmResult, or nullptr; hidden result windows are
// skipped.
talo::frmResult* ResultWindow(mdiMain& w) {
  for (QMdiSubWindow* sub : w.MdiArea()->subWindowList())
    if (auto* r = qobject_cast<talo::frmResult*>(sub->widget()); r && sub->isVisible()) return r;
  return nullptr;
}

}  // namespace

class KemboHostTest : public QObject {
  Q_OBJECT

 private slots:
  void reportAndReJudgementFromTheMenu() {
    TempDir home;
    std::filesystem::create_directories(home.File("samples"));
    // The fixtures are copied into the temporary home, and talo.ini names the copied kembo.ifp by
    // its full path.
    for (const char* f : {"kembo.ifp", "KemboACTbl1.csv", "samples/kembo_sample.crd"}) home.CopyFromProgramDir(f);
    home.WriteCp932("talo.ini", home.File("kembo.ifp") + "\n");
    talo::App app;
    // ProgramDir points at the temporary home, so StartUp reads the copies rather than the source
    // tree.
    app.ProgramDir = home.Path();
    mdiMain w(app);
    talo::AttachKemboCommands(w);
    QVERIFY(w.StartUp());
    w.resize(900, 700);
    w.show();
    QCOMPARE(w.MenuAction(talo::MenuId::KemboEva)->text(), QString("OWAS評価"));
    app.DataFilePath = home.File("samples/kembo_sample.crd");
    talo::ReadDataFile(app, w.Ui());
    QVERIFY(app.LoadOk);
    app.FileOpened = true;

    {
      BoxAnswerer no(QMessageBox::No);
      // RunCommand returns true even when the question is answered No; only the flag checked below
      // shows that no result window opened.
      QVERIFY(w.RunCommand(talo::MenuId::KemboEva));
      QCOMPARE(no.seen, QStringList{"KEMBO評価|全データを集計してOWAS評価を行ってよろしいですか"});
    }
    QVERIFY(!app.ResultWinShown);
    {
      BoxAnswerer yes(QMessageBox::Yes);
      QVERIFY(w.RunCommand(talo::MenuId::KemboEva));
    }
    QVERIFY(app.ResultWinShown);
    QVERIFY(app.StatusWinShown);
    talo::frmResult* result = ResultWindow(w);
    QVERIFY(result);
    // The preview's page count must equal the shown report's page count.
    QCOMPARE(result->vspRst->PageCount(), app.Reports.Shown().PageCount());
    QVERIFY(result->vspRst->PageCount() >= 3);
    QCOMPARE(app.Reports.ShownName(), std::string(talo::kKemboReportName));

    // "中止" as soon as the report enables it: no result, status closed.
    const unsigned before = app.Reports.Shown().Revision;
    QTimer abort;
    // An interval of 0 fires on every pass of the event loop while the evaluation runs, so "中止" is
    // sent as soon as ToolAbort is enabled; the aborted flag keeps it to a single call.
    abort.setInterval(0);
    bool aborted = false;
    QObject::connect(&abort, &QTimer::timeout, [&] {
      if (!app.Menus[talo::MenuId::ToolAbort].enabled || aborted) return;
      aborted = w.RunCommand(talo::MenuId::ToolAbort);
    });
    abort.start();
    // Reset here, so the check after the run proves that the aborted run did not show the result
    // window.
    app.ResultWinShown = false;
    {
      BoxAnswerer yes(QMessageBox::Yes);
      QVERIFY(w.RunCommand(talo::MenuId::KemboEva));
    }
    abort.stop();
    QVERIFY(aborted);
    QVERIFY(!app.StatusWinShown);
    QVERIFY(!app.ResultWinShown);
    QVERIFY(app.Reports.Shown().Revision != before);  // the stopped document

    // Re-judgement: stale categories are rewritten from the table.
    const int n = app.Doc.NEntRec;
    // Rows count from 1; column 6 is set to "9" in each row, so any row the command leaves alone
    // fails the comparison below.
    for (int r = 1; r <= n; ++r) app.Doc.Cells.SetText(r, 6, "9");
    {
      BoxAnswerer yes(QMessageBox::Yes);
      QVERIFY(w.RunCommand(talo::MenuId::KemboACJudge));
      QCOMPARE(yes.seen, QStringList{"各時点のKEMBO-AC再判定|各時点のACの再判定を実行してよろしいですか"});
    }
    QVERIFY(app.Modified);
    for (int r = 1; r <= n; ++r) {
      const auto& c = app.Doc.Cells;
      // The expected category is computed from columns 2 to 5 with the same JudgeAc and the loaded
      // app.Kembo tables.
      QCOMPARE(c.TextCopy(r, 6), talo::JudgeAc(app.Kembo, c.Text(r, 2), c.Text(r, 3), c.Text(r, 4), c.Text(r, 5)));
    }
  }
};

QTEST_MAIN(KemboHostTest)
#include "kembo_host_test.moc"
