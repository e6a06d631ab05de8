// Quitting the program with the real data editor attached: the data file's
// close question comes first, and a Cancel there keeps everything open.
#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "app/ui/mdiMain.h"
#include "editor/ui/DataEditHost.h"
#include "support/TempDir.h"

using talo::TempDir;

namespace {

// Presses `press` in every modal message box and records "title|text".
struct Answerer {
  QStringList seen;
  QMessageBox::StandardButton press = QMessageBox::Cancel;
  QTimer timer;
  Answerer() {
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      seen << box->windowTitle() + "|" + box->text();
      box->button(press)->click();
    });
    timer.start();
  }
};

}  // namespace

class ShellQuitTest : public QObject {
  Q_OBJECT

 private slots:
  void cancellingTheDiscardQuestionKeepsTheProgramAndTheFile() {
    TempDir home;
    home.CopyFromProgramDir("normal.ifp");
    talo::App app;
    app.ProgramDir = home.Path();
    mdiMain w(app);
    talo::AttachDataEditor(w);
    QVERIFY(w.StartUp());
    w.show();
    QVERIFY(w.RunCommand(talo::MenuId::NewFileOpen));
    QVERIFY(app.FileOpened);
    const std::string untitled = app.DataFilePath;
    app.Modified = true;  // as after typing a first record

    Answerer answerer;
    w.MenuAction(talo::MenuId::Quit)->trigger();
    QCOMPARE(answerer.seen, QStringList({"ファイルを閉じる|現在のファイルは破棄してよろしいですか"}));
    QVERIFY(w.isVisible());
    QVERIFY(app.FileOpened);
    QCOMPARE(app.DataFilePath, untitled);
    QVERIFY(w.DataWindow());
    QVERIFY(w.windowTitle().endsWith(QString::fromStdString("  - " + untitled)));
    QVERIFY(!home.Exists("talo.ini"));

    answerer.press = QMessageBox::Yes;  // discard
    w.close();
    QVERIFY(!w.isVisible());
    QVERIFY(!app.FileOpened);
    QVERIFY(home.Exists("talo.ini"));
  }
};

QTEST_MAIN(ShellQuitTest)
#include "shell_quit_test.moc"
