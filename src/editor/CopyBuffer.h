#pragma once
// The record copy buffer (the program's own, not the system clipboard): the
// block last copied, by item columns. Its counts are those of the block.
#include <string>
#include <vector>

namespace talo {

struct CopyBuffer {
  // CopyBuf[item - 1][record - 1]; every column as long as the others.
  std::vector<std::vector<std::string>> columns;

  int NCopyItem() const { return static_cast<int>(columns.size()); }
  int NCopyRec() const { return columns.empty() ? 0 : static_cast<int>(columns.front().size()); }
  // The copied text of the block's item j, record i (both from 1).
  const std::string& Cell(int j, int i) const {
    return columns[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(i - 1)];
  }
  void Clear() { columns.clear(); }
};

}  // namespace talo
