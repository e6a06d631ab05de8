// The analysis condition dialog in the main window: "SOLK評価" opens it in
// the frame with the remembered settings, "集計開始" runs the evaluation
// into the result window and closes it, "取　消" only closes it.
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "app/ui/mdiMain.h"
#include "fitness/ui/SolkHost.h"
#include "fitness/ui/frmSolkAnaCondition.h"
#include "support/TempDir.h"

using talo::TempDir;
using talo::frmSolkAnaCondition;

namespace {

// Only a visible sub-window counts, so a closed dialog is seen as gone even if its sub-window
// still exists.
frmSolkAnaCondition* OpenDialog(mdiMain& w) {
  for (QMdiSubWindow* sub : w.MdiArea()->subWindowList())
    if (auto* d = qobject_cast<frmSolkAnaCondition*>(sub->widget()); d && !sub->isHidden()) return d;
  return nullptr;
}

}  // namespace

class AnaConditionDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // Covers a command without an open file, the dialog's defaults, a run of the overall detailed
  // evaluation and the values shown when the dialog is opened again.
  void opensRunsAndRemembers() {
    TempDir home;
    for (const char* f : {"solk.ifp", "SolkCmtLst.csv", "SolkPara.csv"}) home.CopyFromProgramDir(f);
    // talo.ini is written in CP932 and names the system file copied beside it.
    home.WriteCp932("talo.ini", home.File("solk.ifp") + "\n");
    talo::App app;
    app.ProgramDir = home.Path();
    mdiMain w(app);
    talo::AttachSolkCommands(w);
    QVERIFY(w.StartUp());
    w.show();
    QCOMPARE(w.MenuAction(talo::MenuId::SolkEvaDisp)->text(), QString("SOLK評価"));

    // No data file: the command does nothing.
    QVERIFY(w.RunCommand(talo::MenuId::SolkEvaDisp));
    QVERIFY(!OpenDialog(w));

    // Three persons of departments 1, 2 and 1.
    app.FileOpened = true;
    app.Doc.Cells.SetRows(60);
    app.Doc.Cells.SetCols(49);
    app.Doc.NEntRec = 3;
    app.Doc.NEntItem = 48;
    for (int r = 1; r <= 3; ++r) {
      app.Doc.Cells.SetText(r, 3, r == 2 ? "2" : "1");
      app.Doc.Cells.SetText(r, 5, "1");
      app.Doc.Cells.SetText(r, 6, "40");
      app.Doc.Cells.SetText(r, 45, "35");
    }
    QVERIFY(w.RunCommand(talo::MenuId::SolkEvaDisp));
    frmSolkAnaCondition* d = OpenDialog(w);
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QString("SOLK解析条件設定"));
    QVERIFY(d->opSolkAnaMode(0)->isChecked());
    QVERIFY(d->opSolkOutputMode(0)->isChecked());
    // The record range defaults to 1 through the number of entered records.
    QCOMPARE(d->txtSolkStartRec()->text(), QString("1"));
    QCOMPARE(d->txtSolkEndRec()->text(), QString("3"));
    QCOMPARE(d->txtSumCode()->text(), QString());
    QVERIFY(d->cmdStart()->isDefault());
    QCOMPARE(d->cmdCancel()->text(), QString("取　消"));
    if (!qEnvironmentVariableIsEmpty("TALO_SCREENSHOT_DIR"))
      d->grab().save(qEnvironmentVariable("TALO_SCREENSHOT_DIR") + "/solk_ana_condition.png");

    // Overall, detailed, departments typed with a Japanese comma.
    d->opSolkAnaMode(1)->setChecked(true);
    d->opSolkOutputMode(1)->setChecked(true);
    d->txtSumCode()->setText("1、 2");
    // An empty last record is accepted, and it shows 3 again when the dialog is reopened.
    d->txtSolkEndRec()->setText("");
    QTest::mouseClick(d->cmdStart(), Qt::LeftButton);
    QTRY_VERIFY(!OpenDialog(w));
    QVERIFY(app.ResultWinShown);
    QVERIFY(app.StatusWinShown);
    QCOMPARE(app.Reports.Shown().PageCount(), 6);
    // The departments typed as "1、 2" are stored as "1,2".
    QCOMPARE(app.Solk.DeptCodes, std::string("1,2"));

    // Opened again: the same choices.
    QVERIFY(w.RunCommand(talo::MenuId::SolkEvaDisp));
    d = OpenDialog(w);
    QVERIFY(d);
    QVERIFY(d->opSolkAnaMode(1)->isChecked());
    QVERIFY(d->opSolkOutputMode(1)->isChecked());
    QCOMPARE(d->txtSumCode()->text(), QString("1,2"));
    QCOMPARE(d->txtSolkEndRec()->text(), QString("3"));
    const int pages = app.Reports.Shown().PageCount();
    QTest::mouseClick(d->cmdCancel(), Qt::LeftButton);
    QTRY_VERIFY(!OpenDialog(w));
    // Cancel only closes the dialog: it sets AbortRequested, and the shown report keeps its page
    // count.
    QCOMPARE(app.AbortRequested, 1);
    QCOMPARE(app.Reports.Shown().PageCount(), pages);
  }
};

QTEST_MAIN(AnaConditionDialogTest)
#include "ana_condition_dialog_test.moc"
