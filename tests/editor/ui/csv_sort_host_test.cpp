// CSV import and the sort commands from the main window's menu and toolbar,
// with the real file dialog and message boxes answered by the test.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "app/ui/mdiMain.h"
#include "editor/ui/CsvSortHost.h"
#include "editor/ui/DataEditHost.h"
#include "editor/ui/frmDataEdit.h"
#include "support/TempDir.h"

using talo::TempDir;

namespace {

// Runs `answer` on the next modal dialog as soon as it is shown.
void OnNextModal(std::function<void(QWidget*)> answer) {
  // The timer has no parent so it outlives this call. It polls every 20 ms and waits until a modal
  // widget exists. It then stops and schedules its own deletion before answering, so each
  // OnNextModal answers exactly one dialog.
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      timer->stop();
      timer->deleteLater();
      answer(w);
    }
  });
  timer->start(20);
}

// Takes 1-based row and column, as the test numbers records and items, and reads the model at the
// 0-based index: Cell(data, 2, 1) reads model index (1, 0).
QString Cell(talo::frmDataEdit* w, int row, int col) {
  auto* m = w->vsfMain()->model();
  return m->data(m->index(row - 1, col - 1)).toString();
}

}  // namespace

class CsvSortHostTest : public QObject {
  Q_OBJECT

 private slots:
  void importThenSortFromTheToolbar() {
    TempDir home;
    home.CopyFromProgramDir("normal.ifp");
    home.WriteCp932("in.csv", "No.,氏名,身長,体重\n1,佐藤,170,60\n2,鈴木,165,70\n3,田中,170,55\n");
    talo::App app;
    app.ProgramDir = home.Path();
    mdiMain w(app);
    talo::AttachDataEditor(w);
    talo::AttachCsvAndSort(w);
    QVERIFY(w.StartUp());
    w.resize(1000, 700);
    w.show();

    app.CsvFolder = home.Path().substr(0, home.Path().size() - 1);
    QString dialogTitle;
    // The dialog is modal, so RunCommand does not return until it closes. The answer must be armed
    // first; it types the full path into the name field and accepts, as a user would.
    OnNextModal([&](QWidget* m) {
      auto* d = qobject_cast<QFileDialog*>(m);
      QVERIFY(d);
      dialogTitle = d->windowTitle();
      auto* name = d->findChild<QLineEdit*>("fileNameEdit");
      QVERIFY(name);
      name->setText(QString::fromStdString(home.File("in.csv")));
      QMetaObject::invokeMethod(d, "accept");
    });
    QVERIFY(w.RunCommand(talo::MenuId::CsvFileLoad));
    QCOMPARE(dialogTitle, QString("CSV形式ファイルの読込"));
    talo::frmDataEdit* data = w.DataWindow();
    QVERIFY(data);
    QCOMPARE(app.Doc.NEntRec, 3);
    // The CSV's leading No. column becomes no item: grid column 1 holds the names, so item 2 is 身長
    // and item 3 is 体重, as the sort question below shows.
    QCOMPARE(Cell(data, 2, 1), QString("鈴木"));
    QVERIFY(w.windowTitle().endsWith(QString::fromStdString("  - " + home.File("in.csv"))));

    // Keys 身長 then 体重, chosen by selecting both columns in the view.
    auto* view = data->vsfMain();
    // Row 0, columns 1 and 2 of the model are items 2 and 3; the selection supplies the sort keys,
    // first key first.
    view->setCurrentIndex(view->model()->index(0, 1));
    view->selectionModel()->select(QItemSelection(view->model()->index(0, 1), view->model()->index(0, 2)),
                                   QItemSelectionModel::Select);
    QString question;
    OnNextModal([&](QWidget* m) {
      auto* box = qobject_cast<QMessageBox*>(m);
      QVERIFY(box);
      question = box->text();
      box->button(QMessageBox::Yes)->click();
    });
    QVERIFY(w.RunCommand(talo::MenuId::ToolSortDown));
    QCOMPARE(question, QString("[2)身長]などをキーに大→小にソートしてよろしいですか"));
    // Descending by 身長 then 体重: 佐藤 and 田中 tie at 170, so 体重 60 > 55 puts 佐藤 first, and 鈴木 at 165
    // comes last.
    QCOMPARE(Cell(data, 1, 1), QString("佐藤"));
    QCOMPARE(Cell(data, 2, 1), QString("田中"));
    QCOMPARE(Cell(data, 3, 1), QString("鈴木"));
    // After the sort the row headings number rows by position, not by the old No. values.
    QCOMPARE(view->model()->headerData(0, Qt::Vertical).toString(), QString("1"));
    QVERIFY(app.Modified);

    const QString shots = qEnvironmentVariable("TALO_SCREENSHOTS");
    if (!shots.isEmpty()) w.grab().save(shots + "/csv_sort.png");

    // Closing the changed import asks before dropping it.
    OnNextModal([](QWidget* m) { qobject_cast<QMessageBox*>(m)->button(QMessageBox::Yes)->click(); });
    // Because the sort set Modified, the close asks; the Yes armed above drops the changes, so no
    // file stays open.
    QVERIFY(w.RunCommand(talo::MenuId::FileClose));
    QVERIFY(!app.FileOpened);
  }
};

QTEST_MAIN(CsvSortHostTest)
#include "csv_sort_host_test.moc"
