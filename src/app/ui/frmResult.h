#pragma once
// The result window "全体評価結果の表示": the page document of the reports
// in a print preview with page navigation, zoom, printing and PDF export.
#include <QWidget>

#include "app/App.h"
#include "app/Ui.h"

class QComboBox;
class QLabel;
class QSpinBox;
class QToolBar;

namespace talo {

class ReportPreview;

class frmResult : public QWidget {
  Q_OBJECT

 public:
  frmResult(App& app, Ui& ui, QWidget* parent = nullptr);

  // Shows the document the report shelf shows, anew (after a report was written).
  void Reload();

  ReportPreview* vspRst = nullptr;

  // The commands of the toolbar, callable from tests.
  void GoFirst();
  void GoPrevious();
  void GoNext();
  void GoLast();
  // Index into the zoom list: fit width, fit page, then percentages.
  void SetZoomChoice(int index);
  void Print();
  void SaveAsPdf();
  void SaveAsText();

 signals:
  void Closed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void UpdatePageBox();
  void UpdateZoomBox();

  App& app_;
  Ui& ui_;
  QToolBar* toolBar_ = nullptr;
  QSpinBox* pageBox_ = nullptr;
  QLabel* pageCount_ = nullptr;
  QComboBox* zoomBox_ = nullptr;
  bool updating_ = false;  // the page and zoom boxes are filled from code
};

}  // namespace talo
