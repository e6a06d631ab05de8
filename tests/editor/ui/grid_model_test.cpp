// The grid model follows the document's change notices with the precise
// Qt model signals: checked by QAbstractItemModelTester while every kind
// of command is executed, undone and redone.
#include <QAbstractItemModelTester>
#include <QtTest>

#include "app/EditPath.h"
#include "data/DocCommands.h"
#include "editor/ui/GridModel.h"
#include "support/FakeUi.h"

using namespace talo;

namespace {

// Passes each document notice on to the grid model in the order it arrives: the about-to-change
// call comes before the document is altered, and the changed call comes after.
class ModelListener : public DocListener {
 public:
  explicit ModelListener(GridModel& model) : model_(model) {}
  void DocumentAboutToChange(const DocChange& c) override { model_.AboutToChange(c); }
  void DocumentChanged(const DocChange& c) override { model_.Changed(c); }

 private:
  // Held by reference, so the model must outlive the listener; the test declares the model first.
  GridModel& model_;
};

}  // namespace

class GridModelTest : public QObject {
  Q_OBJECT

  void Fill(App& app) {
    // Builds a document with 8 items and 6 records in which cell (r, c) holds r*10+c, so (2, 3)
    // holds "23". The cells get 9 columns: column 0 and items 1 to 8.
    app.NMaxItem = 8;
    app.NMinRow = 5;
    app.NMaxRec = 30;
    Document& doc = app.Doc;
    doc.NEntItem = 8;
    doc.NEntRec = 6;
    doc.Cells.SetCols(9);
    // The item table is indexed from 1, so slot 0 is never named here.
    for (int i = 1; i <= 8; ++i) doc.ItemTable[static_cast<std::size_t>(i)].Name = "i" + std::to_string(i);
    // The grid rows are sized from the limits before any cell text is written.
    SetGridRows(doc, LimitsOf(app));
    for (int r = 1; r <= 6; ++r)
      for (int c = 1; c <= 8; ++c) doc.Cells.SetText(r, c, std::to_string(r * 10 + c));
    Renumber(doc, 1);
    LayoutColumns(doc, 8);
  }

  // The model sits one row and one column inside the cells. Model (r, c) must show cell (r+1,
  // c+1), so cell row 0 and column 0 never reach the model.
  void Matches(const App& app, const GridModel& model) {
    QCOMPARE(model.rowCount(), app.Doc.Cells.Rows() - 1);
    QCOMPARE(model.columnCount(), app.Doc.Cells.Cols() - 1);
    for (int r = 0; r < model.rowCount(); ++r)
      for (int c = 0; c < model.columnCount(); ++c)
        QCOMPARE(model.data(model.index(r, c), Qt::DisplayRole).toString().toStdString(),
                 std::string(app.Doc.Cells.Text(r + 1, c + 1)));
  }

 private slots:
  void everyCommandKeepsTheModelConsistent() {
    App app;
    FakeUi ui;
    Fill(app);
    GridModel model(app.Doc.Cells, app.View);
    // The tester checks every signal the model emits from here on, and a wrong one fails the test
    // through QtTest.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    ModelListener listener(model);
    // Declared after the model and the tester, so it is destroyed before them and no notice
    // reaches a dead model.
    ScopedDocListener listening(app, listener);
    const GridLimits l = LimitsOf(app);

    // Covers every command kind the grid has to follow: cell edits, record insert and remove, item
    // insert and remove, hiding and sorting.
    std::vector<std::unique_ptr<DocCommand>> commands;
    commands.push_back(std::make_unique<SetCellsCommand>(std::vector<CellEdit>{{2, 3, "x"}}, l));
    commands.push_back(std::make_unique<SetCellsCommand>(std::vector<CellEdit>{{7, 1, "n"}}, l, 7));
    commands.push_back(std::make_unique<InsertRecordsCommand>(2, std::vector<std::vector<std::string>>(3), l));
    commands.push_back(std::make_unique<RemoveRecordsCommand>(1, 4, l));
    commands.push_back(std::make_unique<InsertItemsCommand>(2, 2, l));
    commands.push_back(std::make_unique<RemoveItemsCommand>(1, 3, l, ItemDef{}));
    commands.push_back(std::make_unique<SetItemsHiddenCommand>(std::vector<int>{2}, true, 1));
    commands.push_back(std::make_unique<SortRecordsCommand>(
        std::vector<std::pair<int, SortMode>>{{1, SortMode::TextDescending}}, 1, 3));
    // Each pointer is moved into Execute and leaves an empty slot behind; only the vector's size
    // is used after that.
    const int n = static_cast<int>(commands.size());
    for (auto& c : commands) {
      Execute(app, ui, std::move(c));
      Matches(app, model);
    }
    // Undoes all n commands in reverse order. After exactly n steps the history is empty, so one
    // more undo must return false.
    for (int i = 0; i < n; ++i) {
      QVERIFY(UndoCommand(app, ui));
      Matches(app, model);
    }
    QVERIFY(!UndoCommand(app, ui));
    for (int i = 0; i < n; ++i) {
      QVERIFY(RedoCommand(app, ui));
      Matches(app, model);
    }
    // Replacing the whole document must also leave the model matching the cells.
    DocumentReplaced(app);
    Matches(app, model);
  }
};

QTEST_MAIN(GridModelTest)
#include "grid_model_test.moc"
