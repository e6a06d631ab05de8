/*
 * Formats numbers and judgement texts and places text, lines and rectangles on the evaluation
 * sheets. FormatFixed and FormatPercent make the number texts. JudgementBand maps a standard score
 * to one of five bands, which index the word and phrase tables. StartSheetDocument comes first,
 * then WriteSheetHeader on each page; the origin it returns is added to every coordinate passed to
 * PutText, PutLine and PutRect.
 */
#include "fitness/SheetFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Version.h"

namespace talo {

std::string FormatFixed(double value, int decimals) {
  if (!std::isfinite(value)) return "-";
  double magnitude = std::fabs(value);
  // printf rounds the exact binary value, halves to even. A half can only
  // be exact when the digits after the kept ones are a 5 and then zeros;
  // the next double up then rounds away from zero instead.
  char digits[400];
  // Forty extra digits expose the exact binary value. For example, 0.25 with one decimal prints
  // "0.25000…", so the digit at the cut is a 5 followed only by zeros.
  std::snprintf(digits, sizeof digits, "%.*f", decimals + 40, magnitude);
  std::string exact(digits);
  std::size_t point = exact.find('.');
  std::size_t cut = point + 1 + static_cast<std::size_t>(decimals);
  // `cut` is the first dropped digit. Only in the exact-half case is the magnitude moved one
  // double up, so that printf rounds away from zero: 0.25 then gives "0.3".
  if (exact[cut] == '5' && exact.find_first_not_of('0', cut + 1) == std::string::npos)
    magnitude = std::nextafter(magnitude, INFINITY);
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", decimals, magnitude);
  std::string out(text);
  // A negative value that rounds to zero stays unsigned: -0.04 with one decimal gives "0.0".
  bool zero = out.find_first_not_of("0.") == std::string::npos;
  if (value < 0 && !zero) out.insert(out.begin(), '-');
  return out;
}

std::string FormatPercent(long long count, long long total) {
  // The sign is decided apart from the magnitudes. A count of 0 never gets a minus sign.
  const bool negative = (count < 0) != (total < 0) && count != 0;
  const long long q = std::llabs(count) * 1000, t = std::llabs(total);
  long long tenths = q / t;
  // This rounds the half up on the exact remainder. For 1 of 16: q = 1000, tenths = 62, remainder
  // 8, and 2·8 ≥ 16, so 63 gives "6.3".
  if (2 * (q % t) >= t) ++tenths;
  return (negative ? "-" : "") + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string PadLeft(std::string_view text, std::size_t width) {
  std::string out;
  if (text.size() < width) out.assign(width - text.size(), ' ');
  out += text;
  return out;
}

std::string FullWidthBlanks(std::size_t count) {
  std::string out;
  for (std::size_t k = 0; k < count; ++k) out += "　";
  return out;
}

// Each lower bound belongs to the higher band: 35 gives 2, 44.99 gives 2, and 45 gives 3.
int JudgementBand(double value) {
  if (value < 35) return 1;
  if (value < 45) return 2;
  if (value < 55) return 3;
  if (value < 65) return 4;
  return 5;
}

const char* JudgementWord(double value) {
  static constexpr const char* kWords[] = {"不良", "やや不良", "普通", "やや良好", "良好"};
  return kWords[JudgementBand(value) - 1];
}

const char* CurrentPhrase(double value) {
  static constexpr const char* kPhrases[] = {"平均より劣ります。", "平均よりやや劣ります。", "平均です。",
                                             "平均よりやや優れています。", "平均より優れています。"};
  return kPhrases[JudgementBand(value) - 1];
}

const char* ImprovedPhrase(double value) {
  static constexpr const char* kPhrases[] = {"（まだ平均と比べ劣ります）。", "（まだ平均と比べやや劣ります）。",
                                             "（平均なみになります）。", "（平均よりやや優れたものになります）。",
                                             "（平均より優れたものになります）。"};
  return kPhrases[JudgementBand(value) - 1];
}

std::string SheetHeaderLine() {
  return "SOLK ver." + std::to_string(VersionMajor) + "." + std::to_string(VersionMinor) + "." +
         std::to_string(VersionRevision) + "　　作成：TALO/KEMBO/SOLK開発グループ";
}

void StartSheetDocument(ReportView& doc) {
  doc.SetPaperSize(PaperSize::A4);
  doc.SetOrientation(Orientation::Portrait);
  doc.SetMargins(ReportView::kDefaultMargin, ReportView::kDefaultMargin, ReportView::kDefaultMargin / 2,
                 ReportView::kDefaultMargin);
  doc.SetFontSize(10);
  doc.StartDoc();
}

SheetOrigin WriteSheetHeader(ReportView& doc) {
  doc.Text(SheetHeaderLine() + kCrLf);
  doc.Text(kCrLf);
  // The origin lies below the header line and the blank line, so sheet coordinates start under the
  // header.
  return {doc.CurrentX(), doc.CurrentY()};
}

void PutText(ReportView& doc, SheetOrigin origin, double x, double y, std::string_view text) {
  doc.SetCurrentX(origin.x + x);
  doc.SetCurrentY(origin.y + y);
  doc.Text(text);
}

void PutLine(ReportView& doc, SheetOrigin origin, double x1, double y1, double x2, double y2) {
  doc.DrawLine(origin.x + x1, origin.y + y1, origin.x + x2, origin.y + y2);
}

void PutRect(ReportView& doc, SheetOrigin origin, double x1, double y1, double x2, double y2,
             BrushStyle brush) {
  doc.SetBrushStyle(brush);
  doc.DrawRectangle(origin.x + x1, origin.y + y1, origin.x + x2, origin.y + y2);
}

}  // namespace talo
