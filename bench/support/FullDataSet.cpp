/*
 * Builds the full general data set deterministically. Each item is first defined from its place in
 * a 16-item cycle, then every cell is drawn from one seeded mt19937 according to that item's kind.
 * The item table must be filled before the cells, because the drawn values read each item's NCode
 * and Missing text. Row 0 gets the headings and rows 1..9999 the records, each handed to the store
 * as a whole row, in a fixed order so a seed always yields the same file.
 */
#include "support/FullDataSet.h"

#include <random>
#include <vector>

#include "data/ItemTable.h"

namespace talo::bench {
namespace {

const char* const kTexts[] = {"東京都", "体調良好", "ｱﾝｹｰﾄ", "特になし", "腰痛あり", "営業部", "note", "夜勤明け"};
const char* const kFreeCodes[] = {"A", "B", "C", "D"};

// The item kinds repeat in a block of 16 items.
int KindOf(int item) { return (item - 1) % 16; }

// Resets the definition, then sets type, code count, missing text and codes by kind. Kind 15 is
// coded like kinds 0–4 but with 3 codes, and text kinds get no missing text.
void DefineItem(ItemDef& d, int item) {
  d = ItemDef{};
  d.Name = "項目" + std::to_string(item);
  d.Width = 800;
  switch (KindOf(item)) {
    case 0: case 1: case 2: case 3: case 4: case 15:
      d.Type = ItemType::SaFixed;
      d.NCode = KindOf(item) == 15 ? 3 : 5;
      d.Missing = "9";
      for (int k = 1; k <= d.NCode; ++k) d.Code(k).CodeLabel = "選択肢" + std::to_string(k);
      break;
    case 5: case 6: case 14:
      d.Type = ItemType::Continuous;
      d.NCode = 3;
      d.Missing = "-";
      d.Code(1).CodeValue = "0";
      d.Code(2).CodeValue = "300";
      break;
    case 7:
      d.Type = ItemType::Date;
      d.NCode = 3;
      d.Missing = "-";
      break;
    case 8:
      d.Type = ItemType::Time;
      d.NCode = 3;
      d.Missing = "-";
      break;
    case 9: case 10:
      d.Type = ItemType::Text;
      d.NCode = 3;
      break;
    case 11:
      d.Type = ItemType::SaFree;
      d.NCode = 4;
      d.Missing = "-";
      for (int k = 1; k <= 4; ++k) {
        d.Code(k).CodeValue = kFreeCodes[k - 1];
        d.Code(k).CodeLabel = std::string("区分") + kFreeCodes[k - 1];
      }
      break;
    case 12:
      d.Type = ItemType::MaNumeric;
      d.NCode = 6;
      d.Missing = "-";
      for (int k = 1; k <= 6; ++k) d.Code(k).CodeLabel = "回答" + std::to_string(k);
      break;
    case 13:
      d.Type = ItemType::MaMark;
      d.NCode = 5;
      d.Missing = "-";
      for (int k = 1; k <= 5; ++k) d.Code(k).CodeLabel = "印" + std::to_string(k);
      break;
  }
}

std::string Two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// p in 0..99 picks the case: below 5 the missing text if the item has one, below 7 an empty cell,
// 99 a faulty value for every kind but text, and the rest a regular value. Text items have no
// missing text, so they are empty for p 0..6.
std::string Value(const ItemDef& d, int item, std::mt19937& rng) {
  std::uniform_int_distribution<int> pct(0, 99);
  int p = pct(rng);
  if (p < 5 && !d.Missing.empty()) return d.Missing;
  if (p < 7) return "";
  bool faulty = p == 99;
  switch (KindOf(item)) {
    case 0: case 1: case 2: case 3: case 4: case 15:
      // Codes run 1..NCode; the faulty "7" is above both 5 and 3.
      return faulty ? "7" : std::to_string(1 + static_cast<int>(rng() % static_cast<unsigned>(d.NCode)));
    case 5: case 6: {
      if (faulty) return "1.2.3";
      // tenths 1400..1899 give "140" to "189.9"; a zero tenth is dropped, so 1500 becomes "150".
      int tenths = 1400 + static_cast<int>(rng() % 500);
      return std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : "");
    }
    case 14:
      return faulty ? "999" : std::to_string(40 + static_cast<int>(rng() % 60));
    case 7:
      // Days stop at 28, so each regular date exists in any month; the faulty one is February 29
      // of a non-leap year.
      return faulty ? "2001/02/29"
                    : std::to_string(1990 + static_cast<int>(rng() % 30)) + "/" + Two(1 + static_cast<int>(rng() % 12)) +
                          "/" + Two(1 + static_cast<int>(rng() % 28));
    case 8:
      return faulty ? "25:61" : Two(static_cast<int>(rng() % 24)) + ":" + Two(static_cast<int>(rng() % 60)) + ":" +
                                    Two(static_cast<int>(rng() % 60));
    case 9: case 10:
      return kTexts[rng() % std::size(kTexts)];
    case 11:
      return faulty ? "E" : kFreeCodes[rng() % 4];
    case 12: {
      if (faulty) return "1,1";
      static const char* const lists[] = {"1", "1-3", "2,4", "1,3,5-6", "6"};
      return lists[rng() % std::size(lists)];
    }
    case 13: {
      if (faulty) return "1213";
      std::string s;
      // Five marks of '1' or '2', matching the five codes of this kind.
      for (int k = 0; k < 5; ++k) s += (rng() & 1) ? '1' : '2';
      return s;
    }
  }
  // KindOf gives 0..15 for items from 1 and every one of those returns above, so this line is not
  // reached for them.
  return {};
}

}  // namespace

void MakeFullDataSet(App& app, std::uint32_t seed) {
  app.Doc.FileProperty.SystemName = "TALO";
  app.Doc.FileProperty.FileType = "NORMAL";
  app.Doc.FileProperty.UserName = "ベンチマーク";
  app.NMaxItem = kFullItems;
  app.Doc.NEntItem = kFullItems;
  // Item 0 is the record-number column.
  app.Doc.ItemTable[0] = RecordNumberItem();
  for (int i = 1; i <= kFullItems; ++i) DefineItem(app.Doc.ItemTable[static_cast<std::size_t>(i)], i);

  std::mt19937 rng(seed);
  CellStore& g = app.Doc.Cells;
  g.ClearCells();
  g.SetCols(kFullItems + 1);
  g.SetRows(kFullRecords + 2);
  // One row buffer is reused; only its cells are overwritten, so it keeps 513 entries.
  std::vector<std::string> row(static_cast<std::size_t>(kFullItems) + 1);
  row[0] = "No.";
  for (int i = 1; i <= kFullItems; ++i)
    row[static_cast<std::size_t>(i)] = ItemHeading(i, app.Doc.ItemTable[static_cast<std::size_t>(i)].Name);
  g.SetRowTexts(0, row);
  for (int r = 1; r <= kFullRecords; ++r) {
    row[0] = std::to_string(r);
    for (int i = 1; i <= kFullItems; ++i)
      row[static_cast<std::size_t>(i)] = Value(app.Doc.ItemTable[static_cast<std::size_t>(i)], i, rng);
    g.SetRowTexts(r, row);
  }
  app.Doc.NEntRec = kFullRecords;
  app.View.SetCurrent(1, 1);
}

}  // namespace talo::bench
