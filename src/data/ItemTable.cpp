/*
 * Item-type predicates and captions, 1-based access to an item's code table, and the two fixed
 * definitions for item 0 and for items past the template. Code(k) grows the table when written
 * through but not when read through, so readers never change an item.
 */
#include "data/ItemTable.h"

#include "platform/Text.h"

namespace talo {

// k below 1 is treated as 1. Code(5) on three entries resizes Codes to 5 but leaves NCode
// unchanged.
CodeEntry& ItemDef::Code(int k) {
  if (k < 1) k = 1;
  if (static_cast<int>(Codes.size()) < k) Codes.resize(static_cast<std::size_t>(k));
  return Codes[static_cast<std::size_t>(k) - 1];
}

// Out-of-range k returns one shared empty entry, so MinValue() on an item with no codes yields an
// empty text.
const CodeEntry& ItemDef::Code(int k) const {
  static const CodeEntry empty;
  if (k < 1 || k > static_cast<int>(Codes.size())) return empty;
  return Codes[static_cast<std::size_t>(k) - 1];
}

bool IsRangeType(int type) { return type == 1 || type == 2 || type == 7 || type == 8; }
bool IsCodedType(int type) { return type >= 3 && type <= 6; }
// Only Continuous and SaFixed items are right-aligned.
bool IsLeftAligned(int type) { return type != 2 && type != 3; }

std::string_view TypeCaption(int type) {
  switch (type) {
    case 1: return "文字";
    case 2: return "連続量";
    case 3: return "SA規定";
    case 4: return "SA自由";
    case 5: return "MA数値";
    case 6: return "MA◯×";
    case 7: return "日付";
    case 8: return "時間";
    default: return "";
  }
}

// Same mapping as TypeCaption, but the SA and MA names use full-width letters; unknown types give
// an empty text in both.
std::string_view TypeInfoName(int type) {
  switch (type) {
    case 1: return "文字";
    case 2: return "連続量";
    case 3: return "ＳＡ規定";
    case 4: return "ＳＡ自由";
    case 5: return "ＭＡ数値";
    case 6: return "ＭＡ◯×";
    case 7: return "日付";
    case 8: return "時間";
    default: return "";
  }
}

// For example, ItemHeading(12, "  体重 ") gives "12)体重", and a blank name gives "12".
std::string ItemHeading(int item, std::string_view name) {
  std::string trimmed = Trim(name);
  std::string h = std::to_string(item);
  if (!trimmed.empty()) h += ")" + trimmed;
  return h;
}

// Three empty entries match what ReadItemRecord leaves for range types; Width keeps the default
// 800.
ItemDef BlankItem() {
  ItemDef d;
  d.Type = ItemType::Text;
  d.NCode = 3;
  d.Codes.resize(3);
  return d;
}

// No code entries, NCode 0, and a narrower width of 500.
ItemDef RecordNumberItem() {
  ItemDef d;
  d.Name = "No.";
  d.Type = ItemType::Continuous;
  d.Width = 500;
  return d;
}

}  // namespace talo
