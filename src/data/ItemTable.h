#pragma once
// Item definitions (the columns of a data file) and the heading rule.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace talo {

enum ItemType : int {
  Text = 1,
  Continuous = 2,
  SaFixed = 3,
  SaFree = 4,
  MaNumeric = 5,
  MaMark = 6,
  Date = 7,
  Time = 8,
};

struct CodeEntry {
  std::string CodeValue;
  std::string CodeLabel;
  bool operator==(const CodeEntry&) const = default;
};

struct ItemDef {
  std::string Name;
  std::string Comment;
  int Type = ItemType::Text;
  bool Hidden = false;
  int Width = 800;
  std::string Missing;
  std::string NotAppl;
  int NCode = 0;
  // Code entries 1..NCode live at Codes[0..NCode-1]; use Code(k).
  std::vector<CodeEntry> Codes;

  // Code entry k, 1-based; grows the table when needed.
  CodeEntry& Code(int k);
  const CodeEntry& Code(int k) const;
  // Range types keep minimum, maximum and class width in code values 1..3.
  const std::string& MinValue() const { return Code(1).CodeValue; }
  const std::string& MaxValue() const { return Code(2).CodeValue; }
  const std::string& ClassWidth() const { return Code(3).CodeValue; }

  bool operator==(const ItemDef&) const = default;
};

// Storage for items 0..512 whatever the system.
inline constexpr int kItemStorage = 513;

bool IsRangeType(int type);     // 1, 2, 7, 8
bool IsCodedType(int type);     // 3, 4, 5, 6
bool IsLeftAligned(int type);   // 1, 4, 5, 6, 7, 8

// "文字", "連続量", ... as in the item property dialog's type list.
std::string_view TypeCaption(int type);
// "文字", "連続量", "ＳＡ規定", ... as in the item-information text.
std::string_view TypeInfoName(int type);

// Heading of item column i: "12)体重", or "12" when the name is blank.
std::string ItemHeading(int item, std::string_view name);

// Item 0, the record-number column.
ItemDef RecordNumberItem();

// An item beyond those the template defines: a nameless text item, which
// like every range type holds its three range entries (NCode 3).
ItemDef BlankItem();

}  // namespace talo
