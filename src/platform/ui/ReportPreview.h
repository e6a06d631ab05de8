#pragma once
// Print preview of a page document: the pages one below the other on a
// grey desk, scrolled and zoomed. Only the pages in sight are drawn, so a
// document of any length opens at once.
#include <QAbstractScrollArea>

#include "platform/PageDocument.h"

namespace talo {

class ReportPreview : public QAbstractScrollArea {
  Q_OBJECT

 public:
  enum class ZoomMode { FitWidth, FitPage, Percent };

  explicit ReportPreview(QWidget* parent = nullptr);

  // The document stays owned by the caller; call Refresh after it changed.
  void SetDocument(const PageDocument* doc);
  void Refresh();

  int PageCount() const;
  int CurrentPage() const { return current_; }  // 0-based
  void GoToPage(int index);

  void SetZoom(ZoomMode mode, int percent = 100);
  ZoomMode Zoom() const { return mode_; }
  // Zoom in percent of the paper's real size as shown now.
  int ZoomPercent() const;
  // Device pixels a twip at the present zoom.
  double Scale() const { return scale_; }

 signals:
  void CurrentPageChanged(int index);
  // The document gained or lost pages while it was shown.
  void DocumentChanged();
  void ZoomChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  static constexpr int kGap = 16;  // pixels around and between pages

  void UpdateLayout();
  void UpdateCurrentPage();
  double PageWidthPx() const;
  double PageHeightPx() const;
  int PageTop(int index) const;

  const PageDocument* doc_ = nullptr;
  ZoomMode mode_ = ZoomMode::FitWidth;
  int percent_ = 100;
  double scale_ = 0.05;
  int current_ = 0;
  bool navigating_ = false;  // GoToPage names the page itself
  unsigned revision_ = 0;    // of the document when laid out
};

}  // namespace talo
