#include "editor/DataCheck.h"

#include <algorithm>
#include <vector>

#include "app/Progress.h"
#include "app/StatusLog.h"
#include "editor/Validate.h"

namespace talo {
namespace {

constexpr int kRecordsPerFlush = 100;

}  // namespace

void CheckAllData(App& app, Ui& ui) {
  app.AbortRequested = 0;
  StatusLogClear(app, ui);
  BeginProgress(app, ui, "データチェック");
  app.CurRec = app.View.Row();
  app.CurItem = app.View.Col();

  const int items = std::min(app.Doc.NEntItem, static_cast<int>(app.Doc.ItemTable.size()) - 1);
  long long errors = 0;
  // Lines go to the status window in batches: the window shows the whole
  // text again on every change, which per record would cost quadratic time
  // on a long list. A batch is sent every 100 records once it has grown to a
  // quarter of the text shown, so the total shown stays linear.
  std::string pending, value;
  auto flush = [&] {
    if (pending.empty()) return;
    StatusLogAppend(app, ui, pending);
    pending.clear();
  };
  // Most values are accepted as they stand; only the others go through the
  // full check, which also gives the error text.
  std::vector<QuickAccept> quick;
  quick.reserve(static_cast<std::size_t>(std::max(items, 0)));
  for (int i = 1; i <= items; ++i) quick.emplace_back(app.Doc.ItemTable[static_cast<std::size_t>(i)]);
  for (int r = 1; r <= app.Doc.NEntRec; ++r) {
    for (int i = 1; i <= items; ++i) {
      std::string_view cell = app.Doc.Cells.Text(r, i);
      if (quick[static_cast<std::size_t>(i) - 1](cell)) continue;
      value.assign(cell);
      std::string error = ValidateValue(app.Doc.ItemTable, value, i);
      if (error.empty()) continue;
      ++errors;
      pending += "第" + std::to_string(r) + "レコード / " + std::to_string(i) + ")";
      pending += app.Doc.ItemTable[static_cast<std::size_t>(i)].Name;
      pending += ": " + error + "\r\n";
    }
    if (r % kRecordsPerFlush == 0 && pending.size() * 4 >= app.StatusLog.size()) flush();
    if (ProgressCheckpoint(app, ui, static_cast<float>(r) / static_cast<float>(app.Doc.NEntRec))) {
      flush();
      EndProgress(app, ui);
      return;
    }
  }
  flush();
  EndProgress(app, ui);
  if (errors > 0) {
    StatusLogAppend(app, ui, "\r\n\r\n<< " + std::to_string(errors) + "個のエラーが見つかりました >>\r\n");
  } else {
    StatusLogClear(app, ui);
    StatusLogAppend(app, ui, "データエラーは見つかりませんでした.\r\n");
  }
}

bool DataCheckLinePlace(std::string_view line, int& record, int& item) {
  // Digits from `at`, as a number up to the record limit's size; -1 when none.
  auto number = [&line](std::size_t& at) {
    long value = 0;
    const std::size_t from = at;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9' && at - from < 6) value = value * 10 + (line[at++] - '0');
    return at == from ? -1L : value;
  };
  auto literal = [&line](std::size_t& at, std::string_view text) {
    if (line.substr(at, text.size()) != text) return false;
    at += text.size();
    return true;
  };
  std::size_t at = 0;
  if (!literal(at, "第")) return false;
  const long r = number(at);
  if (r < 1 || !literal(at, "レコード / ")) return false;
  const long i = number(at);
  if (i < 1 || !literal(at, ")")) return false;
  record = static_cast<int>(r);
  item = static_cast<int>(i);
  return true;
}

void DataCheck(App& app, Ui& ui) {
  if (!app.FileOpened) return;
  ShowStatusWindow(app, ui);
  CheckAllData(app, ui);
}

}  // namespace talo
