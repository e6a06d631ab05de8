#pragma once
// The page document of the result window: pages of text runs, lines and
// rectangles placed in twips (1/1440 inch). Reports write into it with the
// operations of a print-preview component (append text at the current
// position, lines, rectangles, tables, new page); the Qt layer draws the
// finished pages in the preview, on the printer and into PDF.
//
// Text widths come from the East Asian Width of the characters (half-width
// 1/2 em, full-width 1 em), which is what the report font IPAGothic draws,
// so a report lays out the same headless, on screen, on paper and in PDF.
#include <string>
#include <string_view>
#include <vector>

namespace talo {

enum class PaperSize { A4 };
enum class Orientation { Portrait, Landscape };
enum class PenStyle { Solid, Dot };
enum class BrushStyle { Solid, Transparent };
enum class TableAlign { Left, Center, Right };

struct ReportItem {
  enum class Kind { Text, Line, Rect };
  Kind kind = Kind::Text;
  // Text: top-left corner (x1, y1) and bottom-right (x2, y2) of its line box.
  // Line: from (x1, y1) to (x2, y2). Rect: two corners.
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::string text;
  double fontPoints = 10;
  PenStyle pen = PenStyle::Solid;
  BrushStyle brush = BrushStyle::Solid;
};

struct ReportPage {
  std::vector<ReportItem> items;
};

class ReportView {
 public:
  static constexpr double kDefaultMargin = 1440;  // one inch on every side
  static constexpr double kA4Width = 11906;       // 210 mm
  static constexpr double kA4Height = 16838;      // 297 mm
  static constexpr double kCellPadX = 60;         // text inset in a table cell
  static constexpr double kCellPadY = 30;

  ReportView();

  // Paper set-up, taken by the next StartDoc.
  void SetPaperSize(PaperSize size);
  void SetOrientation(Orientation orientation);
  // Margins in twips, kept until changed (one inch each at first).
  void SetMargins(double left, double top, double right, double bottom);

  // Clears all pages and starts page 1 at the top-left margin corner.
  void StartDoc();
  // Marks the document complete; the pages are then shown.
  void EndDoc();
  bool DocEnded() const { return ended_; }

  // Appends text at the current position without a line break of its own.
  // CR LF (or a lone LF or CR) moves to the left margin of the next line;
  // a text running past the right margin wraps; a line that would run past
  // the bottom margin goes to a new page.
  void Text(std::string_view text);

  double CurrentX() const { return x_; }
  double CurrentY() const { return y_; }
  // A position that is not a finite number (a share of nothing) is ignored.
  void SetCurrentX(double x);
  void SetCurrentY(double y);

  // Size of a text in the current font; a text with line breaks is as wide
  // as its widest line and as high as all its lines.
  double TextWidth(std::string_view text) const;
  double TextHeight(std::string_view text) const;
  double LineHeight() const;

  void SetFontName(std::string name) { fontName_ = std::move(name); }
  const std::string& FontName() const { return fontName_; }
  void SetFontSize(double points);
  double FontSize() const { return fontPoints_; }

  double MarginLeft() const { return marginLeft_; }
  double MarginRight() const { return marginRight_; }
  double MarginTop() const { return marginTop_; }
  double MarginBottom() const { return marginBottom_; }
  double PageWidth() const { return pageWidth_; }
  double PageHeight() const { return pageHeight_; }

  void DrawLine(double x1, double y1, double x2, double y2);
  void DrawRectangle(double x1, double y1, double x2, double y2);
  void SetBrushStyle(BrushStyle style) { brush_ = style; }
  void SetPenStyle(PenStyle style) { pen_ = style; }
  BrushStyle Brush() const { return brush_; }
  PenStyle Pen() const { return pen_; }

  void NewPage();

  // Tables: rows and columns count from 1. EndTable places the table at the
  // current position and leaves the position at the left margin below it.
  void StartTable();
  void SetTableRows(int rows);
  void SetTableCols(int cols);
  // Width as a length text: "0.9in", "2.5cm", "20mm", "12pt", "1440tw" or
  // plain twips. False (and no change) for a text that is not a length.
  bool SetTableColWidth(int col, std::string_view length);
  bool SetTableCell(int row, int col, std::string_view text);
  bool SetTableRowAlign(int row, TableAlign align);
  void SetTableBorders(bool allEdges) { table_.borders = allEdges; }
  void EndTable();

  int PageCount() const { return static_cast<int>(pages_.size()); }
  // Changes whenever pages are started, added or the document ends, so a
  // view can tell that its layout is out of date.
  unsigned Revision() const { return revision_; }
  const ReportPage& Page(int index) const { return pages_.at(static_cast<std::size_t>(index)); }
  const std::vector<ReportPage>& Pages() const { return pages_; }

  // One primitive a line, positions in twips, for tests and diagnostics.
  std::string Dump() const;

 private:
  struct Table {
    bool open = false;
    int rows = 0;
    int cols = 0;
    std::vector<double> widths;               // by column, 0 = not set
    std::vector<std::vector<std::string>> cells;  // [row][col]
    std::vector<TableAlign> align;            // by row
    bool borders = false;
  };

  ReportPage& CurrentPage();
  double BottomLimit() const { return pageHeight_ - marginBottom_; }
  double RightLimit() const { return pageWidth_ - marginRight_; }
  void EnsureRoomForLine(double height);
  void PlaceSegment(std::string_view segment);
  void AddText(double x, double y, std::string_view text, double width);
  void ResizeTable();

  PaperSize paper_ = PaperSize::A4;
  Orientation orientation_ = Orientation::Portrait;
  double pageWidth_ = kA4Width;
  double pageHeight_ = kA4Height;
  double marginLeft_ = kDefaultMargin;
  double marginRight_ = kDefaultMargin;
  double marginTop_ = kDefaultMargin;
  double marginBottom_ = kDefaultMargin;
  std::string fontName_ = "IPAGothic";
  double fontPoints_ = 10;
  PenStyle pen_ = PenStyle::Solid;
  BrushStyle brush_ = BrushStyle::Solid;

  std::vector<ReportPage> pages_;
  double x_ = kDefaultMargin;
  double y_ = kDefaultMargin;
  bool ended_ = false;
  unsigned revision_ = 0;
  Table table_;
};

// Twips of a length text ("0.9in" -> 1296); nullopt-like -1 when it is not one.
double ParseLengthTwips(std::string_view length);

// How much of a text (no line breaks) fits `width` twips at the given font
// size: a word of half-width letters is not cut where an earlier blank can
// take the break, Japanese text breaks anywhere. `take` bytes go on this
// line and `skip` bytes (the piece and the blank the break used) are done.
// With `atLineStart` at least one character is taken, so a narrow column
// still makes progress.
struct FitResult {
  std::size_t take = 0;
  std::size_t skip = 0;
  double width = 0;
};
FitResult FitText(std::string_view text, double fontPoints, double width, bool atLineStart);

// A text (no line breaks) split into lines of at most `width` twips.
std::vector<std::string> WrapText(std::string_view text, double fontPoints, double width);

}  // namespace talo
