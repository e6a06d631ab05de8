// The fitness system's menu commands in the main window: the reset of the
// evaluation function (in the analysis menu, enabled while a file is open)
// asks first and replaces the files only on Yes; the new evaluation
// function asks, logs into the status window and replaces the function.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <filesystem>

#include "app/ui/mdiMain.h"
#include "data/DataFile.h"
#include "fitness/ui/SolkHost.h"
#include "support/TempDir.h"

using talo::TempDir;

namespace {

// Presses `press` in the next modal message box and records what it said.
struct BoxAnswerer {
  QStringList seen;
  QMessageBox::StandardButton press;
  QTimer timer;
  // A modal box blocks in exec, so a 20 ms timer polls for the active modal widget from inside its
  // event loop. Each box found is recorded as title, text and the number of its default button (or
  // "-"), then answered with press. The timer stops when the answerer leaves its scope.
  explicit BoxAnswerer(QMessageBox::StandardButton button) : press(button) {
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      if (!qEnvironmentVariableIsEmpty("TALO_SCREENSHOT_DIR"))
        box->grab().save(qEnvironmentVariable("TALO_SCREENSHOT_DIR") + "/solk_reset_question.png");
      QAbstractButton* def = box->defaultButton();
      seen << box->windowTitle() + "|" + box->text() + "|" +
                  (def ? QString::number(box->standardButton(def)) : QString("-"));
      box->button(press)->click();
    });
    timer.start();
  }
};

}  // namespace

class SolkHostTest : public QObject {
  Q_OBJECT

 private slots:
  void resetAsksAndReplacesOnlyOnYes() {
    TempDir home;
    home.CopyFromProgramDir("solk.ifp");
    home.CopyFromProgramDir("SolkCmtLst.csv");
    home.CopyFromProgramDir("SolkParaOrg.csv");
    home.WriteCp932("talo.ini", home.File("solk.ifp") + "\n");
    // SolkPara.csv is seeded with the bytes "fitted" so that a replacement and its backup can be
    // told apart from SolkParaOrg.csv.
    home.WriteBytes("SolkPara.csv", "fitted");
    talo::App app;
    app.ProgramDir = home.Path();
    mdiMain w(app);
    talo::AttachSolkCommands(w);
    QVERIFY(w.StartUp());
    QCOMPARE(w.MenuAction(talo::MenuId::SolkResetEvaFunc)->text(), QString("SOLK評価関数リセット"));

    // The expected box has the title TALO, the question, and No as its default button.
    const QString question = "TALO|現在の評価関数を初期評価関数に戻してよろしいですか|" +
                             QString::number(QMessageBox::No);
    {
      BoxAnswerer no(QMessageBox::No);
      QVERIFY(w.RunCommand(talo::MenuId::SolkResetEvaFunc));
      QCOMPARE(no.seen, QStringList{question});
    }
    // Answering No leaves SolkPara.csv as it was and creates no SolkPara.bak.
    QCOMPARE(home.ReadBytes("SolkPara.csv"), std::string("fitted"));
    QVERIFY(!home.Exists("SolkPara.bak"));
    {
      BoxAnswerer yes(QMessageBox::Yes);
      QVERIFY(w.RunCommand(talo::MenuId::SolkResetEvaFunc));
      QCOMPARE(yes.seen, QStringList{question});
    }
    // Answering Yes saves the old bytes to SolkPara.bak and copies SolkParaOrg.csv over
    // SolkPara.csv.
    QCOMPARE(home.ReadBytes("SolkPara.csv"), home.ReadBytes("SolkParaOrg.csv"));
    QCOMPARE(home.ReadBytes("SolkPara.bak"), std::string("fitted"));
  }

  // Fits a new function from the sample data file: the command asks once, shows the log, backs up
  // the old SolkPara.csv and writes a new one. A second run is then aborted.
  void fitLogsIntoTheStatusWindowAndReplacesTheFunction() {
    TempDir home;
    for (const char* f : {"solk.ifp", "SolkCmtLst.csv", "SolkParaOrg.csv", "SolkPara.csv"}) home.CopyFromProgramDir(f);
    std::filesystem::create_directories(home.File("samples"));
    home.CopyFromProgramDir("samples/solk_sample.crd");
    home.WriteCp932("talo.ini", home.File("solk.ifp") + "\n");
    const std::string before = home.ReadBytes("SolkPara.csv");
    talo::App app;
    app.ProgramDir = home.Path();
    mdiMain w(app);
    talo::AttachSolkCommands(w);
    QVERIFY(w.StartUp());
    w.resize(900, 600);
    w.show();
    QCOMPARE(w.MenuAction(talo::MenuId::SolkEvaFuncCalc)->text(), QString("SOLK新評価関数計算"));

    app.DataFilePath = home.File("samples/solk_sample.crd");
    talo::ReadDataFile(app, w.Ui());
    QVERIFY(app.LoadOk);
    // ReadDataFile fills the document, and the test sets FileOpened itself.
    app.FileOpened = true;
    {
      BoxAnswerer yes(QMessageBox::Yes);
      QVERIFY(w.RunCommand(talo::MenuId::SolkEvaFuncCalc));
      QCOMPARE(yes.seen, QStringList{"TALO|新しい評価関数を作成してよろしいですか|" + QString::number(QMessageBox::No)});
    }
    QVERIFY(app.StatusWinShown);
    // The status window may appear only after events are processed, so the test waits for an
    // active sub-window before reading its log.
    QTRY_VERIFY(w.MdiArea()->activeSubWindow() != nullptr);
    auto* log = w.MdiArea()->activeSubWindow()->findChild<QPlainTextEdit*>();
    QVERIFY(log);
    QVERIFY(log->toPlainText().startsWith("筋骨格系Ｚ得点： N="));
    QVERIFY(log->toPlainText().contains("【補正スコア】"));
    QCOMPARE(home.ReadBytes("SolkPara.bak"), before);
    QVERIFY(home.ReadBytes("SolkPara.csv") != before);
    if (!qEnvironmentVariableIsEmpty("TALO_SCREENSHOT_DIR"))
      w.grab().save(qEnvironmentVariable("TALO_SCREENSHOT_DIR") + "/solk_fit.png");

    // "中止" as soon as the run enables it: the status window closes and
    // the function just written stays.
    const std::string fitted = home.ReadBytes("SolkPara.csv");
    // The zero-interval timer fires on each pass of the event loop while the fit runs and presses
    // ToolAbort once its menu item is enabled; aborted keeps it from pressing a second time.
    QTimer abort;
    abort.setInterval(0);
    bool aborted = false;
    QObject::connect(&abort, &QTimer::timeout, [&] {
      if (!app.Menus[talo::MenuId::ToolAbort].enabled || aborted) return;
      aborted = w.RunCommand(talo::MenuId::ToolAbort);
    });
    abort.start();
    {
      BoxAnswerer yes(QMessageBox::Yes);
      QVERIFY(w.RunCommand(talo::MenuId::SolkEvaFuncCalc));
    }
    abort.stop();
    QVERIFY(aborted);
    QVERIFY(!app.StatusWinShown);
    auto statusWindowOpen = [&] {
      for (QMdiSubWindow* sub : w.MdiArea()->subWindowList())
        if (sub->isVisible() && sub->findChild<QPlainTextEdit*>()) return true;
      return false;
    };
    QTRY_VERIFY(!statusWindowOpen());
    // The aborted run keeps the function of the first run and does not overwrite SolkPara.bak,
    // which still holds the bytes from before the first run.
    QCOMPARE(home.ReadBytes("SolkPara.csv"), fitted);
    QCOMPARE(home.ReadBytes("SolkPara.bak"), before);
  }
};

QTEST_MAIN(SolkHostTest)
#include "solk_host_test.moc"
