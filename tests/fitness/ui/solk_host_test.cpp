// The fitness system's menu commands in the main window: the reset of the
// evaluation function (in the analysis menu, enabled while a file is open)
// asks first and replaces the files only on Yes.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "app/ui/mdiMain.h"
#include "fitness/ui/SolkHost.h"
#include "support/TempDir.h"

using talo::TempDir;

namespace {

// Presses `press` in the next modal message box and records what it said.
struct BoxAnswerer {
  QStringList seen;
  QMessageBox::StandardButton press;
  QTimer timer;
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
    home.WriteBytes("SolkPara.csv", "fitted");
    talo::App app;
    app.ProgramDir = home.Path();
    mdiMain w(app);
    talo::AttachSolkCommands(w);
    QVERIFY(w.StartUp());
    QCOMPARE(w.MenuAction("SolkResetEvaFunc")->text(), QString("SOLK評価関数リセット"));

    const QString question = "TALO|現在の評価関数を初期評価関数に戻してよろしいですか|" +
                             QString::number(QMessageBox::No);
    {
      BoxAnswerer no(QMessageBox::No);
      QVERIFY(w.RunCommand("SolkResetEvaFunc"));
      QCOMPARE(no.seen, QStringList{question});
    }
    QCOMPARE(home.ReadBytes("SolkPara.csv"), std::string("fitted"));
    QVERIFY(!home.Exists("SolkPara.bak"));
    {
      BoxAnswerer yes(QMessageBox::Yes);
      QVERIFY(w.RunCommand("SolkResetEvaFunc"));
      QCOMPARE(yes.seen, QStringList{question});
    }
    QCOMPARE(home.ReadBytes("SolkPara.csv"), home.ReadBytes("SolkParaOrg.csv"));
    QCOMPARE(home.ReadBytes("SolkPara.bak"), std::string("fitted"));
  }
};

QTEST_MAIN(SolkHostTest)
#include "solk_host_test.moc"
