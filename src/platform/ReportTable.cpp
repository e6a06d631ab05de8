// Tables of the page document: cells are collected between StartTable and
// EndTable and laid out as text runs and cell frames when the table ends.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/ReportView.h"
#include "platform/Text.h"

namespace talo {

// Splits off the trailing letters as the unit, with case ignored, and scales the number before
// them. For example, "2.5cm" gives 2.5 × 1440 / 2.54 ≈ 1417.3, "20mm" gives about 1133.9, and
// "12pt" gives 240. A negative or non-finite number, or an unknown unit, gives -1.
double ParseLengthTwips(std::string_view length) {
  std::string text = Trim(length);
  std::size_t unitAt = text.size();
  while (unitAt > 0 && std::isalpha(static_cast<unsigned char>(text[unitAt - 1]))) --unitAt;
  std::string unit = text.substr(unitAt);
  for (char& c : unit) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto number = ParseDouble(text.substr(0, unitAt));
  if (!number || !std::isfinite(*number) || *number < 0) return -1;
  double perUnit;
  if (unit == "in") perUnit = 1440;
  else if (unit == "cm") perUnit = 1440 / 2.54;
  else if (unit == "mm") perUnit = 144 / 2.54;
  else if (unit == "pt") perUnit = 20;
  else if (unit == "tw" || unit.empty()) perUnit = 1;
  else return -1;
  return *number * perUnit;
}

// CurrentPage starts a document when there is none. Any table that is open but not ended is thrown
// away.
void ReportView::StartTable() {
  CurrentPage();
  table_ = Table{};
  table_.open = true;
}

// Resizing keeps the widths, cells and alignments that still fit. New entries are 0 (no width
// set), Left, or empty.
void ReportView::ResizeTable() {
  table_.widths.resize(static_cast<std::size_t>(table_.cols), 0.0);
  table_.align.resize(static_cast<std::size_t>(table_.rows), TableAlign::Left);
  table_.cells.resize(static_cast<std::size_t>(table_.rows));
  for (auto& row : table_.cells) row.resize(static_cast<std::size_t>(table_.cols));
}

void ReportView::SetTableRows(int rows) {
  // Negative counts become 0; a table with 0 rows or columns is dropped by EndTable.
  table_.rows = std::max(rows, 0);
  ResizeTable();
}

void ReportView::SetTableCols(int cols) {
  table_.cols = std::max(cols, 0);
  ResizeTable();
}

bool ReportView::SetTableColWidth(int col, std::string_view length) {
  // Only columns within the current count are accepted, so SetTableCols has to come first. A width
  // of 0 leaves the column to share the free room.
  if (col < 1 || col > table_.cols) return false;
  double twips = ParseLengthTwips(length);
  if (twips < 0) return false;
  table_.widths[static_cast<std::size_t>(col - 1)] = twips;
  return true;
}

bool ReportView::SetTableCell(int row, int col, std::string_view text) {
  if (row < 1 || row > table_.rows || col < 1 || col > table_.cols) return false;
  table_.cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)] = text;
  return true;
}

bool ReportView::SetTableRowAlign(int row, TableAlign align) {
  if (row < 1 || row > table_.rows) return false;
  table_.align[static_cast<std::size_t>(row - 1)] = align;
  return true;
}

// The table is moved out and the member reset before layout, so the writer holds no open table
// afterward, even when nothing is drawn.
void ReportView::EndTable() {
  if (!table_.open) return;
  Table table = std::move(table_);
  table_ = Table{};
  if (table.rows == 0 || table.cols == 0) return;

  // Columns without a width share what is left of the line.
  const double x0 = x_;
  // Rejected lengths never reach the widths, so every width is 0 or more and only zeros count as
  // unset.
  double fixed = 0;
  int unset = 0;
  for (double w : table.widths) {
    fixed += w;
    if (w <= 0) ++unset;
  }
  const double minimum = doc_.FontPoints * 20.0;  // one em
  // For example, at 10 pt on portrait A4 with one-inch margins, x0 = 1440 and the right limit is
  // 10466. With 3000 twips fixed over two unset columns, each gets (10466 - 1440 - 3000) / 2 =
  // 3013. A share never drops below one em (200 twips at 10 pt).
  double share = unset > 0 ? std::max((RightLimit() - x0 - fixed) / unset, minimum) : 0;
  for (double& w : table.widths)
    if (w <= 0) w = share;

  double y = y_;
  placed_ = false;
  for (int r = 0; r < table.rows; ++r) {
    std::vector<std::vector<std::string>> lines(static_cast<std::size_t>(table.cols));
    std::size_t tallest = 1;
    for (int c = 0; c < table.cols; ++c) {
      const double inner = std::max(table.widths[c] - 2 * kCellPadX, 0.0);
      lines[c] = WrapText(table.cells[r][c], doc_.FontPoints, inner);
      tallest = std::max(tallest, lines[c].size());
    }
    const double rowHeight = tallest * LineHeight() + 2 * kCellPadY;
    // A row is never split: it moves whole to a new page, unless it already starts at the top
    // margin. That keeps a row taller than the page from moving again and again.
    if (y + rowHeight > BottomLimit() + 1e-6 && y > doc_.MarginTop) {
      NewPage();
      y = doc_.MarginTop;
    }
    // The text export gets the cell texts as written, not the wrapped lines.
    AddReading(ReadingStep::Kind::TableRow, table.cells[r]);
    double cx = x0;
    for (int c = 0; c < table.cols; ++c) {
      const double w = table.widths[c];
      if (table.borders) {
        ReportItem frame;
        frame.kind = ReportItem::Kind::Rect;
        frame.x1 = cx;
        frame.y1 = y;
        frame.x2 = cx + w;
        frame.y2 = y + rowHeight;
        frame.brush = BrushStyle::Transparent;
        frame.pen = PenStyle::Solid;
        CurrentPage().items.push_back(std::move(frame));
      }
      for (std::size_t k = 0; k < lines[c].size(); ++k) {
        const std::string& line = lines[c][k];
        // Empty wrapped lines, such as an empty cell, draw nothing but still take their height.
        if (line.empty()) continue;
        const double lw = TextWidth(line);
        double tx = cx + kCellPadX;
        // Alignment is set per row. For example, a 2000-twip cell with a 400-twip line
        // right-aligned starts at cx + 2000 - 60 - 400 = cx + 1540.
        if (table.align[r] == TableAlign::Right) tx = cx + w - kCellPadX - lw;
        else if (table.align[r] == TableAlign::Center) tx = cx + (w - lw) / 2;
        // No reading step is recorded, because the TableRow step above already carries the row.
        AddText(tx, y + kCellPadY + k * LineHeight(), line, lw, std::nullopt);
      }
      cx += w;
    }
    y += rowHeight;
  }
  // Text that follows starts at the left margin just below the last row.
  x_ = doc_.MarginLeft;
  y_ = y;
}

}  // namespace talo
