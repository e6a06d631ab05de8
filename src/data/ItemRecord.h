#pragma once
// One item record of the template or of a data file's text member: number,
// name, comment, type, missing text, not-applicable text, width, (the
// hidden flag in data files), code count and the codes.
#include <string>

#include "data/ItemTable.h"
#include "platform/FieldReader.h"

namespace talo {

// Where the two files differ.
struct ItemRecordRules {
  bool hasHidden = false;   // data files carry "True"/"False" after the width
  bool trim = false;        // the template's texts are trimmed; a data file's are kept as saved
  bool clampWidth = false;  // a data file's width is clamped to 0..32767; the template's is refused
  int maxCodes = 50;
  const char* tooManyCodes = "コード数が不正です";  // message for a count over maxCodes

  static ItemRecordRules Template();
  static ItemRecordRules DataFile();
};

inline constexpr int kMaxItemWidth = 32767;

// Reads item `number`'s record into `d`. Returns an empty text, or what is
// wrong ("第3項目の型が不正です"); the caller adds the line.
std::string ReadItemRecord(FieldReader& r, long long number, const ItemRecordRules& rules, ItemDef& d);

}  // namespace talo
