#include "editor/DataCheck.h"

#include <algorithm>

#include "app/Progress.h"
#include "app/StatusLog.h"
#include "editor/Validate.h"

namespace talo {

void CheckAllData(App& app, Ui& ui) {
  app.AbortRequested = 0;
  StatusLogClear(app, ui);
  BeginProgress(app, ui, "データチェック");
  app.CurRec = app.Grid.Row();
  app.CurItem = app.Grid.Col();

  const int items = std::min(app.NEntItem, static_cast<int>(app.ItemTable.size()) - 1);
  long long errors = 0;
  std::string lines, value;
  for (int r = 1; r <= app.NEntRec; ++r) {
    lines.clear();
    for (int i = 1; i <= items; ++i) {
      std::string_view cell = app.Grid.Text(r, i);
      if (cell.empty()) continue;  // accepted at once
      value.assign(cell);
      std::string error = ValidateValue(app, value, i);
      if (error.empty()) continue;
      ++errors;
      lines += "第" + std::to_string(r) + "レコード / " + std::to_string(i) + ")";
      lines += app.ItemTable[static_cast<std::size_t>(i)].Name;
      lines += ": " + error + "\r\n";
    }
    if (!lines.empty()) StatusLogAppend(app, ui, lines);
    if (ProgressCheckpoint(app, ui, static_cast<float>(r) / static_cast<float>(app.NEntRec))) {
      EndProgress(app, ui);
      return;
    }
  }
  EndProgress(app, ui);
  if (errors > 0) {
    StatusLogAppend(app, ui, "\r\n\r\n<< " + std::to_string(errors) + "個のエラーが見つかりました >>\r\n");
  } else {
    StatusLogClear(app, ui);
    StatusLogAppend(app, ui, "データエラーは見つかりませんでした.\r\n");
  }
}

void DataCheck(App& app, Ui& ui) {
  if (!app.FileOpened) return;
  ShowStatusWindow(app, ui);
  CheckAllData(app, ui);
}

}  // namespace talo
