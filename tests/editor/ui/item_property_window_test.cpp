// The item property dialog in the frame: opened from the edit menu beside
// the data window (which stays usable), a type change and a rename applied
// into the grid's heading, the code table's fixed column, 決定 closing the
// KEMBO dialog, and the dialog going with its file.
#include <QApplication>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QPointer>
#include <QtTest>

#include "app/ui/mdiMain.h"
#include "editor/ui/DataEditHost.h"
#include "editor/ui/ItemPropertyHost.h"
#include "editor/ui/frmDataEdit.h"
#include "editor/ui/frmItemProperty.h"
#include "support/TempDir.h"

using talo::TempDir;

namespace {

struct Frame {
  TempDir home;
  talo::App app;
  std::unique_ptr<mdiMain> main;

  explicit Frame(const char* ifp) {
    home.CopyFromProgramDir(ifp);
    if (std::string(ifp) != "normal.ifp") {
      home.CopyFromProgramDir("KemboACTbl1.csv");
      home.WriteCp932("talo.ini", home.File(ifp) + "\n");
    }
    app.ProgramDir = home.Path();
    main = std::make_unique<mdiMain>(app);
    talo::AttachDataEditor(*main);
    talo::AttachItemProperty(*main);
  }
};

}  // namespace

class ItemPropertyWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void typeChangeAndRenameReachTheGrid() {
    Frame f("normal.ifp");
    QVERIFY(f.main->StartUp());
    f.main->show();
    QVERIFY(f.main->RunCommand(talo::MenuId::NewFileOpen));
    talo::frmDataEdit* data = f.main->DataWindow();
    QVERIFY(data);
    data->Rules().MoveTo(1, 3);  // 年齢, continuous
    QVERIFY(f.main->RunCommand(talo::MenuId::ItemProperty));
    QPointer<talo::frmItemProperty> dialog = f.main->findChild<talo::frmItemProperty*>();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QString("項目プロパティ"));
    QCOMPARE(dialog->lblItemNo()->text(), QString("3"));
    QCOMPARE(dialog->txtIName()->text(), QString("年齢"));
    QCOMPARE(dialog->cmbIType()->currentText(), QString("連続量"));
    QTableWidget* code = dialog->vsfCode();
    QCOMPARE(code->rowCount(), 3);
    QCOMPARE(code->item(0, 0)->text(), QString("最小値"));
    QVERIFY(!(code->item(0, 0)->flags() & Qt::ItemIsEditable));
    QVERIFY(!dialog->cmdCate(talo::CodeButton::Add)->isEnabled());
    QVERIFY(dialog->lblStat(3)->isEnabled());

    // To SA規定 with two labels typed into the entry row.
    dialog->cmbIType()->setCurrentIndex(2);
    QCOMPARE(code->rowCount(), 1);
    QCOMPARE(code->horizontalHeaderItem(1)->text(), QString("コード名"));
    code->item(0, 1)->setText("若年");
    QCOMPARE(code->rowCount(), 2);
    QCOMPARE(code->item(0, 0)->text(), QString("1  "));
    QVERIFY(code->item(0, 0)->textAlignment() & Qt::AlignRight);
    code->item(1, 1)->setText("高年");
    QCOMPARE(code->rowCount(), 3);
    QVERIFY(dialog->cmdCate(talo::CodeButton::Add)->isEnabled());
    QVERIFY(!dialog->cmdCate(talo::CodeButton::Paste)->isEnabled());

    dialog->txtIName()->selectAll();
    dialog->txtIName()->insert("年代\"区分\"");  // as typed
    QVERIFY(!f.app.Modified);
    dialog->cmdExec()->click();
    QVERIFY(dialog);  // TALO: the dialog stays
    QVERIFY(f.app.Modified);
    const talo::ItemDef& d = f.app.Doc.ItemTable[3];
    QCOMPARE(d.Type, int(talo::ItemType::SaFixed));
    QCOMPARE(d.NCode, 2);
    QCOMPARE(QString::fromStdString(d.Code(2).CodeLabel), QString("高年"));
    QCOMPARE(data->vsfMain()->model()->headerData(2, Qt::Horizontal).toString(), QString("3)年代'区分'"));

    // The grid stays usable beside it; the up-down buttons follow the item.
    data->Rules().MoveTo(1, 6);
    QCOMPARE(f.app.View.Col(), 6);
    dialog->udItemNoUp()->click();
    QCOMPARE(dialog->lblItemNo()->text(), QString("4"));
    QCOMPARE(f.app.View.Col(), 4);

    f.app.Modified = false;  // no save question: closing the file is what counts here
    QVERIFY(f.main->RunCommand(talo::MenuId::FileClose));
    QTRY_VERIFY(dialog.isNull());
  }

  void kemboDialogEditsItemSevenAndClosesOnDecide() {
    Frame f("kembo.ifp");
    QVERIFY(f.main->StartUp());
    f.main->show();
    QVERIFY(f.main->RunCommand(talo::MenuId::NewFileOpen));
    QVERIFY(f.main->RunCommand(talo::MenuId::ItemProperty));
    QPointer<talo::frmItemProperty> dialog = f.main->findChild<talo::frmItemProperty*>();
    QVERIFY(dialog);
    QCOMPARE(dialog->lblItemNo()->text(), QString("7"));
    QCOMPARE(dialog->cmbIType()->count(), 2);
    QVERIFY(!dialog->udItemNoUp()->isEnabled());
    QVERIFY(!dialog->udItemNoDown()->isEnabled());
    dialog->cmdExec()->click();
    QTRY_VERIFY(dialog.isNull());
    QVERIFY(!f.app.Modified);  // nothing was changed
  }
};

QTEST_MAIN(ItemPropertyWindowTest)
#include "item_property_window_test.moc"
