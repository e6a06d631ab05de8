// The posture tablet in the main window: the check item opens it, mouse
// clicks and keys record observations into the grid, the timer dialog
// starts and stops the count-down, and closing the file closes the tablet.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <filesystem>

#include "app/ui/mdiMain.h"
#include "data/DataFile.h"
#include "editor/ui/DataEditHost.h"
#include "posture/Owas.h"
#include "posture/ui/KemboHost.h"
#include "posture/ui/PosturePicture.h"
#include "posture/ui/frmKemboTablet.h"
#include "posture/ui/frmKemboTimerSet.h"
#include "support/TempDir.h"

using talo::TabletGroup;
using talo::TempDir;

class KemboTabletWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void recordsWithMouseAndKeysAndRunsTheTimer() {
    TempDir home;
    // No sample file is copied: this test records into a new file.
    for (const char* f : {"kembo.ifp", "KemboACTbl1.csv"}) home.CopyFromProgramDir(f);
    home.WriteCp932("talo.ini", home.File("kembo.ifp") + "\n");
    talo::App app;
    app.ProgramDir = home.Path();
    mdiMain w(app);
    talo::AttachDataEditor(w);
    talo::AttachKemboCommands(w);
    QVERIFY(w.StartUp());
    w.resize(1000, 800);
    w.show();
    QVERIFY(w.RunCommand(talo::MenuId::NewFileOpen));
    QVERIFY(app.FileOpened);
    // FileComment[1] holds the interval time that the tablet shows in txtTime and that the timer
    // dialog offers as its default.
    app.Doc.FileProperty.FileComment[1] = "00:00:30";

    QVERIFY(w.RunCommand(talo::MenuId::KemboTablet));
    // The QPointer becomes null once the tablet is deleted, which the close checks below wait for.
    QPointer<talo::frmKemboTablet> tablet = w.findChild<talo::frmKemboTablet*>();
    QVERIFY(tablet);
    QVERIFY(app.TabletShown);
    QVERIFY(w.MenuAction(talo::MenuId::KemboTablet)->isChecked());
    QVERIFY(w.MenuAction(talo::MenuId::OTWin)->isVisible());
    QCOMPARE(tablet->cmdExec()->text(), QString("決　定"));
    QCOMPARE(tablet->cmdTimer()->text(), QString("タイマ"));
    QCOMPARE(tablet->Button(TabletGroup::Back, 0)->toolTip(), QString("欠損・不明"));

    // The mouse: back 2, arms 1, legs 3, load 1, then 決定＆次.
    for (auto [g, b] : {std::pair{TabletGroup::Back, 2}, {TabletGroup::Arms, 1}, {TabletGroup::Legs, 3},
                        {TabletGroup::Load, 1}})
      QTest::mouseClick(tablet->Button(g, b), Qt::LeftButton);
    // One button per group gives a code label that starts with the digits in the order back, arms,
    // legs, load: 2,1,3,1 makes "2131".
    QVERIFY(tablet->lblCode()->text().startsWith("2131"));
    QVERIFY(tablet->lblCode()->text().contains(": AC"));
    // Commits row 1: column 2 takes the back code and column 6 a non-empty category; the title
    // then reads record 2 of 1, the next row to fill.
    QTest::mouseClick(tablet->cmdExecNext(), Qt::LeftButton);
    QCOMPARE(app.Doc.NEntRec, 1);
    QCOMPARE(QString::fromStdString(app.Doc.Cells.TextCopy(1, 2)), QString("2"));
    QVERIFY(!app.Doc.Cells.TextCopy(1, 6).empty());
    QCOMPARE(tablet->txtTime()->text(), QString("00:00:30"));
    QVERIFY(tablet->windowTitle().endsWith("[2/1レコード]"));

    // The keys: 4 3 7 2 for the posture, Enter commits and moves on.
    tablet->setFocus();
    // The tablet needs focus so the keys reach it; each digit picks a button of the next group in
    // turn, so 4 3 7 2 means back 4, arms 3, legs 7, load 2.
    for (int key : {Qt::Key_4, Qt::Key_3, Qt::Key_7, Qt::Key_2}) QTest::keyClick(tablet, static_cast<Qt::Key>(key));
    QVERIFY(tablet->Button(TabletGroup::Legs, 7)->isChecked());
    QTest::keyClick(tablet, Qt::Key_Return);
    QCOMPARE(app.Doc.NEntRec, 2);
    QCOMPARE(QString::fromStdString(app.Doc.Cells.TextCopy(2, 4)), QString("7"));
    // Column 1 of the new row carries the interval time string.
    QCOMPARE(QString::fromStdString(app.Doc.Cells.TextCopy(2, 1)), QString("00:00:30"));

    // The timer: the dialog starts it, the button stops it.
    QTimer::singleShot(50, [] {
      auto* dialog = qobject_cast<talo::frmKemboTimerSet*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      QCOMPARE(dialog->txtKemboIntvTime()->text(), QString("00:00:30"));
      dialog->txtKemboIntvTime()->setText("0:0:5");
      dialog->cmdStart()->click();
    });
    QTest::mouseClick(tablet->cmdTimer(), Qt::LeftButton);
    QCOMPARE(tablet->cmdTimer()->text(), QString("タイマ中止"));
    QVERIFY(tablet->tmKembo()->isActive());
    // The entered "0:0:5" is stored back in FileComment[1] in the padded form "00:00:05".
    QCOMPARE(app.Doc.FileProperty.FileComment[1], std::string("00:00:05"));
    // The count-down label is polled for up to 3 seconds until it shows the remaining time.
    QTRY_VERIFY_WITH_TIMEOUT(tablet->lblTimer()->text().startsWith("残り"), 3000);
    // A second click on the same button stops the timer and resets the button text and the label.
    QTest::mouseClick(tablet->cmdTimer(), Qt::LeftButton);
    QCOMPARE(tablet->cmdTimer()->text(), QString("タイマ"));
    QVERIFY(tablet->lblTimer()->text().isEmpty());
    QVERIFY(!tablet->tmKembo()->isActive());

    // Resizing keeps the proportions of the controls.
    QWidget* frame = tablet->parentWidget();
    // The sub-window frame is doubled in both directions, and processEvents lets the resize reach
    // the tablet before it is measured.
    frame->resize(frame->width() * 2, frame->height() * 2);
    QApplication::processEvents();
    const double ratio = tablet->picPosture()->width() / static_cast<double>(tablet->width());
    // The picture's width must stay at the ratio 1575 to 8700 of the tablet's width, within 0.01.
    QVERIFY(qAbs(ratio - 1575.0 / 8700.0) < 0.01);

    // Unchecking the menu entry closes the tablet; the file close does too.
    QVERIFY(w.RunCommand(talo::MenuId::KemboTablet));
    // Polls until the tablet object is gone, as it may be deleted only after the command returns.
    QTRY_VERIFY(tablet.isNull());
    QVERIFY(!app.TabletShown);
    QVERIFY(!w.MenuAction(talo::MenuId::OTWin)->isVisible());
    QVERIFY(w.RunCommand(talo::MenuId::KemboTablet));
    tablet = w.findChild<talo::frmKemboTablet*>();
    QVERIFY(tablet);
    app.Modified = false;
    QVERIFY(w.RunCommand(talo::MenuId::FileClose));
    QTRY_VERIFY(tablet.isNull());
    QVERIFY(!app.TabletShown);
    QVERIFY(!w.MenuAction(talo::MenuId::KemboTablet)->isChecked());
  }

  // Twenty observations into the sample file, ten by mouse and ten by keys
  // while the timer runs, saved and read back with their categories.
  void twentyObservationsSurviveSavingAndReopening() {
    TempDir home;
    std::filesystem::create_directories(home.File("samples"));
    // The sample data file is copied together with the two wav files.
    for (const char* f : {"kembo.ifp", "KemboACTbl1.csv", "samples/kembo_sample.crd", "0sec.wav", "1sec.wav"})
      home.CopyFromProgramDir(f);
    home.WriteCp932("talo.ini", home.File("kembo.ifp") + "\n");
    talo::App app;
    app.ProgramDir = home.Path();
    mdiMain w(app);
    talo::AttachDataEditor(w);
    talo::AttachKemboCommands(w);
    QVERIFY(w.StartUp());
    w.resize(1280, 860);
    w.show();
    const std::string file = home.File("samples/kembo_sample.crd");
    // Sets the path and the opened flag, then opens the data window; it is used once before
    // recording and once after saving, to read the file back.
    auto open = [&] {
      app.DataFilePath = file;
      app.FileOpened = true;
      w.Ui().OpenDataWindow();
    };
    open();
    QVERIFY(app.FileOpened);
    // The existing record count; all twenty new rows follow it.
    const int before = app.Doc.NEntRec;
    QVERIFY(before > 0);
    // RecNew puts the view on row before+1, where the tablet starts writing.
    QVERIFY(w.RunCommand(talo::MenuId::RecNew));
    QVERIFY(w.RunCommand(talo::MenuId::KemboTablet));
    talo::frmKemboTablet* tablet = w.findChild<talo::frmKemboTablet*>();
    QVERIFY(tablet);
    QCOMPARE(app.View.Row(), before + 1);

    // A 2-second interval keeps the timer running during all twenty observations.
    QTimer::singleShot(50, [] {
      auto* dialog = qobject_cast<talo::frmKemboTimerSet*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      dialog->txtKemboIntvTime()->setText("00:00:02");
      dialog->cmdStart()->click();
    });
    QTest::mouseClick(tablet->cmdTimer(), Qt::LeftButton);
    QVERIFY(tablet->tmKembo()->isActive());

    for (int i = 0; i < 10; ++i) {
      // The modulo cycles keep each code in its group's range (back 1–4, arms 1–3, legs 1–7, load
      // 1–3), with work 1; for example i=5 clicks back 2, arms 3, legs 6, load 3.
      for (auto [g, b] : {std::pair{TabletGroup::Back, 1 + i % 4}, {TabletGroup::Arms, 1 + i % 3},
                          {TabletGroup::Legs, 1 + i % 7}, {TabletGroup::Load, 1 + i % 3}, {TabletGroup::Work, 1}})
        QTest::mouseClick(tablet->Button(g, b), Qt::LeftButton);
      QTest::mouseClick(tablet->cmdExecNext(), Qt::LeftButton);
    }
    tablet->setFocus();
    for (int i = 0; i < 10; ++i) {
      // The back digit uses the same formula as the mouse rows, so the read-back can check column
      // 2 with one index for both halves; work is 2. For example i=0 types 1,1,4,2,2.
      for (int d : {1 + i % 4, 1 + i % 3, 1 + (i + 3) % 7, 1 + (i + 1) % 3, 2})
        QTest::keyClick(tablet, static_cast<Qt::Key>(Qt::Key_0 + d));
      QTest::keyClick(tablet, Qt::Key_Return);
    }
    QCOMPARE(app.Doc.NEntRec, before + 20);
    QTRY_VERIFY_WITH_TIMEOUT(tablet->lblTimer()->text().startsWith("残り"), 3000);
    // Only when TALO_SHOT_DIR is set: BeforeRec is run and the tablet is moved to the top right
    // corner, then the main window is saved as a PNG.
    if (const QByteArray dir = qgetenv("TALO_SHOT_DIR"); !dir.isEmpty()) {
      tablet->Rules().BeforeRec();
      tablet->parentWidget()->move(w.MdiArea()->width() - tablet->parentWidget()->width(), 0);
      QApplication::processEvents();
      w.grab().save(QString::fromUtf8(dir) + "/kembo_tablet.png");
    }
    // The file is written and then closed, so the reopen reads the saved records from disk.
    QVERIFY(talo::WriteDataFile(app, w.Ui()));
    app.Modified = false;
    QVERIFY(w.RunCommand(talo::MenuId::FileClose));
    QVERIFY(!app.FileOpened);

    open();
    QCOMPARE(app.Doc.NEntRec, before + 20);
    for (int r = before + 1; r <= before + 20; ++r) {
      // The row's index within its half of ten, the same i that chose its codes.
      const int i = (r - before - 1) % 10;
      const int back = 1 + i % 4;
      QCOMPARE(QString::fromStdString(app.Doc.Cells.TextCopy(r, 2)), QString::number(back));
      const std::string ac = talo::JudgeAc(app.Kembo, app.Doc.Cells.Text(r, 2), app.Doc.Cells.Text(r, 3),
                                          app.Doc.Cells.Text(r, 4), app.Doc.Cells.Text(r, 5));
      QVERIFY(!ac.empty());
      QCOMPARE(app.Doc.Cells.TextCopy(r, 6), ac);
      // Column 7 holds the work code: "1" for the ten mouse rows and "2" for the ten key rows.
      QCOMPARE(app.Doc.Cells.TextCopy(r, 7), std::string(r - before <= 10 ? "1" : "2"));
    }
    app.Modified = false;
  }
};

QTEST_MAIN(KemboTabletWindowTest)
#include "kembo_tablet_window_test.moc"
