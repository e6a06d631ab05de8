#pragma once
// Texts and drawing pieces shared by the individual and the overall
// evaluation sheets: number formats, the judgement words, the header line
// and text placed at a position relative to the sheet's origin.
#include <string>
#include <string_view>

#include "platform/ReportView.h"

namespace talo {

inline constexpr const char* kCrLf = "\r\n";

// `decimals` digits after the point, halves rounded away from zero on the
// exact value (0.25 -> "0.3", -0.25 -> "-0.3"); a value that rounds to zero
// has no minus sign.
std::string FormatFixed(double value, int decimals);

// count / total x 100 with one decimal, the half rounded away from zero on
// the exact quotient (1 of 16 -> "6.3"); total must be above 0.
std::string FormatPercent(long long count, long long total);

// A text right-aligned in `width` characters (half-width blanks before it);
// a longer text is kept whole.
std::string PadLeft(std::string_view text, std::size_t width);

// "　" (full-width blank) repeated.
std::string FullWidthBlanks(std::size_t count);

// Judgement band of a standard score: 1 below 35, 2 below 45, 3 below 55,
// 4 below 65, otherwise 5.
int JudgementBand(double value);
// "不良", "やや不良", "普通", "やや良好", "良好".
const char* JudgementWord(double value);
// "平均より劣ります。" ... "平均より優れています。"
const char* CurrentPhrase(double value);
// "（まだ平均と比べ劣ります）。" ... "（平均より優れたものになります）。"
const char* ImprovedPhrase(double value);

// "SOLK ver.0.92.1　　" followed by the author credit.
std::string SheetHeaderLine();

// A4 portrait, and a right margin of half an inch: the sheets' charts and
// texts reach 9270 twips and more right of the left margin, which one inch
// on both sides would not leave room for. Then starts the document.
void StartSheetDocument(ReportView& doc);

// Writes the header line, CR LF and one more CR LF at the top of the current
// page; the position after them is the origin of the sheet.
struct SheetOrigin {
  double x = 0, y = 0;
};
SheetOrigin WriteSheetHeader(ReportView& doc);

// Text with its top-left corner at (origin.x + x, origin.y + y).
void PutText(ReportView& doc, SheetOrigin origin, double x, double y, std::string_view text);
void PutLine(ReportView& doc, SheetOrigin origin, double x1, double y1, double x2, double y2);
// A rectangle with the given fill.
void PutRect(ReportView& doc, SheetOrigin origin, double x1, double y1, double x2, double y2,
             BrushStyle brush);

}  // namespace talo
