/*
 * Renders a page document's items with QPainter in twip coordinates. PaintReportPage draws one
 * page's texts, lines and rectangles. PaintReportPages scales twips to device units and walks a
 * page range. PrintReport and ExportReportPdf choose that range and scale for a printer or a PDF
 * file. Fonts are built with their pixel size in twips, so the painter's scale carries them to the
 * device together with the lines.
 */
#include "platform/ui/ReportPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace talo {

namespace {

// Lines are 1/2 point wide, as thin as a printer draws them cleanly.
constexpr double kPenTwips = 10;

// The width is in twips and is scaled with everything else. Flat caps end each line exactly at its
// end points, so lines meeting at a corner do not overshoot it.
QPen ReportPen(PenStyle style) {
  QPen pen(Qt::black);
  pen.setWidthF(kPenTwips);
  pen.setStyle(style == PenStyle::Dot ? Qt::DotLine : Qt::SolidLine);
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

QString ToQString(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

QFont ReportFont(const std::string& family, double points) {
  QFont font(ToQString(family));
  // Pixel size in twips: the painter scales twips to the device, and the
  // glyph advances stay those of the font at that size (no hinting), so
  // they match the widths the document measured.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 20))));
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  font.setStyleStrategy(QFont::PreferOutline);
  return font;
}

void PaintReportPage(QPainter& painter, const PageDocument& doc, int index) {
  if (index < 0 || index >= doc.PageCount()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  QFont font;
  double fontPoints = -1;
  double ascent = 0, descent = 0;
  for (const ReportItem& item : doc.Page(index).items) {
    switch (item.kind) {
      case ReportItem::Kind::Text: {
        // The font is rebuilt only when the size differs from the previous text item. fontPoints
        // starts at -1, so the first text item always builds it and the metrics.
        if (item.fontPoints != fontPoints) {
          fontPoints = item.fontPoints;
          font = ReportFont(doc.FontName, fontPoints);
          painter.setFont(font);
          QFontMetricsF metrics(font);
          ascent = metrics.ascent();
          descent = metrics.descent();
        }
        const double box = item.y2 - item.y1;
        // Centres the font's ascent plus descent in the item's box. For example, a box of 300
        // twips with ascent 200 and descent 50 gives baseline = y1 + 25 + 200.
        const double baseline = item.y1 + (box - (ascent + descent)) / 2 + ascent;
        painter.setPen(Qt::black);
        painter.drawText(QPointF(item.x1, baseline), ToQString(item.text));
        break;
      }
      case ReportItem::Kind::Line:
        painter.setPen(ReportPen(item.pen));
        painter.drawLine(QPointF(item.x1, item.y1), QPointF(item.x2, item.y2));
        break;
      case ReportItem::Kind::Rect: {
        painter.setPen(ReportPen(item.pen));
        painter.setBrush(item.brush == BrushStyle::Solid ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
        painter.drawRect(QRectF(QPointF(item.x1, item.y1), QPointF(item.x2, item.y2)).normalized());
        painter.setBrush(Qt::NoBrush);
        break;
      }
    }
  }
  painter.restore();
}

bool PaintReportPages(QPagedPaintDevice& device, const PageDocument& doc, int first, int last,
                      double twipsToDevice) {
  // An empty document gives last = -1, so no page is drawn and only begin and end run on the
  // device.
  first = std::max(first, 0);
  last = std::min(last, doc.PageCount() - 1);
  QPainter painter;
  if (!painter.begin(&device)) return false;
  for (int i = first; i <= last; ++i) {
    // Every page after the first needs a new device page. On failure the painter is ended before
    // returning, so the device is not left open.
    if (i > first && !device.newPage()) {
      painter.end();
      return false;
    }
    // save and restore around the scale make each page start from the unscaled device transform
    // instead of compounding the scale.
    painter.save();
    painter.scale(twipsToDevice, twipsToDevice);
    PaintReportPage(painter, doc, i);
    painter.restore();
  }
  return painter.end();
}

OutputResult PrintReport(QPrinter& printer, const PageDocument& doc, int currentPage) {
  int first = 0, last = doc.PageCount() - 1;
  // Printer page numbers are 1-based, and fromPage 0 means no range was chosen. A to-page below
  // the from-page prints only the from-page: from 3, to 2 gives indices 2..2.
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    first = printer.fromPage() - 1;
    last = std::max(printer.toPage(), printer.fromPage()) - 1;
  } else if (printer.printRange() == QPrinter::CurrentPage) {
    first = last = currentPage;
  }
  printer.setFullPage(true);  // twips count from the paper's corner
  // Device units per twip: a 600 dpi printer gives 600 / 1440 ≈ 0.4167.
  if (!PaintReportPages(printer, doc, first, last, printer.resolution() / 1440.0))
    return OutputResult::Failed("印刷できませんでした");
  return OutputResult::Done();
}

OutputResult ExportReportPdf(const PageDocument& doc, const std::string& path) {
  // QSaveFile writes under a temporary name; only commit puts the file at `path`, and
  // cancelWriting drops it.
  QSaveFile file(ToQString(path));
  if (!file.open(QIODevice::WriteOnly)) return OutputResult::Failed(file.errorString().toStdString());
  {
    // The writer lives in its own block, so it is gone before the file is committed.
    QPdfWriter writer(&file);
    // The paper is always A4; only its orientation follows the document's longer side.
    const bool landscape = doc.PageWidth > doc.PageHeight;
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0)));
    // At 1440 dots an inch one device unit is one twip, hence the scale of 1.0 below.
    writer.setResolution(1440);  // one device unit a twip
    writer.setCreator(QStringLiteral("TALO"));
    if (!PaintReportPages(writer, doc, 0, doc.PageCount() - 1, 1.0)) {
      file.cancelWriting();
      return OutputResult::Failed("PDFを作成できません");
    }
  }
  if (!file.commit()) return OutputResult::Failed(file.errorString().toStdString());
  return OutputResult::Done();
}

}  // namespace talo
