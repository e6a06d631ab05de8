#pragma once
// The grid member "wk2.tmp" of a data file: every cell text of a rectangle
// of the grid, heading row and number column included.
//
// Format (CP932, CR LF after every line):
//   line 1        TALO-GRID 1
//   line 2        <rows> <cols>            (decimal, one blank between)
//   rows lines    one per grid row, from row 0: the row's <cols> cell texts
//                 separated by TAB. Inside a cell "\" is written "\\", TAB
//                 "\t", CR "\r" and LF "\n", so a line never holds a raw
//                 line end and every text, blanks and commas included,
//                 comes back byte for byte.
//   last line     END
// A reader refuses anything else: another header, counts that do not match
// the lines and fields present, an unknown escape, a missing END line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CellStore.h"

namespace talo {

struct GridMemberResult {
  std::string bytes;  // CP932 bytes of the member
  std::string error;  // set when a cell cannot be written in CP932
  int badRow = -1, badCol = -1;
  std::string badChar;
};

// Rows 0..rows-1 and columns 0..cols-1 of the grid.
GridMemberResult EncodeGridMember(const CellStore& grid, int rows, int cols);

// Reads the member piece by piece as it comes (from an archive as it
// inflates): each complete line is decoded into the grid being built, so
// the member is never held whole. Faults are those of DecodeGridMember.
class GridMemberDecoder {
 public:
  // `totalBytes`: the member's size when known (counts beyond it are damage).
  explicit GridMemberDecoder(std::uint64_t totalBytes = UINT64_MAX) : totalBytes_(totalBytes) {}
  // The next bytes; after a fault the rest is ignored.
  void Feed(std::string_view bytes);
  // After the last piece: the fault found, or empty with the grid handed over.
  std::string Finish(CellStore& grid);

 private:
  std::string Line(std::string_view line);
  std::string Row(std::string_view line);

  enum class Step { Header, Counts, Rows, Trailer, Done };
  std::uint64_t totalBytes_;
  Step step_ = Step::Header;
  std::string error_;
  std::string carry_;  // an incomplete line from the previous piece
  int rows_ = 0, cols_ = 0, row_ = 0;
  bool extra_ = false;  // bytes after the last line
  CellStore loaded_;
  std::string decoded_, texts_;
  std::vector<std::uint32_t> ends_;
};

// Loads the member into the grid (its row and column counts become those of
// the member). Returns an error text, empty on success; the grid is left
// untouched on error.
std::string DecodeGridMember(std::string_view bytes, CellStore& grid);

}  // namespace talo
