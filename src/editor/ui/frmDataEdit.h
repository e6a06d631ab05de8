#pragma once
// frmDataEdit "データ入力・編集": the item information, the posture picture
// (KEMBO) and the record grid vsfMain. The rules live in DataWindow; this
// window turns Qt events into its calls and shows what it reports.
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "app/App.h"
#include "app/EditPath.h"
#include "app/Ui.h"
#include "editor/DataWindow.h"
#include "editor/ui/DataGridView.h"
#include "editor/ui/GridModel.h"

namespace talo {

class PosturePicture;

class frmDataEdit : public QWidget, public DataWindowView, public DocListener {
  Q_OBJECT

 public:
  frmDataEdit(App& app, Ui& ui, QWidget* parent = nullptr);
  ~frmDataEdit() override;

  // The load event: reads the data file. False when it failed (the window
  // then closes itself 50 ms later).
  bool Load();
  DataWindow& Rules() { return rules_; }
  int RecordCount() const { return app_.Doc.NEntRec; }
  DataGridView* vsfMain() const { return grid_; }
  QPlainTextEdit* txtItemInfo() const { return info_; }
  PosturePicture* picKembo() const { return picture_; }

  void LayoutDataWindow(const std::string& mode);
  // Record navigation; a refused value in an open editor keeps the cell.
  void RecTop() {
    if (Commit()) rules_.RecTop();
  }
  void RecLast() {
    if (Commit()) rules_.RecLast();
  }
  void RecNew() {
    if (Commit()) rules_.RecNew();
  }
  // Commits an open cell editor; false when its value was refused.
  bool Commit() { return grid_->CommitEditor(); }
  // The grid was changed outside the edit path (an export): show it again.
  void RefreshGrid() { GridReset(); }

  // DocListener
  void DocumentAboutToChange(const DocChange& change) override;
  void DocumentChanged(const DocChange& change) override;
  // Texts or colours of a block of cells changed (search and replace).
  void CellsChanged(int row1, int col1, int row2, int col2) { model_->GridCellsChanged(row1, col1, row2, col2); }

  // DataWindowView
  void SetCaption(std::string_view caption) override;
  void SetItemInfo(std::string_view text) override;
  void DrawPosture(std::string_view back, std::string_view arms, std::string_view legs,
                   std::string_view load) override;
  void ShowPosture(bool shown) override;
  void SetIcon(const std::string& path) override;
  void StartCloseTimer(int ms) override;
  void GridReset() override;
  void RowChanged(int row) override;
  void CurrentCellSet(int row, int col) override;

 signals:
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* Frame();  // the MDI sub-window when there is one
  void ApplyColumns();

  App& app_;
  Ui& ui_;
  DataWindow rules_;
  QLabel* lblItem_;
  QLabel* lblInfo_;
  QPlainTextEdit* info_;
  PosturePicture* picture_;
  DataGridView* grid_;
  GridModel* model_;
  QTimer tmMain_;
  bool laying_ = false;
  bool changing_ = false;  // a change of the document is being shown
  ScopedDocListener listening_{app_, *this};
};

}  // namespace talo
