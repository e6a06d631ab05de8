/*
 * Applies the grid's shape rules to a document: the row count from the record count and limits,
 * record numbers in column 0, item headings in row 0, and each column's alignment, width and
 * hidden flag from the item table. Every column step clamps its last item to kItemStorage - 1, so
 * the item table is never indexed past its end.
 */
#include "data/DocumentLayout.h"

#include <algorithm>
#include <string>

#include "platform/Text.h"

namespace talo {

// With minRows 50 and maxRec 9999: 0 records gives min(50, 9999) + 1 = 51 rows; 9999 records gives
// min(10000, 9999) + 1 = 10000, with no empty row left at the limit.
int GridRowsFor(int nEntRec, int minRows, int maxRec) {
  return std::min(std::max(minRows, nEntRec + 1), std::max(maxRec, nEntRec)) + 1;
}

void SetGridRows(Document& doc, const GridLimits& limits) {
  doc.Cells.SetRows(GridRowsFor(doc.NEntRec, limits.minRow, limits.maxRec));
}

void Renumber(Document& doc, int from) {
  CellStore& g = doc.Cells;
  for (int r = std::max(from, 1); r <= doc.NEntRec; ++r) g.SetText(r, 0, std::to_string(r));
  // Clears column 0 below the last record, so rows left over after a removal lose their old
  // numbers.
  for (int r = std::max(doc.NEntRec + 1, 1); r < g.Rows(); ++r) g.SetText(r, 0, "");
}

void SetHeadings(Document& doc, int from, int lastItem) {
  doc.Cells.SetText(0, 0, "No.");
  const int last = std::min(lastItem, kItemStorage - 1);
  for (int c = std::max(from, 1); c <= last; ++c)
    doc.Cells.SetText(0, c, ItemHeading(c, Trim(doc.ItemTable[static_cast<std::size_t>(c)].Name)));
}

void SetAlignments(Document& doc, int lastItem) {
  const int last = std::min(lastItem, kItemStorage - 1);
  for (int c = 1; c <= last; ++c)
    doc.Cells.SetColAlign(c, IsLeftAligned(doc.ItemTable[static_cast<std::size_t>(c)].Type) ? CellAlign::Left
                                                                                           : CellAlign::Right);
}

void SetColumnDisplay(Document& doc, int lastItem) {
  const int last = std::min(lastItem, kItemStorage - 1);
  doc.NHiddenItem = 0;
  for (int c = 0; c <= last; ++c) {
    const ItemDef& item = doc.ItemTable[static_cast<std::size_t>(c)];
    const bool hidden = c > 0 && item.Hidden;
    doc.Cells.SetColWidth(c, item.Width);
    doc.Cells.SetColHidden(c, hidden);
    if (hidden) ++doc.NHiddenItem;
  }
}

void LayoutColumns(Document& doc, int lastItem) {
  SetHeadings(doc, 1, lastItem);
  SetAlignments(doc, lastItem);
  SetColumnDisplay(doc, lastItem);
}

}  // namespace talo
