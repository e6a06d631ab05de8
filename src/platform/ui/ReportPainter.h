#pragma once
// Draws the pages of a page document with QPainter. One renderer serves the
// preview, the printer and PDF, so they all show the same layout.
#include <QString>

#include <string>

#include "platform/PageDocument.h"

class QFont;
class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace talo {

// The report font at a size in points, for a painter whose units are twips.
QFont ReportFont(const std::string& family, double points);

// Draws page `index` of `doc`; the painter's coordinates must be twips from
// the paper's top-left corner. The page background is the caller's.
void PaintReportPage(QPainter& painter, const PageDocument& doc, int index);

// Draws pages first..last (0-based, inclusive) on a paged device whose full
// page starts at the paper corner; `twipsToDevice` is device units a twip.
// False when the device could not be painted on.
bool PaintReportPages(QPagedPaintDevice& device, const PageDocument& doc, int first, int last,
                      double twipsToDevice);

// Prints the pages the printer's range names (all, from-to, or the current
// page `currentPage`, 0-based) at the printer's resolution.
OutputResult PrintReport(QPrinter& printer, const PageDocument& doc, int currentPage);

// Writes the whole document as a PDF file. The file is written under a
// temporary name and renamed into place only when complete, so a failed
// export never leaves half a file over an existing one.
OutputResult ExportReportPdf(const PageDocument& doc, const std::string& path);

}  // namespace talo
