#include "editor/DataCheck.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

#include "app/Progress.h"
#include "app/StatusLog.h"
#include "editor/Validate.h"
#include "platform/SecondCore.h"

namespace talo {
namespace {

constexpr int kRecordsPerFlush = 100;
// The records are checked a piece at a time, two pieces at once when a
// second core is free; a piece holds about this many cells.
constexpr int kCellsPerPiece = 131072;

// The lines written about the records of one piece, where each record's
// lines end, and how many values were rejected.
struct PieceLines {
  std::string text;
  std::vector<std::size_t> ends;
  long long errors = 0;
};

// Checks records [from, to) of the open data set. Reads the document only.
void CheckRecords(const App& app, const std::vector<QuickAccept>& quick, int from, int to, PieceLines& out) {
  out.text.clear();
  out.ends.clear();
  out.errors = 0;
  const int items = static_cast<int>(quick.size());
  std::string value;
  for (int r = from; r < to; ++r) {
    const CellStore::RowView row = app.Doc.Cells.Row(r);
    for (int i = 1; i <= items; ++i) {
      std::string_view cell = row.Cell(i);
      // Most values are accepted as they stand; only the others go through
      // the full check, which also gives the error text.
      if (quick[static_cast<std::size_t>(i) - 1](cell)) continue;
      value.assign(cell);
      std::string error = ValidateValue(app.Doc.ItemTable, value, i);
      if (error.empty()) continue;
      ++out.errors;
      out.text += "第" + std::to_string(r) + "レコード / " + std::to_string(i) + ")";
      out.text += app.Doc.ItemTable[static_cast<std::size_t>(i)].Name;
      out.text += ": " + error + "\r\n";
    }
    out.ends.push_back(out.text.size());
  }
}

// Checks records [from, to) as two pieces, the second on a helper thread
// while this one checks the first. The document is not changed meanwhile:
// events are processed only between rounds.
void CheckTwoPieces(const App& app, const std::vector<QuickAccept>& quick, int from, int mid, int to,
                    PieceLines& first, PieceLines& second) {
  std::exception_ptr failed;
  std::thread helper([&] {
    try {
      CheckRecords(app, quick, mid, to, second);
    } catch (...) {
      failed = std::current_exception();
    }
  });
  try {
    CheckRecords(app, quick, from, mid, first);
  } catch (...) {
    helper.join();
    throw;
  }
  helper.join();
  if (failed) std::rethrow_exception(failed);
}

}  // namespace

void CheckAllData(App& app, Ui& ui) {
  app.AbortRequested = 0;
  StatusLogClear(app, ui);
  BeginProgress(app, ui, "データチェック");
  const int items = std::min(app.Doc.NEntItem, static_cast<int>(app.Doc.ItemTable.size()) - 1);
  std::vector<QuickAccept> quick;
  quick.reserve(static_cast<std::size_t>(std::max(items, 0)));
  for (int i = 1; i <= items; ++i) quick.emplace_back(app.Doc.ItemTable[static_cast<std::size_t>(i)]);
  const int perPiece = std::max(1, kCellsPerPiece / std::max(items, 1));

  // Lines go to the status window in batches: the window shows the whole
  // text again on every change, which per record would cost quadratic time
  // on a long list. A batch is sent every 100 records once it has grown to a
  // quarter of the text shown, so the total shown stays linear.
  long long errors = 0;
  std::string pending;
  auto flush = [&] {
    if (pending.empty()) return;
    StatusLogAppend(app, ui, pending);
    pending.clear();
  };
  PieceLines pieces[2];
  for (int r = 1; r <= app.Doc.NEntRec;) {
    // One round: the records of one or two pieces are checked, then their
    // lines are written and the progress reported record by record.
    const int mid = std::min(app.Doc.NEntRec + 1, r + perPiece);
    const int to = mid <= app.Doc.NEntRec && UseSecondCore() ? std::min(app.Doc.NEntRec + 1, mid + perPiece) : mid;
    if (to > mid) CheckTwoPieces(app, quick, r, mid, to, pieces[0], pieces[1]);
    else CheckRecords(app, quick, r, mid, pieces[0]);
    for (int p = 0; p < (to > mid ? 2 : 1); ++p) {
      const PieceLines& piece = pieces[p];
      std::size_t begin = 0;
      for (std::size_t end : piece.ends) {
        pending.append(piece.text, begin, end - begin);
        begin = end;
        if (r % kRecordsPerFlush == 0 && pending.size() * 4 >= app.StatusLog.size()) flush();
        if (ProgressCheckpoint(app, ui, static_cast<float>(r) / static_cast<float>(app.Doc.NEntRec))) {
          flush();
          EndProgress(app, ui);
          return;
        }
        ++r;
      }
      errors += piece.errors;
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
