// The menu command "データチェック" in the main window: nothing without an
// open file; with one, the status window opens with the error list.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QtTest>

#include "app/ui/OutputCommands.h"
#include "app/ui/mdiMain.h"
#include "data/DataFile.h"
#include "editor/ui/DataCheckHost.h"
#include "support/TempDir.h"

using talo::TempDir;

class DataCheckHostTest : public QObject {
  Q_OBJECT

 private slots:
  void checkListsErrorsInTheStatusWindow() {
    TempDir home;
    // The property file defines two items, 1)性別 with its listed codes and 2)身長, which the check
    // below measures each record against.
    home.WriteCp932("normal.ifp",
                    "TALO\nNORMAL\n\n\n\n\n\n2\n"
                    "1,\"性別\",\"\",3,\"9\",\"\",600,2,\"男\",\"女\"\n"
                    "2,\"身長\",\"cm\",2,\"-\",\"\",800,3,\"\",\"\",\"\"\n");
    talo::App app;
    app.ProgramDir = home.Path();
    mdiMain w(app);
    talo::AttachOutputCommands(w);
    talo::AttachDataCheck(w);
    QVERIFY(w.StartUp());
    w.resize(900, 600);
    w.show();

    // With no file open the command still reports success but writes no status log and shows no
    // window.
    QVERIFY(w.RunCommand(talo::MenuId::DataCheck));  // no file open: nothing happens
    QVERIFY(app.StatusLog.empty());
    QVERIFY(!app.StatusWinShown);

    // An untitled file with three records, as the data window holds it.
    app.DataFilePath = app.ProgramFile("無題.crd");
    talo::ReadDataFile(app, w.Ui());
    QVERIFY(app.LoadOk);
    app.FileOpened = true;
    app.Doc.NEntRec = 3;
    // The cell table is sized well past the three records; rows and columns are 1-based, and only
    // rows 1–3 are filled.
    app.Doc.Cells.SetRows(52);
    // Record 1 passes. Record 2 has an unlisted code 3 and a malformed number 1.2.3. Record 3 has
    // x, reported upper-cased as X, while "-" for 身長 passes: three errors in all.
    const char* cells[3][2] = {{"1", "170"}, {"3", "1.2.3"}, {"x", "-"}};
    for (int r = 0; r < 3; ++r)
      for (int i = 0; i < 2; ++i) app.Doc.Cells.SetText(r + 1, i + 1, cells[r][i]);

    QVERIFY(w.RunCommand(talo::MenuId::DataCheck));
    QVERIFY(app.StatusWinShown);
    const std::string expected =
        "第2レコード / 1)性別: 指定外コード [3]\r\n"
        "第2レコード / 2)身長: 連続数書式エラー [1.2.3]\r\n"
        "第3レコード / 1)性別: 不適切文字 [X]\r\n"
        "\r\n\r\n<< 3個のエラーが見つかりました >>\r\n";
    // Lines end in CRLF, and the summary follows two blank lines.
    QCOMPARE(app.StatusLog, expected);
    // QTRY waits because the status sub-window becomes active only after queued events.
    QTRY_VERIFY(w.MdiArea()->activeSubWindow() != nullptr);
    auto* log = w.MdiArea()->activeSubWindow()->findChild<QPlainTextEdit*>();
    QVERIFY(log);
    QVERIFY(log->toPlainText().contains("<< 3個のエラーが見つかりました >>"));
    if (!qEnvironmentVariableIsEmpty("TALO_SCREENSHOT_DIR"))
      w.grab().save(qEnvironmentVariable("TALO_SCREENSHOT_DIR") + "/data_check.png");
  }
};

QTEST_MAIN(DataCheckHostTest)
#include "data_check_host_test.moc"
