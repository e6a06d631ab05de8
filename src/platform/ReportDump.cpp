// Plain-text form of a page document: one primitive a line, positions in
// twips, so that tests compare whole reports.
#include <cmath>

#include "platform/PageDocument.h"
#include "platform/Text.h"

namespace talo {

namespace {

// Rounds to hundredths of a twip so that tiny floating-point differences do not change a dump,
// e.g. 1440.004 gives "1440". A value such as -0.001 rounds to negative zero, which compares equal
// to 0 and is replaced by positive zero.
std::string Twips(double v) {
  double rounded = std::round(v * 100) / 100;
  if (rounded == 0) rounded = 0;  // no "-0"
  return PlainNumber(rounded);
}

// Every pen other than Dot is written as "solid", and every brush other than Transparent as
// "solid".
const char* Name(PenStyle pen) { return pen == PenStyle::Dot ? "dot" : "solid"; }
const char* Name(BrushStyle brush) { return brush == BrushStyle::Transparent ? "transparent" : "solid"; }

}  // namespace

// A header line with paper, margins and font, then a "page N" line (counted from 1) before each
// page's items in drawing order.
std::string PageDocument::Dump() const {
  std::string out = "document " + Twips(PageWidth) + "x" + Twips(PageHeight) + " margins " +
                    Twips(MarginLeft) + "," + Twips(MarginTop) + "," + Twips(MarginRight) + "," +
                    Twips(MarginBottom) + " font " + FontName + " " + Twips(FontPoints) + "\n";
  for (std::size_t p = 0; p < Pages.size(); ++p) {
    out += "page " + std::to_string(p + 1) + "\n";
    for (const ReportItem& item : Pages[p].items) {
      switch (item.kind) {
        case ReportItem::Kind::Text:
          // Text lines give only the top-left corner and the size in points, not the right or
          // bottom edge of the line box.
          out += "text " + Twips(item.x1) + " " + Twips(item.y1) + " " + Twips(item.fontPoints) +
                 "pt \"" + item.text + "\"\n";
          break;
        case ReportItem::Kind::Line:
          out += "line " + Twips(item.x1) + " " + Twips(item.y1) + " " + Twips(item.x2) + " " +
                 Twips(item.y2) + " " + Name(item.pen) + "\n";
          break;
        case ReportItem::Kind::Rect:
          out += "rect " + Twips(item.x1) + " " + Twips(item.y1) + " " + Twips(item.x2) + " " +
                 Twips(item.y2) + " " + Name(item.brush) + " " + Name(item.pen) + "\n";
          break;
      }
    }
  }
  return out;
}

}  // namespace talo
