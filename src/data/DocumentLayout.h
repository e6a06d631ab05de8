#pragma once
// The shape rules of the record grid that every command and reader shares:
// the row count, record numbers, item headings, alignments and the column
// display taken from the item table.
#include "data/Document.h"

namespace talo {

// The limits the shape rules depend on (the template decides them).
struct GridLimits {
  int maxRec = 9999;
  int maxItem = 512;
  int minRow = 50;
};

// Grid rows (heading row included) for n records: at least `minRows` record
// rows and one empty row after the last record, never more rows than the
// record limit allows.
int GridRowsFor(int nEntRec, int minRows, int maxRec);
void SetGridRows(Document& doc, const GridLimits& limits);

// Record numbers from `from` to the last record; the rows after it have none.
void Renumber(Document& doc, int from);

// "No." and the headings of items from..lastItem.
void SetHeadings(Document& doc, int from, int lastItem);
// Alignment of items 1..lastItem from their types.
void SetAlignments(Document& doc, int lastItem);
// Widths and hidden flags of items 0..lastItem from the item table; counts
// NHiddenItem anew.
void SetColumnDisplay(Document& doc, int lastItem);
// All three, for a freshly read or reshaped document.
void LayoutColumns(Document& doc, int lastItem);

}  // namespace talo
