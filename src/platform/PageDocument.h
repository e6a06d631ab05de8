#pragma once
// A finished page document: pages of text runs, lines and rectangles placed
// in twips (1/1440 inch) on paper of a given size, with the font they were
// measured in. The writer (ReportView) builds one; the preview, the printer,
// the PDF writer and the text export only read it.
#include <string>
#include <string_view>
#include <vector>

namespace talo {

enum class PenStyle { Solid, Dot };
enum class BrushStyle { Solid, Transparent };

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

// One step of a page in reading order, for the text export: a text run
// flowing at the current position, a text placed after the position was
// set explicitly, a line break the writer was given, or a table row.
struct ReadingStep {
  enum class Kind { Run, Placed, LineEnd, TableRow };
  Kind kind = Kind::Run;
  std::size_t item = 0;            // Run, Placed: index of the text in the page's items
  std::vector<std::string> cells;  // TableRow: the row's cell texts
  std::string gap;                 // Run, Placed: the blank a wrap broke at, read after the text
};

struct ReportPage {
  std::vector<ReportItem> items;   // what is drawn, in drawing order
  std::vector<ReadingStep> reading;
};

struct PageDocument {
  static constexpr double kA4Width = 11906;   // 210 mm
  static constexpr double kA4Height = 16838;  // 297 mm
  static constexpr double kDefaultMargin = 1440;

  double PageWidth = kA4Width;
  double PageHeight = kA4Height;
  double MarginLeft = kDefaultMargin;
  double MarginTop = kDefaultMargin;
  double MarginRight = kDefaultMargin;
  double MarginBottom = kDefaultMargin;
  std::string FontName = "IPAGothic";
  double FontPoints = 10;
  std::vector<ReportPage> Pages;
  bool Ended = false;
  // Changes whenever pages are started, added or the document ends, so a
  // view can tell that its layout is out of date.
  unsigned Revision = 0;

  int PageCount() const { return static_cast<int>(Pages.size()); }
  const ReportPage& Page(int index) const { return Pages.at(static_cast<std::size_t>(index)); }

  // One drawn primitive a line, positions in twips, for tests and scripts.
  std::string Dump() const;
};

// The document as text in reading order: flowing text joined as written
// with a line ending where the writer broke the line (wrapping does not
// break it), a placed text on a line of its own, a table row as its cell
// texts separated by TAB, and a line holding only a form feed between
// pages. Every line ends with `newline`.
std::string ExportText(const PageDocument& doc, std::string_view newline = "\r\n");

// How printing, PDF and text export ended.
struct OutputResult {
  enum class Status { Done, Cancelled, Failed };
  Status status = Status::Done;
  std::string error;  // why it failed, for the message

  bool Ok() const { return status == Status::Done; }
  static OutputResult Done() { return {}; }
  static OutputResult Cancelled() { return {Status::Cancelled, {}}; }
  static OutputResult Failed(std::string why) { return {Status::Failed, std::move(why)}; }
};

// Writes the text export as a UTF-8 file with a byte-order mark and CR LF,
// so that a spreadsheet or a word processor opens it in the right code. The
// file is written beside the target and renamed into place when complete.
OutputResult SaveReportText(const PageDocument& doc, const std::string& path);

}  // namespace talo
