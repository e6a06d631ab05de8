#pragma once
// What a data file holds: the file properties, the item table, the cells
// of the record grid (heading row 0 and record-number column 0 included)
// and the counts. View state (current cell, selection, colours) belongs to
// the data window, not here.
#include <array>
#include <string>
#include <vector>

#include "data/ItemTable.h"
#include "platform/CellStore.h"

namespace talo {

struct FilePropertyData {
  std::string SystemName;
  std::string FileType;
  std::string UserName;
  std::array<std::string, 4> FileComment;
  bool operator==(const FilePropertyData&) const = default;
};

struct Document {
  FilePropertyData FileProperty;
  std::vector<ItemDef> ItemTable = std::vector<ItemDef>(kItemStorage);
  CellStore Cells;  // vsfMain's texts and column settings

  int NEntRec = 0;
  int NEntItem = 0;
  int NHiddenItem = 0;

  // Same file properties, item table, cells, column settings and counts.
  bool SameAs(const Document& o) const {
    return FileProperty == o.FileProperty && ItemTable == o.ItemTable && Cells.SameAs(o.Cells) &&
           NEntRec == o.NEntRec && NEntItem == o.NEntItem && NHiddenItem == o.NHiddenItem;
  }

  bool IsKembo() const { return FileProperty.SystemName == "KEMBO"; }
  bool IsSolk() const { return FileProperty.SystemName == "SOLK"; }
};

}  // namespace talo
