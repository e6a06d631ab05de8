#pragma once
// The writer of a page document (PageDocument.h): reports write with the
// operations of a print-preview component (append text at the current
// position, lines, rectangles, tables, new page) and hand the finished
// document on with TakeOutput; the Qt layer draws it in the preview, on the
// printer and into PDF. The writer keeps the current position, pen, brush
// and the open table; the document keeps only what is on the pages.
//
// Text widths come from the East Asian Width of the characters (half-width
// 1/2 em, full-width 1 em), which is what the report font IPAGothic draws,
// so a report lays out the same headless, on screen, on paper and in PDF.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PageDocument.h"

namespace talo {

enum class PaperSize { A4 };
enum class Orientation { Portrait, Landscape };
enum class TableAlign { Left, Center, Right };

class ReportView {
 public:
  static constexpr double kDefaultMargin = PageDocument::kDefaultMargin;  // one inch on every side
  static constexpr double kA4Width = PageDocument::kA4Width;
  static constexpr double kA4Height = PageDocument::kA4Height;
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
  bool DocEnded() const { return doc_.Ended; }

  // The document written so far, and handing it on (the writer then holds
  // an empty document until the next StartDoc).
  const PageDocument& Output() const { return doc_; }
  PageDocument TakeOutput();

  // Appends text at the current position without a line break of its own.
  // CR LF (or a lone LF or CR) moves to the left margin of the next line;
  // a text running past the right margin wraps; a line that would run past
  // the bottom margin goes to a new page. The first text after SetCurrentX
  // or SetCurrentY is a placed text (a line of its own in the text export).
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

  void SetFontName(std::string name) { doc_.FontName = std::move(name); }
  const std::string& FontName() const { return doc_.FontName; }
  void SetFontSize(double points);
  double FontSize() const { return doc_.FontPoints; }

  double MarginLeft() const { return doc_.MarginLeft; }
  double MarginRight() const { return doc_.MarginRight; }
  double MarginTop() const { return doc_.MarginTop; }
  double MarginBottom() const { return doc_.MarginBottom; }
  double PageWidth() const { return doc_.PageWidth; }
  double PageHeight() const { return doc_.PageHeight; }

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

  int PageCount() const { return doc_.PageCount(); }
  unsigned Revision() const { return doc_.Revision; }
  const ReportPage& Page(int index) const { return doc_.Page(index); }
  const std::vector<ReportPage>& Pages() const { return doc_.Pages; }

  // One primitive a line, positions in twips, for tests and diagnostics.
  std::string Dump() const { return doc_.Dump(); }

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
  double BottomLimit() const { return doc_.PageHeight - doc_.MarginBottom; }
  double RightLimit() const { return doc_.PageWidth - doc_.MarginRight; }
  void EnsureRoomForLine(double height);
  void PlaceSegment(std::string_view segment);
  // A text run; `step` is how it is read (Run or Placed), none for a cell.
  void AddText(double x, double y, std::string_view text, double width,
               std::optional<ReadingStep::Kind> step = ReadingStep::Kind::Run);
  void AddReading(ReadingStep::Kind kind, std::vector<std::string> cells = {});
  void ResizeTable();

  PaperSize paper_ = PaperSize::A4;
  Orientation orientation_ = Orientation::Portrait;
  PenStyle pen_ = PenStyle::Solid;
  BrushStyle brush_ = BrushStyle::Solid;

  PageDocument doc_;
  double x_ = kDefaultMargin;
  double y_ = kDefaultMargin;
  bool placed_ = false;  // the position was set since the last text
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
