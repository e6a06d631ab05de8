// frmFileProperty offscreen: labels by file type, and "決定" with a bad
// recording interval keeps the dialog open.
#include <QLabel>
#include <QPointer>
#include <QtTest>

#include "data/ui/frmFileProperty.h"
#include "support/FakeUi.h"

using namespace talo;

class FilePropertyDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // With the KEMBO file type the second comment box is labelled as the recording interval.
  // Committing "1:60" is refused with a warning and the dialog stays open. The entry "0030" is
  // accepted and stored as "00:30:00", so four digits are read as hours then minutes.
  void kemboIntervalIsCheckedAndNormalised() {
    App app;
    app.Doc.FileProperty.FileType = "KEMBO";
    app.Doc.FileProperty.FileComment[1] = "00:00:30";
    FakeUi ui;
    auto* dialog = new frmFileProperty(app, ui);
    // The QPointer becomes null once a successful commit deletes the dialog, which lets the test
    // tell closing apart from staying open.
    QPointer<frmFileProperty> alive(dialog);
    dialog->show();
    QStringList labels;
    for (QLabel* l : dialog->findChildren<QLabel*>()) labels << l->text();
    QVERIFY(labels.contains("記録間隔(hh:mm:ss)"));
    QVERIFY(labels.contains("補　足　情　報　Ｂ"));

    dialog->txtComment(1)->setText("1:60");
    QTest::mouseClick(dialog->cmdOk(), Qt::LeftButton);
    QCOMPARE(ui.log.back(), std::string("Message[Warning] 設定エラー: 記録間隔のデータ書式が不正です"));
    QVERIFY(!alive.isNull());
    QVERIFY(dialog->isVisible());

    dialog->txtComment(1)->setText("0030");
    dialog->txtUserName()->setText(" 佐藤 ");
    QTest::mouseClick(dialog->cmdOk(), Qt::LeftButton);
    // QTRY_VERIFY polls while events are processed, so a deletion that happens after the click has
    // returned is still seen.
    QTRY_VERIFY(alive.isNull());
    QCOMPARE(app.Doc.FileProperty.FileComment[1], std::string("00:30:00"));
    // The user name is stored without its surrounding spaces.
    QCOMPARE(app.Doc.FileProperty.UserName, std::string("佐藤"));
    QVERIFY(app.Modified);
  }

  void enterInTheCommentDecidesInsteadOfBreakingTheLine() {
    App app;
    FakeUi ui;
    auto* dialog = new frmFileProperty(app, ui);
    QPointer<frmFileProperty> alive(dialog);
    dialog->show();
    dialog->txtComment0()->setFocus();
    QTest::keyClicks(dialog->txtComment0(), "abc");
    // Return in the comment box commits the dialog instead of inserting a line break, so the
    // stored comment holds only the typed characters.
    QTest::keyClick(dialog->txtComment0(), Qt::Key_Return);
    QTRY_VERIFY(alive.isNull());
    QCOMPARE(app.Doc.FileProperty.FileComment[0], std::string("abc"));
    QVERIFY(app.Modified);
  }

  // Cancel must leave the typed user name unapplied and the document unmodified.
  void cancelTakesNothingOver() {
    App app;
    FakeUi ui;
    auto* dialog = new frmFileProperty(app, ui);
    dialog->show();
    dialog->txtUserName()->setText("誰か");
    QTest::mouseClick(dialog->cmdCancel(), Qt::LeftButton);
    QCOMPARE(app.Doc.FileProperty.UserName, std::string());
    QVERIFY(!app.Modified);
  }
};

QTEST_MAIN(FilePropertyDialogTest)
#include "file_property_dialog_test.moc"
