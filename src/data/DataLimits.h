#pragma once
// What a data set holds at most, checked by every reader before it
// allocates anything for a count read from a file.
#include "data/ItemTable.h"

namespace talo {

// Records (NMaxRec): with the heading row a grid of at most kMaxRecords + 1
// rows is ever read or written; columns at most kItemStorage (512 items and
// the record-number column).
inline constexpr int kMaxRecords = 9999;

}  // namespace talo
