/*
 * A scroll area that lays the document's pages out in one column, with kGap pixels around and
 * between them, at scale_ device pixels a twip. UpdateLayout derives scale_ from the zoom mode and
 * sets the scroll ranges. UpdateCurrentPage derives the current page from the vertical scroll
 * value. GoToPage moves that value to a page, with navigating_ keeping the scroll callback from
 * replacing the page it names. paintEvent lays out again when the document's Revision moved, and
 * draws only the pages that cross the exposed area.
 */
#include "platform/ui/ReportPreview.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "platform/ui/ReportPainter.h"

namespace talo {

ReportPreview::ReportPreview(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // paintEvent fills every exposed rectangle itself, so Qt need not clear the viewport first.
  viewport()->setAutoFillBackground(false);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void ReportPreview::SetDocument(const PageDocument* doc) {
  doc_ = doc;
  // Reset before Refresh, so no page index of the previous document outlives it.
  current_ = 0;
  Refresh();
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
}

void ReportPreview::Refresh() {
  UpdateLayout();
  UpdateCurrentPage();
  viewport()->update();
}

int ReportPreview::PageCount() const { return doc_ ? doc_->PageCount() : 0; }

double ReportPreview::PageWidthPx() const {
  return (doc_ ? doc_->PageWidth : PageDocument::kA4Width) * scale_;
}

double ReportPreview::PageHeightPx() const {
  return (doc_ ? doc_->PageHeight : PageDocument::kA4Height) * scale_;
}

int ReportPreview::PageTop(int index) const {
  // The top of page `index` in content pixels. With a page 1000.4 px high, page 2 starts at 16 +
  // floor(2 × 1016.4) = 2048. PageTop(pages) also includes the gap below the last page, which
  // makes it the content height.
  return kGap + static_cast<int>(std::floor(index * (PageHeightPx() + kGap)));
}

int ReportPreview::ZoomPercent() const {
  // scale_ × 1440 is pixels per inch; over the logical DPI it is the share of real size. At 96
  // dpi, scale_ 0.0667 gives 100.
  return static_cast<int>(std::lround(scale_ * 1440.0 / logicalDpiX() * 100));
}

void ReportPreview::SetZoom(ZoomMode mode, int percent) {
  // Keep the page in sight that was in sight.
  const int page = current_;
  mode_ = mode;
  percent_ = std::clamp(percent, 10, 800);
  UpdateLayout();
  GoToPage(page);
  emit ZoomChanged();
}

void ReportPreview::UpdateLayout() {
  const double paperW = doc_ ? doc_->PageWidth : PageDocument::kA4Width;
  const double paperH = doc_ ? doc_->PageHeight : PageDocument::kA4Height;
  // At least 50 px, so a tiny or hidden viewport still gives a positive scale.
  const double availW = std::max(viewport()->width() - 2 * kGap, 50);
  const double availH = std::max(viewport()->height() - 2 * kGap, 50);
  switch (mode_) {
    case ZoomMode::FitWidth: scale_ = availW / paperW; break;
    case ZoomMode::FitPage: scale_ = std::min(availW / paperW, availH / paperH); break;
    case ZoomMode::Percent: scale_ = percent_ / 100.0 * logicalDpiX() / 1440.0; break;
  }
  // Remembered so paintEvent can tell when pages were added to the shown document.
  revision_ = doc_ ? doc_->Revision : 0;
  // An empty document still lays out one page's height.
  const int pages = std::max(PageCount(), 1);
  const int contentW = static_cast<int>(std::ceil(PageWidthPx())) + 2 * kGap;
  const int contentH = PageTop(pages);
  horizontalScrollBar()->setRange(0, std::max(0, contentW - viewport()->width()));
  horizontalScrollBar()->setPageStep(viewport()->width());
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setRange(0, std::max(0, contentH - viewport()->height()));
  verticalScrollBar()->setPageStep(viewport()->height());
  verticalScrollBar()->setSingleStep(std::max(20, static_cast<int>(PageHeightPx() / 20)));
}

void ReportPreview::GoToPage(int index) {
  if (PageCount() == 0) return;
  index = std::clamp(index, 0, PageCount() - 1);
  // The top-third rule could name another page here. For example, the last page often cannot
  // scroll to the top, so the clamped value leaves an earlier page in the upper third. The flag
  // keeps the requested page.
  navigating_ = true;
  // Minus kGap puts the gap above the page at the top of the view.
  verticalScrollBar()->setValue(PageTop(index) - kGap);
  navigating_ = false;
  if (index != current_) {
    current_ = index;
    emit CurrentPageChanged(current_);
  }
  viewport()->update();
}

void ReportPreview::UpdateCurrentPage() {
  if (PageCount() == 0 || navigating_) return;
  // The page that holds the upper third of the view is the current one.
  const double y = verticalScrollBar()->value() + viewport()->height() / 3.0;
  int index = static_cast<int>((y - kGap) / (PageHeightPx() + kGap));
  index = std::clamp(index, 0, PageCount() - 1);
  // At the very top, page 0 counts as current even when, zoomed out, the upper third reaches a
  // later page.
  if (verticalScrollBar()->value() == 0) index = 0;
  if (index != current_) {
    current_ = index;
    emit CurrentPageChanged(current_);
  }
}

void ReportPreview::paintEvent(QPaintEvent* event) {
  if (doc_ && doc_->Revision != revision_) {
    // A report is being written into the shown document.
    UpdateLayout();
    // Pages may have been dropped, so current_ is pulled back into range before the current page
    // is worked out again.
    if (current_ >= PageCount()) current_ = std::max(PageCount() - 1, 0);
    UpdateCurrentPage();
    emit DocumentChanged();
  }
  QPainter painter(viewport());
  painter.fillRect(event->rect(), QColor(128, 128, 128));
  if (PageCount() == 0) return;
  const int dx = horizontalScrollBar()->value();
  const int dy = verticalScrollBar()->value();
  const double pageW = PageWidthPx();
  const double pageH = PageHeightPx();
  // Centre narrow pages; wide ones start at the gap.
  double left = kGap - dx;
  if (pageW + 2 * kGap < viewport()->width()) left = (viewport()->width() - pageW) / 2;
  // Pages wholly above the view are skipped; for example, dy 3000 with pages 1000 px high starts
  // at (3000 − 16) / 1016 = 2. The loop stops at the first page below the view.
  const int first = std::max(0, static_cast<int>((dy - kGap) / (pageH + kGap)));
  for (int i = first; i < PageCount(); ++i) {
    const double top = PageTop(i) - dy;
    if (top > viewport()->height()) break;
    const QRectF paper(left, top, pageW, pageH);
    if (!paper.intersects(QRectF(event->rect()))) continue;
    // A 3-pixel shadow to the lower right, drawn before the white paper covers all of it but its
    // edge.
    painter.fillRect(paper.translated(3, 3), QColor(64, 64, 64));
    painter.fillRect(paper, Qt::white);
    painter.save();
    // Items reaching past the paper are cut off at its edge instead of spilling onto the desk.
    painter.setClipRect(paper);
    painter.translate(paper.topLeft());
    painter.scale(scale_, scale_);
    PaintReportPage(painter, *doc_, i);
    painter.restore();
  }
}

void ReportPreview::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // A percent zoom keeps its scale. A fit mode changes scale with the viewport, so the page in
  // sight is kept and ZoomChanged tells listeners the percent moved.
  if (mode_ == ZoomMode::Percent) {
    UpdateLayout();
  } else {
    const int page = current_;
    UpdateLayout();
    GoToPage(page);
    emit ZoomChanged();
  }
}

// Pages are drawn from the scroll values in paintEvent, so a scroll repaints the viewport instead
// of shifting its pixels.
void ReportPreview::scrollContentsBy(int, int) {
  UpdateCurrentPage();
  viewport()->update();
}

void ReportPreview::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    // GoToPage clamps the index, so PageDown on the last page and End on an empty document change
    // nothing.
    case Qt::Key_PageDown: GoToPage(current_ + 1); return;
    case Qt::Key_PageUp: GoToPage(current_ - 1); return;
    case Qt::Key_Home: GoToPage(0); return;
    case Qt::Key_End: GoToPage(PageCount() - 1); return;
    default: QAbstractScrollArea::keyPressEvent(event);
  }
}

void ReportPreview::wheelEvent(QWheelEvent* event) {
  if (event->modifiers() & Qt::ControlModifier) {
    const int now = ZoomPercent();
    const int step = event->angleDelta().y() > 0 ? 10 : -10;
    // Steps of 10 percent from the zoom shown now, so a fit mode turns into Percent at its present
    // size; SetZoom clamps the result to 10..800.
    SetZoom(ZoomMode::Percent, std::max(10, now + step));
    event->accept();
    return;
  }
  QAbstractScrollArea::wheelEvent(event);
}

}  // namespace talo
