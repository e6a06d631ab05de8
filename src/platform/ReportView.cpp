/*
 * Keeps a current position in twips and writes text, lines and rectangles onto the last page of
 * doc_. Text splits at line breaks; PlaceSegment fits each piece with FitText, wrapping to the
 * next line or page as needed. AddText stores both the drawn item and a reading step for the text
 * export. CurrentPage starts a document on demand, so drawing before StartDoc still has a page.
 * TakeOutput hands the document on while keeping font, margins and a rising revision.
 */
#include "platform/ReportView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/TextWidth.h"

namespace talo {

namespace {

// Half a em in twips: 10 twips a point.
double HalfWidthTwips(double fontPoints) { return fontPoints * 10.0; }

// Line breaks of report text: CR LF, or a lone LF or CR.
std::size_t FindLineBreak(std::string_view text, std::size_t from) {
  // A lone CR is a line break too, as are LF and CR LF.
  return text.find_first_of("\r\n", from);
}

std::size_t BreakLength(std::string_view text, std::size_t at) {
  // CR LF is two bytes, so the caller skips it as one break.
  return (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ? 2 : 1;
}

// Length in bytes of the UTF-8 sequence that starts with `lead`.
std::size_t Utf8Length(unsigned char lead) {
  // Continuation bytes and invalid lead bytes count as one byte, so a scan always moves on.
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// Characters that never start a line in Japanese text (closing brackets,
// punctuation, small kana, the long-vowel mark): the character before them
// moves to the next line with them.
bool NoLineStart(std::string_view ch) {
  // Compared as whole UTF-8 sequences, including the half-width forms and ASCII closing marks.
  static constexpr std::string_view kChars[] = {
      "、", "。", "，", "．", "・", "：", "；", "？", "！", "）", "〕", "］", "｝", "〉", "》", "」",
      "』", "】", "ゝ", "ゞ", "々", "ー", "ァ", "ィ", "ゥ", "ェ", "ォ", "ッ", "ャ", "ュ", "ョ", "ぁ",
      "ぃ", "ぅ", "ぇ", "ぉ", "っ", "ゃ", "ゅ", "ょ", "｡", "｣", "､", ")", "]", "}", ",", "."};
  for (std::string_view c : kChars)
    if (ch == c) return true;
  return false;
}

bool IsWordChar(std::string_view ch) {
  // Only one-byte characters above the space count, so multibyte Japanese text is never held
  // together as a word and can break anywhere.
  return ch.size() == 1 && ch[0] != ' ' && static_cast<unsigned char>(ch[0]) > 0x20;
}

}  // namespace

// Adds up character widths until the first character that would run past `width`, and picks the
// break from that character, the one before it and the last blank seen.
FitResult FitText(std::string_view text, double fontPoints, double width, bool atLineStart) {
  const double unit = HalfWidthTwips(fontPoints);
  FitResult r;
  double used = 0;
  std::size_t lastBlank = std::string_view::npos;
  double widthBeforeBlank = 0;
  std::string_view previous;
  std::size_t previousAt = 0;
  double widthBeforePrevious = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    // The length is clamped so that a sequence cut off at the end of the text is not read past the
    // end.
    std::size_t n = std::min(Utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
    std::string_view ch = text.substr(i, n);
    double w = HalfWidthUnits(ch) * unit;
    // The 1e-6 tolerance keeps an exact fit from being refused through rounding.
    if (used + w > width + 1e-6) {
      // The overflowing character is itself a blank: everything before it goes on this line, and
      // the blank is skipped.
      if (ch == " ") {
        r = {i, i + 1, used};
      } else if (previous == " ") {  // the blank before is the break
        r = {lastBlank, i, widthBeforeBlank};
      } else if (IsWordChar(ch) && IsWordChar(previous) && lastBlank != std::string_view::npos) {
        r = {lastBlank, lastBlank + 1, widthBeforeBlank};
      } else if (NoLineStart(ch) && previousAt > 0 && !NoLineStart(previous)) {
        r = {previousAt, previousAt, widthBeforePrevious};
      } else {
        r = {i, i, used};
      }
      // A skip of 0 happens only when the very first character overflows. At a line start, that
      // character is taken anyway, even if it alone is wider than `width`.
      if (r.skip == 0 && atLineStart) r = {n, n, w};
      return r;
    }
    if (ch == " ") {
      lastBlank = i;
      widthBeforeBlank = used;
    }
    widthBeforePrevious = used;
    previousAt = i;
    used += w;
    previous = ch;
    i += n;
  }
  return {text.size(), text.size(), used};
}

// The do-while gives one empty line for empty text. Because atLineStart is passed, every pass
// consumes at least one character.
std::vector<std::string> WrapText(std::string_view text, double fontPoints, double width) {
  std::vector<std::string> lines;
  do {
    FitResult fit = FitText(text, fontPoints, width, true);
    lines.emplace_back(text.substr(0, fit.take));
    text.remove_prefix(fit.skip);
  } while (!text.empty());
  return lines;
}

ReportView::ReportView() = default;

// Setting a position makes the next text run a Placed step.
void ReportView::SetCurrentX(double x) {
  if (!std::isfinite(x)) return;
  x_ = x;
  placed_ = true;
}

void ReportView::SetCurrentY(double y) {
  if (!std::isfinite(y)) return;
  y_ = y;
  placed_ = true;
}

// The revision continues from the handed-on document plus one, so a view holding the old number
// sees a change. Paper, orientation, pen and brush stay with the writer, and no pages exist until
// StartDoc or the next drawing call.
PageDocument ReportView::TakeOutput() {
  PageDocument out = std::move(doc_);
  doc_ = PageDocument{};
  // The set-up stays for the next document: font and margins.
  doc_.FontName = out.FontName;
  doc_.FontPoints = out.FontPoints;
  doc_.MarginLeft = out.MarginLeft;
  doc_.MarginTop = out.MarginTop;
  doc_.MarginRight = out.MarginRight;
  doc_.MarginBottom = out.MarginBottom;
  doc_.Revision = out.Revision + 1;
  table_ = Table{};
  return out;
}

void ReportView::SetPaperSize(PaperSize size) { paper_ = size; }
void ReportView::SetOrientation(Orientation orientation) { orientation_ = orientation; }

void ReportView::SetMargins(double left, double top, double right, double bottom) {
  // If any of the four is NaN or infinite, the sum is too, so one check covers them all.
  if (!std::isfinite(left + top + right + bottom)) return;
  doc_.MarginLeft = left;
  doc_.MarginTop = top;
  doc_.MarginRight = right;
  doc_.MarginBottom = bottom;
}

void ReportView::SetFontSize(double points) {
  // Zero, negative and NaN sizes are ignored, since NaN > 0 is false.
  if (points > 0) doc_.FontPoints = points;
}

// The page is always A4 size, swapped for landscape. Margins and font are kept from before.
void ReportView::StartDoc() {
  doc_.PageWidth = kA4Width;
  doc_.PageHeight = kA4Height;
  if (orientation_ == Orientation::Landscape) std::swap(doc_.PageWidth, doc_.PageHeight);
  doc_.Pages.assign(1, ReportPage{});
  x_ = doc_.MarginLeft;
  y_ = doc_.MarginTop;
  placed_ = false;
  doc_.Ended = false;
  table_ = Table{};
  ++doc_.Revision;
}

void ReportView::EndDoc() {
  // Ending without a start leaves one empty page.
  if (doc_.Pages.empty()) StartDoc();
  doc_.Ended = true;
  ++doc_.Revision;
}

ReportPage& ReportView::CurrentPage() {
  if (doc_.Pages.empty()) StartDoc();
  return doc_.Pages.back();
}

void ReportView::NewPage() {
  // Called first so that an empty document gets page 1 before page 2 is added.
  CurrentPage();
  doc_.Pages.emplace_back();
  x_ = doc_.MarginLeft;
  y_ = doc_.MarginTop;
  ++doc_.Revision;
}

// 1.2 times the font size in twips, e.g. 10 pt gives 240 twips.
double ReportView::LineHeight() const { return doc_.FontPoints * 20.0 * 1.2; }

// Measures each line between breaks and keeps the widest. At 10 pt, "ab\ncde" is 3 half-widths ×
// 100 = 300 twips.
double ReportView::TextWidth(std::string_view text) const {
  double widest = 0;
  std::size_t i = 0;
  for (;;) {
    std::size_t j = FindLineBreak(text, i);
    std::string_view line = text.substr(i, j == std::string_view::npos ? std::string_view::npos : j - i);
    widest = std::max(widest, HalfWidthUnits(line) * HalfWidthTwips(doc_.FontPoints));
    if (j == std::string_view::npos) break;
    i = j + BreakLength(text, j);
  }
  return widest;
}

// One line more than the number of breaks, so a trailing break counts: "a\n" at 10 pt is 480
// twips.
double ReportView::TextHeight(std::string_view text) const {
  int lines = 1;
  for (std::size_t j = FindLineBreak(text, 0); j != std::string_view::npos;
       j = FindLineBreak(text, j + BreakLength(text, j)))
    ++lines;
  return lines * LineHeight();
}

void ReportView::EnsureRoomForLine(double height) {
  // A new page only when not already at the top margin, so a line taller than the page area is
  // still placed. x is restored because NewPage resets it.
  if (y_ + height > BottomLimit() + 1e-6 && y_ > doc_.MarginTop) {
    double x = x_;
    NewPage();
    x_ = x;
  }
}

void ReportView::AddReading(ReadingStep::Kind kind, std::vector<std::string> cells) {
  ReadingStep step;
  step.kind = kind;
  step.cells = std::move(cells);
  CurrentPage().reading.push_back(std::move(step));
}

void ReportView::AddText(double x, double y, std::string_view text, double width,
                         std::optional<ReadingStep::Kind> step) {
  ReportPage& page = CurrentPage();
  // The step records the index the item is about to get, before the push below.
  if (step) page.reading.push_back(ReadingStep{*step, page.items.size(), {}, {}});
  ReportItem item;
  item.kind = ReportItem::Kind::Text;
  item.x1 = x;
  item.y1 = y;
  item.x2 = x + width;
  item.y2 = y + LineHeight();
  item.text = std::string(text);
  item.fontPoints = doc_.FontPoints;
  CurrentPage().items.push_back(std::move(item));
}

void ReportView::PlaceSegment(std::string_view segment) {
  while (!segment.empty()) {
    EnsureRoomForLine(LineHeight());
    // Half a twip of slack, so a position set by arithmetic to the margin still counts as the line
    // start.
    bool atLineStart = x_ <= doc_.MarginLeft + 0.5;
    FitResult fit = FitText(segment, doc_.FontPoints, RightLimit() - x_, atLineStart);
    // This happens only away from the line start. After moving down, the next pass is at the line
    // start and must take something.
    if (fit.skip == 0) {  // nothing more fits on this line
      x_ = doc_.MarginLeft;
      y_ += LineHeight();
      continue;
    }
    if (fit.take > 0) {
      AddText(x_, y_, segment.substr(0, fit.take), fit.width,
              placed_ ? ReadingStep::Kind::Placed : ReadingStep::Kind::Run);
      // Only the first run after SetCurrentX or SetCurrentY is Placed; the rest of the wrapped
      // text flows as runs.
      placed_ = false;
      // The blank the line broke at is not drawn, but the text export
      // reads the sentence whole again.
      if (fit.skip > fit.take) CurrentPage().reading.back().gap = segment.substr(fit.take, fit.skip - fit.take);
    }
    // x moves past the text taken. If more of the segment remains, the next piece starts at the
    // left margin one line down.
    x_ += fit.width;
    segment.remove_prefix(fit.skip);
    if (!segment.empty()) {
      x_ = doc_.MarginLeft;
      y_ += LineHeight();
    }
  }
}

// Every line break in the text records a LineEnd step, even one between empty segments, so the
// text export keeps blank lines.
void ReportView::Text(std::string_view text) {
  CurrentPage();
  std::size_t i = 0;
  for (;;) {
    std::size_t j = FindLineBreak(text, i);
    PlaceSegment(text.substr(i, j == std::string_view::npos ? std::string_view::npos : j - i));
    if (j == std::string_view::npos) break;
    AddReading(ReadingStep::Kind::LineEnd);
    // A text after a break flows as a run and is not placed, even if the position was set before.
    placed_ = false;
    x_ = doc_.MarginLeft;
    y_ += LineHeight();
    i = j + BreakLength(text, j);
  }
}

// The pen in use at the time of the call is stored with the line. Coordinates are taken as given,
// with no page break.
void ReportView::DrawLine(double x1, double y1, double x2, double y2) {
  if (!std::isfinite(x1 + y1 + x2 + y2)) return;
  ReportItem item;
  item.kind = ReportItem::Kind::Line;
  item.x1 = x1;
  item.y1 = y1;
  item.x2 = x2;
  item.y2 = y2;
  item.pen = pen_;
  CurrentPage().items.push_back(std::move(item));
}

void ReportView::DrawRectangle(double x1, double y1, double x2, double y2) {
  if (!std::isfinite(x1 + y1 + x2 + y2)) return;
  ReportItem item;
  item.kind = ReportItem::Kind::Rect;
  item.x1 = x1;
  item.y1 = y1;
  item.x2 = x2;
  item.y2 = y2;
  item.pen = pen_;
  item.brush = brush_;
  CurrentPage().items.push_back(std::move(item));
}

}  // namespace talo
