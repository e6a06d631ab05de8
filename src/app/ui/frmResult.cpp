/*
 * Implements the result window: a toolbar for page navigation, zoom, printing and PDF or text
 * export above a ReportPreview of the app's shown report document. Toolbar changes drive the
 * preview, and the preview's page, zoom and document signals refill the page box and zoom list.
 * The updating_ flag marks those refills, so they are not sent back to the preview. Printing and
 * PDF export return early on a document with no pages and report a failure in a warning message.
 */
#include "app/ui/frmResult.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>

#include "app/About.h"
#include "app/ResultCommands.h"
#include "platform/ui/ReportPainter.h"
#include "platform/ui/ReportPreview.h"

namespace talo {

namespace {

// These follow the two fit entries in the zoom list, so list index i from 2 on maps to kPercents[i
// - 2].
constexpr int kPercents[] = {25, 50, 75, 100, 150, 200, 400};

// The check ignores case: "Report.PDF" passes, while "pdf" (too short) and "a.pdfx" do not.
bool EndsWithPdf(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".pdf";
}

}  // namespace

frmResult::frmResult(App& app, Ui& ui, QWidget* parent) : QWidget(parent), app_(app), ui_(ui) {
  setWindowTitle(QStringLiteral("全体評価結果の表示"));
  const std::string icon = SystemIconPath(app_);
  if (!icon.empty()) setWindowIcon(QIcon(QString::fromStdString(icon)));
  resize(640, 720);

  toolBar_ = new QToolBar(this);
  toolBar_->setIconSize(QSize(16, 16));
  QStyle* s = style();
  toolBar_->addAction(s->standardIcon(QStyle::SP_MediaSkipBackward), QStringLiteral("先頭ページ"), this,
                      &frmResult::GoFirst);
  toolBar_->addAction(s->standardIcon(QStyle::SP_MediaSeekBackward), QStringLiteral("前ページ"), this,
                      &frmResult::GoPrevious);
  pageBox_ = new QSpinBox(toolBar_);
  pageBox_->setToolTip(QStringLiteral("ページ"));
  pageBox_->setRange(1, 1);
  toolBar_->addWidget(pageBox_);
  pageCount_ = new QLabel(QStringLiteral(" / 1 "), toolBar_);
  toolBar_->addWidget(pageCount_);
  toolBar_->addAction(s->standardIcon(QStyle::SP_MediaSeekForward), QStringLiteral("次ページ"), this,
                      &frmResult::GoNext);
  toolBar_->addAction(s->standardIcon(QStyle::SP_MediaSkipForward), QStringLiteral("最終ページ"), this,
                      &frmResult::GoLast);
  toolBar_->addSeparator();
  zoomBox_ = new QComboBox(toolBar_);
  zoomBox_->setToolTip(QStringLiteral("表示倍率"));
  zoomBox_->addItem(QStringLiteral("ページ幅"));
  zoomBox_->addItem(QStringLiteral("ページ全体"));
  for (int p : kPercents) zoomBox_->addItem(QStringLiteral("%1%").arg(p));
  toolBar_->addWidget(zoomBox_);
  toolBar_->addSeparator();
  toolBar_->addAction(QStringLiteral("印刷..."), this, &frmResult::Print);
  toolBar_->addAction(QStringLiteral("PDF保存..."), this, &frmResult::SaveAsPdf);
  toolBar_->addAction(QStringLiteral("テキスト保存..."), this, &frmResult::SaveAsText);
  for (QAction* a : toolBar_->actions()) a->setToolTip(a->text());
  toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);

  vspRst = new ReportPreview(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(toolBar_);
  layout->addWidget(vspRst, 1);

  // The spin box counts from 1 and the preview from 0; values set by UpdatePageBox are not sent
  // back.
  connect(pageBox_, &QSpinBox::valueChanged, this, [this](int page) {
    if (!updating_) vspRst->GoToPage(page - 1);
  });
  connect(zoomBox_, &QComboBox::currentIndexChanged, this, &frmResult::SetZoomChoice);
  connect(vspRst, &ReportPreview::CurrentPageChanged, this, &frmResult::UpdatePageBox);
  connect(vspRst, &ReportPreview::ZoomChanged, this, &frmResult::UpdateZoomBox);
  connect(vspRst, &ReportPreview::DocumentChanged, this, &frmResult::UpdatePageBox);

  // The preview is on from the start.
  vspRst->SetDocument(&app_.Reports.Shown());
  UpdatePageBox();
}

void frmResult::Reload() {
  vspRst->SetDocument(&app_.Reports.Shown());
  UpdatePageBox();
}

void frmResult::UpdatePageBox() {
  updating_ = true;
  // Even with no pages the box keeps a 1 to 1 range and shows " / 1 ".
  const int pages = std::max(vspRst->PageCount(), 1);
  pageBox_->setRange(1, pages);
  pageBox_->setValue(vspRst->CurrentPage() + 1);
  pageCount_->setText(QStringLiteral(" / %1 ").arg(pages));
  updating_ = false;
}

// Ctrl+wheel zooms to any percentage: the list shows it as an extra entry.
void frmResult::UpdateZoomBox() {
  // Only a percentage zoom maps to a list entry; the fit modes leave the list as it is.
  if (vspRst->Zoom() != ReportPreview::ZoomMode::Percent) return;
  const QString text = QStringLiteral("%1%").arg(vspRst->ZoomPercent());
  int index = zoomBox_->findText(text);
  // Index of the single extra entry: 2 fit entries plus 7 percentages gives 9. A new percentage
  // such as 130% overwrites item 9 if it exists, or else is appended as item 9.
  const int fixed = 2 + static_cast<int>(std::size(kPercents));
  if (index < 0) {
    if (zoomBox_->count() > fixed) zoomBox_->setItemText(fixed, text);
    else zoomBox_->addItem(text);
    index = fixed;
  }
  // Guarded so that selecting the entry does not apply the zoom again through SetZoomChoice.
  updating_ = true;
  zoomBox_->setCurrentIndex(index);
  updating_ = false;
}

void frmResult::GoFirst() { vspRst->GoToPage(0); }
void frmResult::GoPrevious() { vspRst->GoToPage(vspRst->CurrentPage() - 1); }
void frmResult::GoNext() { vspRst->GoToPage(vspRst->CurrentPage() + 1); }
void frmResult::GoLast() { vspRst->GoToPage(vspRst->PageCount() - 1); }

void frmResult::SetZoomChoice(int index) {
  if (updating_) return;
  // When called directly with an index the list does not show, it selects that index first, and
  // the resulting signal re-enters with a matching index.
  if (zoomBox_->currentIndex() != index) {
    zoomBox_->setCurrentIndex(index);  // comes back here through the signal
    return;
  }
  // Index 0 fits the width, 1 fits the page and 2 to 8 are the fixed percentages; the extra
  // entry's text, such as "130%", loses its % sign to give 130.
  if (index == 0) vspRst->SetZoom(ReportPreview::ZoomMode::FitWidth);
  else if (index == 1) vspRst->SetZoom(ReportPreview::ZoomMode::FitPage);
  else if (index - 2 < static_cast<int>(std::size(kPercents)))
    vspRst->SetZoom(ReportPreview::ZoomMode::Percent, kPercents[index - 2]);
  else
    vspRst->SetZoom(ReportPreview::ZoomMode::Percent, zoomBox_->itemText(index).chopped(1).toInt());
}

void frmResult::Print() {
  const PageDocument& doc = app_.Reports.Shown();
  if (doc.PageCount() == 0) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  // The orientation follows the page shape: a document wider than tall prints landscape on A4.
  printer.setPageOrientation(doc.PageWidth > doc.PageHeight ? QPageLayout::Landscape
                                                                 : QPageLayout::Portrait);
  // With full page on, painter coordinates start at the paper edge, not at the printable margin.
  printer.setFullPage(true);
  printer.setDocName(windowTitle());
  QPrintDialog dialog(&printer, this);
  // The dialog offers a page range or the current page, limited to the document's pages.
  dialog.setMinMax(1, doc.PageCount());
  dialog.setOption(QAbstractPrintDialog::PrintPageRange);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage);
  if (dialog.exec() != QDialog::Accepted) return;
  const OutputResult result = PrintReport(printer, doc, vspRst->CurrentPage());
  if (result.status == OutputResult::Status::Failed) ui_.Message(result.error, "印刷エラー", Icon::Warning);
}

void frmResult::SaveAsText() { SaveShownReportText(app_, ui_); }

void frmResult::SaveAsPdf() {
  const PageDocument& doc = app_.Reports.Shown();
  if (doc.PageCount() == 0) return;
  FileDialog dialog;
  dialog.title = "PDFファイルへの保存";
  dialog.filter = "PDFファイル (*.pdf)";
  dialog.initialDir = app_.Settings.DataFolder;
  auto path = ui_.ChooseSaveFile(dialog);
  // A cancelled dialog or an empty name saves nothing.
  if (!path || path->empty()) return;
  // A name without the extension gets it: "report" becomes "report.pdf", while "report.PDF" is
  // kept as it is.
  if (!EndsWithPdf(*path)) *path += ".pdf";
  const OutputResult result = ExportReportPdf(doc, *path);
  if (!result.Ok())
    ui_.Message("PDFファイルに保存できません [" + *path + "]\n" + result.error, "PDF保存エラー", Icon::Warning);
}

void frmResult::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // Closed is emitted only when the close went through, so listeners see real closes only.
  if (event->isAccepted()) emit Closed();
}

}  // namespace talo
