#pragma once
// A small open data set for the data window and file command tests: a
// general (TALO) item table or the posture (KEMBO) layout, an empty grid
// with headings, and a view that records what the window was told.
#include <string>
#include <vector>

#include "app/App.h"
#include "editor/DataWindow.h"
#include "support/FakeUi.h"

namespace talo::test {

struct RecordingView : DataWindowView {
  std::string caption, info;
  std::vector<std::string> postures;  // "back,arms,legs,load"
  int closeTimerMs = 0;
  void SetCaption(std::string_view c) override { caption = c; }
  void SetItemInfo(std::string_view t) override { info = t; }
  void DrawPosture(std::string_view b, std::string_view a, std::string_view l, std::string_view w) override {
    postures.push_back(std::string(b) + "," + std::string(a) + "," + std::string(l) + "," + std::string(w));
  }
  void StartCloseTimer(int ms) override { closeTimerMs = ms; }
};

inline ItemDef Item(std::string name, int type, std::string missing, std::vector<std::string> labels = {}) {
  ItemDef d;
  d.Name = std::move(name);
  d.Type = type;
  d.Missing = std::move(missing);
  d.NotAppl = d.Missing;
  if (IsRangeType(type)) {
    d.NCode = 3;
    d.Code(3);
  } else {
    d.NCode = static_cast<int>(labels.size());
    for (int k = 1; k <= d.NCode; ++k) d.Code(k).CodeLabel = labels[static_cast<std::size_t>(k - 1)];
  }
  return d;
}

// TALO: 1 氏名 (text), 2 身長 (continuous, missing "999"), 3 性別 (single
// answer 男/女, missing "9"), 4 検査日 (date), 5 趣味 (multiple answer
// numbers with 3 codes); items 6.. blank, 512 item columns in all.
inline void SetUpTalo(App& app, const std::string& programDir) {
  app.ProgramDir = programDir;
  app.Doc.FileProperty.SystemName = "TALO";
  app.Doc.FileProperty.FileType = "NORMAL";
  app.NMaxItem = 512;
  app.NMaxCode = 50;
  app.Doc.ItemTable.assign(kItemStorage, ItemDef{});
  app.Doc.ItemTable[0] = RecordNumberItem();
  app.Doc.ItemTable[1] = Item("氏名", ItemType::Text, "");
  app.Doc.ItemTable[2] = Item("身長", ItemType::Continuous, "999");
  app.Doc.ItemTable[3] = Item("性別", ItemType::SaFixed, "9", {"男", "女"});
  app.Doc.ItemTable[4] = Item("検査日", ItemType::Date, "");
  app.Doc.ItemTable[5] = Item("趣味", ItemType::MaNumeric, "", {"読書", "映画", "釣り"});
  app.Doc.NEntItem = app.NMaxItem;
  app.Doc.NEntRec = 0;
  app.Doc.Cells = CellStore();
  app.Doc.Cells.SetCols(app.Doc.NEntItem + 1);
  app.Doc.Cells.SetRows(app.NMinRow + 1);
}

// KEMBO: 1 時刻 (time), 2-7 posture, AC and work codes (missing "-"),
// 8 コメント (text); recording interval 30 seconds.
inline void SetUpKembo(App& app, const std::string& programDir) {
  app.ProgramDir = programDir;
  app.Doc.FileProperty.SystemName = "KEMBO";
  app.Doc.FileProperty.FileType = "KEMBO";
  app.Doc.FileProperty.FileComment[1] = "00:00:30";
  app.NMaxItem = 8;
  app.NMaxCode = 20;
  app.Doc.ItemTable.assign(kItemStorage, ItemDef{});
  app.Doc.ItemTable[0] = RecordNumberItem();
  app.Doc.ItemTable[1] = Item("時刻", ItemType::Time, "");
  app.Doc.ItemTable[2] = Item("背部", ItemType::SaFixed, "-", {"1", "2", "3", "4"});
  app.Doc.ItemTable[3] = Item("上肢", ItemType::SaFixed, "-", {"1", "2", "3"});
  app.Doc.ItemTable[4] = Item("下肢", ItemType::SaFixed, "-", {"1", "2", "3", "4", "5", "6", "7"});
  app.Doc.ItemTable[5] = Item("重さ", ItemType::SaFixed, "-", {"1", "2", "3"});
  app.Doc.ItemTable[6] = Item("AC", ItemType::SaFixed, "-", {"AC1", "AC2", "AC3", "AC4"});
  app.Doc.ItemTable[7] = Item("作業", ItemType::SaFixed, "-", {"準備", "運搬"});
  app.Doc.ItemTable[8] = Item("コメント", ItemType::Text, "");
  app.Doc.NEntItem = app.NMaxItem;
  app.Doc.NEntRec = 0;
  app.Doc.Cells = CellStore();
  app.Doc.Cells.SetCols(app.Doc.NEntItem + 1);
  app.Doc.Cells.SetRows(app.NMinRow + 1);
}

// Records 1..n of the open grid from rows of texts (items 1..).
inline void PutRecords(App& app, const std::vector<std::vector<std::string>>& rows) {
  app.Doc.NEntRec = static_cast<int>(rows.size());
  app.Doc.Cells.SetRows(std::max(app.NMinRow, app.Doc.NEntRec + 1) + 1);
  for (int r = 1; r <= app.Doc.NEntRec; ++r) {
    const auto& row = rows[static_cast<std::size_t>(r - 1)];
    for (int c = 1; c <= static_cast<int>(row.size()); ++c) app.Doc.Cells.SetText(r, c, row[static_cast<std::size_t>(c - 1)]);
  }
}

}  // namespace talo::test
