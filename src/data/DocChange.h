#pragma once
// Typed notices of what a change of the document touched, so that a view
// redraws exactly that: a rectangle of cells, records or items inserted or
// removed, item definitions redefined, or everything (a new document).
namespace talo {

struct DocChange {
  enum class Kind {
    Cells,             // rows first..last, columns col1..col2
    RecordsInserted,   // records first..last are new (later ones moved down)
    RecordsRemoved,    // records first..last are gone (later ones moved up)
    ItemsInserted,     // items first..last are new; as many freed items left the end
    ItemsRemoved,      // items first..last are gone; as many freed items came at the end
    ItemsRedefined,    // definitions (headings, types, codes, widths, hidden flags) of items first..last
    Properties,        // the file properties only
    Reset,             // anything may have changed
  };
  Kind kind = Kind::Reset;
  int first = 0, last = -1;
  int col1 = 0, col2 = -1;

  int Count() const { return last - first + 1; }
  static DocChange CellRect(int row1, int row2, int c1, int c2) { return {Kind::Cells, row1, row2, c1, c2}; }
  static DocChange Of(Kind kind, int first, int last) { return {kind, first, last, 0, -1}; }
};

// Anything that shows the document: told before and after every change.
class DocListener {
 public:
  virtual ~DocListener() = default;
  virtual void DocumentAboutToChange(const DocChange& /*change*/) {}
  virtual void DocumentChanged(const DocChange& change) = 0;
};

}  // namespace talo
