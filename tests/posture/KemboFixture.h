#pragma once
// A KEMBO file in memory for the report and re-judgement tests: the item
// layout of the posture system, an action-category table whose category is
// the back code (back 1 = AC1 ... back 4 = AC4), and records added one by one.
#include <string>

#include "app/App.h"
#include "posture/KemboState.h"

namespace talo {

inline App KemboApp(int workCodes) {
  App app;
  app.Doc.FileProperty.SystemName = "KEMBO";
  app.Doc.FileProperty.FileType = "KEMBO";
  app.NMaxItem = 8;
  app.NMaxCode = 20;
  for (int b = 1; b <= 4; ++b)
    for (int a = 1; a <= 3; ++a)
      for (int l = 1; l <= 7; ++l)
        for (int w = 1; w <= 3; ++w) app.Kembo.AcTable[static_cast<std::size_t>(AcTableIndex(b, a, l, w))] = b;
  app.Kembo.AcTableLoaded = true;
  const char* names[] = {"", "時刻", "背部", "上肢", "下肢", "重さ", "AC", "作業", "コメント"};
  const int codes[] = {0, 0, 4, 3, 7, 3, 4, workCodes, 0};
  for (int i = 1; i <= 8; ++i) {
    ItemDef& d = app.Doc.ItemTable[i];
    d.Name = names[i];
    d.Type = i == 1 ? ItemType::Time : i == 8 ? ItemType::Text : ItemType::SaFixed;
    d.Missing = (i >= 2 && i <= 7) ? "-" : "";
    d.NCode = codes[i];
    for (int k = 1; k <= codes[i]; ++k) d.Code(k).CodeLabel = "code" + std::to_string(k);
  }
  const char* work[] = {"準備", "運搬", "組立", "検査", "清掃・片付け", "その他"};
  for (int k = 1; k <= workCodes && k <= 6; ++k) app.Doc.ItemTable[7].Code(k).CodeLabel = work[k - 1];
  app.Doc.NEntItem = 8;
  app.Doc.Cells.SetCols(9);
  app.Doc.Cells.SetRows(1);
  return app;
}

// Appends a record: time, back, arms, legs, load, work code, comment.
inline void AddRecord(App& app, const std::string& time, const std::string& back, const std::string& arms,
                      const std::string& legs, const std::string& load, const std::string& work,
                      const std::string& comment = "") {
  const int r = ++app.Doc.NEntRec;
  app.Doc.Cells.SetRows(r + 1);
  const std::string cells[] = {std::to_string(r), time, back, arms, legs, load, "", work, comment};
  for (int c = 0; c <= 8; ++c) app.Doc.Cells.SetText(r, c, cells[c]);
}

}  // namespace talo
