// The data editor attached to the main window: the file-property dialog
// goes when its file is closed.
#include <QApplication>
#include <QPointer>
#include <QtTest>

#include "app/ui/mdiMain.h"
#include "data/ui/frmFileProperty.h"
#include "editor/ui/DataEditHost.h"
#include "support/TempDir.h"

using talo::TempDir;

class DataEditHostTest : public QObject {
  Q_OBJECT

 private slots:
  void closingTheFileClosesItsPropertyDialog() {
    TempDir home;
    home.CopyFromProgramDir("normal.ifp");
    talo::App app;
    app.ProgramDir = home.Path();
    mdiMain w(app);
    talo::AttachDataEditor(w);
    QVERIFY(w.StartUp());
    w.show();
    QVERIFY(w.RunCommand(talo::MenuId::NewFileOpen));
    QVERIFY(w.RunCommand(talo::MenuId::FileProperty));
    // QPointer turns null when the dialog is destroyed, so checking it after the close never
    // touches a deleted object.
    QPointer<talo::frmFileProperty> dialog = w.findChild<talo::frmFileProperty*>();
    QVERIFY(dialog);

    QVERIFY(w.RunCommand(talo::MenuId::FileClose));
    QVERIFY(!app.FileOpened);
    // QTRY_VERIFY lets the event loop run, since the dialog may be deleted only after the close
    // returns.
    QTRY_VERIFY(dialog.isNull());
    // Opening the property dialog alone leaves the file unmodified.
    QVERIFY(!app.Modified);
  }
};

QTEST_MAIN(DataEditHostTest)
#include "data_edit_host_test.moc"
