#include "editor/DataWindow.h"

#include <algorithm>

#include "app/EditPath.h"
#include "app/Menus.h"
#include "app/OutputWindows.h"
#include "data/DataFile.h"
#include "data/DocumentLayout.h"
#include "data/DocCommands.h"
#include "editor/Validate.h"
#include "posture/Owas.h"
#include "platform/Text.h"

namespace talo {

namespace {

constexpr int kMinWidth = 4000;
constexpr int kMinHeight = 2000;


}  // namespace

std::string EmptiedCellText(const ItemDef& item) {
  return item.Type != ItemType::Text && item.Type != ItemType::MaNumeric ? item.Missing : std::string();
}

std::string KemboRecordAc(const KemboState& kembo, const ItemDef& acItem, std::string_view back, std::string_view arms,
                          std::string_view legs, std::string_view load) {
  std::string ac = JudgeAc(kembo, back, arms, legs, load);
  return ac.empty() ? acItem.Missing : ac;
}

std::string UntitledPath(const App& app) { return app.ProgramDir + "無題.crd"; }

bool IsUntitledPath(const App& app, std::string_view path) {
  return !path.empty() && AsciiLower(path) == AsciiLower(UntitledPath(app));
}

std::string DataWindowCaption(int currentRow, int nEntRec) {
  return std::string(kDataWindowTitle) + "  [" + std::to_string(currentRow) + "/" + std::to_string(nEntRec) +
         "レコード]";
}

std::string ItemInfoText(const App& app, int n) {
  if (n < 0 || n >= static_cast<int>(app.Doc.ItemTable.size())) return {};
  const ItemDef& item = app.Doc.ItemTable[static_cast<std::size_t>(n)];
  auto orBlank = [](const std::string& s) { return s.empty() ? std::string("(空白)") : s; };
  std::string text = std::to_string(n) + ")" + item.Name + ", 型:" + std::string(TypeInfoName(item.Type));
  text += ", 欠損:" + orBlank(item.Missing);
  if (item.NotAppl != item.Missing) text += ", 非該当:" + orBlank(item.NotAppl);
  if (item.NCode > 0) {
    switch (item.Type) {
      case ItemType::Continuous:
      case ItemType::Date:
      case ItemType::Time:
        if (!TrimView(item.MinValue()).empty() || !TrimView(item.MaxValue()).empty())
          text += ", 範囲:" + item.MinValue() + "～" + item.MaxValue();
        break;
      case ItemType::SaFixed:
      case ItemType::MaNumeric:
      case ItemType::MaMark:
      case ItemType::SaFree: {
        text += item.Type == ItemType::SaFree ? "\r\n, コード:" : "\r\nコード:";
        for (int j = 1; j <= item.NCode; ++j) {
          const CodeEntry& code = item.Code(j);
          text += " ";
          text += item.Type == ItemType::SaFree ? code.CodeValue : std::to_string(j);
          text += "." + code.CodeLabel;
          if (j < item.NCode) text += ",";
        }
        break;
      }
      default:
        break;
    }
  }
  text += "\r\n" + item.Comment;
  return text;
}

DataWindowLayout LayoutDataWindow(const App& app, const DataWindowGeometry& g, std::string_view mode,
                                  bool fromResize) {
  DataWindowLayout out;
  using State = DataWindowGeometry::State;
  if (g.state == State::Minimized) {
    out.nothing = true;
    return out;
  }
  if (app.IsKembo() && g.state == State::Maximized) {
    out.restoreNormal = true;  // the restore lays the window out again
    return out;
  }
  if (fromResize && !g.loaded) {
    out.nothing = true;
    return out;
  }
  if (g.width < kMinWidth || g.height < kMinHeight) {
    out.resize = true;
    out.stopAfterResize = true;
    out.newWidth = g.width < kMinWidth ? kMinWidth : g.width;
    out.newHeight = g.width < kMinWidth ? g.height : kMinHeight;
    return out;
  }
  long long all = 0, visible = 0;
  for (int c = 0; c <= app.Doc.NEntItem && c < app.Doc.Cells.Cols(); ++c) {
    int w = app.Doc.Cells.ColWidth(c);
    all += w;
    if (!app.Doc.Cells.ColHidden(c)) visible += w;
  }
  const int wVisible = static_cast<int>(std::min<long long>(150 + visible + 250, 1 << 30));
  const int wAll = static_cast<int>(std::min<long long>(150 + all + 250, 1 << 30));
  int innerWidth = g.innerWidth;
  if (app.IsKembo()) {
    int newWidth = g.width;
    if (g.width > wVisible)
      newWidth = std::max(wVisible, kMinWidth);
    else if (mode == "all")
      newWidth = wAll;
    if (newWidth != g.width) {
      out.resize = true;
      out.newWidth = newWidth;
      out.newHeight = g.height;
      innerWidth += newWidth - g.width;
    }
  }
  out.place = true;
  out.info = {g.infoLeft, 0, std::max(0, innerWidth - g.infoLeft), g.infoHeight};
  out.grid = {0, g.infoHeight, std::max(0, innerWidth), std::max(0, g.innerHeight - g.infoHeight)};
  out.pictureShown = app.IsKembo();
  if (app.IsKembo()) {
    out.info.width = std::max(0, out.info.width - static_cast<int>(1.05 * g.pictureWidth));
    out.picture = {out.info.left + out.info.width + static_cast<int>(0.05 * g.pictureWidth), out.info.top,
                   g.pictureWidth, g.pictureWidth};
  }
  return out;
}

// ---- loading -------------------------------------------------------------

bool DataWindow::Load() {
  loaded_ = false;
  loadFailed_ = false;
  validating_ = false;
  app_.Cancelled = 0;
  app_.CopyBuf.Clear();
  const std::string why = ReadDataFileWithReason(app_, ui_);
  if (!app_.LoadOk && why == kTemplateUnreadable) {
    // The template could not be read again (its message is shown): no
    // system is left to run, and the program ends as after a failed start.
    app_.Modified = false;
    app_.FileOpened = false;
    loadFailed_ = true;
    ui_.AbortProgram();
    return false;
  }
  if (!app_.LoadOk) {
    ui_.Message("指定されたファイルは読み込めません", "ファイル読込エラー", Icon::Warning);
    app_.Modified = false;
    SetMenusNoFile(app_, ui_);
    app_.FileOpened = false;
    loadFailed_ = true;
    view_.StartCloseTimer(50);
    return false;
  }
  ShowLoadedGrid();
  app_.Modified = false;
  SetMenusFileOpen(app_, ui_);
  if (app_.IsKembo()) DrawRowPosture(app_.View.Row());
  const char* icon = app_.IsKembo() ? "kembo.ico" : app_.IsSolk() ? "solk.ico" : "talo.ico";
  view_.SetIcon(app_.ProgramFile(icon));
  if (!TrimView(app_.DataFilePath).empty()) ui_.SetMainCaption(MainCaption(app_));
  loaded_ = true;
  return true;
}

void DataWindow::ShowLoadedGrid() {
  CellStore& grid = app_.Doc.Cells;
  if (app_.Doc.NEntItem < 1) app_.Doc.NEntItem = app_.NMaxItem;
  if (grid.Cols() < app_.Doc.NEntItem + 1) grid.SetCols(app_.Doc.NEntItem + 1);
  grid.SetFixedRows(1);
  grid.SetFixedCols(1);
  grid.SetRows(std::max(std::min(grid.Rows(), app_.NMaxRec + 1), GridRowsFor(app_.Doc.NEntRec, app_.NMinRow, app_.NMaxRec)));
  Renumber(app_.Doc, 1);
  LayoutColumns(app_.Doc, app_.Doc.NEntItem);
  app_.History.Clear();
  app_.View.Reset();
  // A file without records starts in the new-record row.
  if (app_.Doc.NEntRec < 1) FillNewRecordRow(1);
  view_.ShowPosture(app_.IsKembo());
  view_.GridReset();
  view_.CurrentCellSet(1, 1);
  UpdateCaption();
  ShowItemInfo();
}

// ---- closing -------------------------------------------------------------

bool DataWindow::QueryClose() {
  // After a failed load there is nothing to ask. Otherwise a Cancelled left
  // by an earlier command (a cancelled save dialog, a Cancel on these very
  // questions) must not let the window close without its questions.
  if (!loadFailed_) {
    app_.Cancelled = 0;
    // Imported CSV data has no data file of its own: saving it in place
    // would put a data file's contents under the CSV file's name, so it is
    // offered for discarding like the untitled file.
    const bool noDataFile = IsUntitledPath(app_, app_.DataFilePath) || app_.DataFileKind == "csv";
    if (noDataFile && app_.Modified) {
      Answer a = ui_.Ask("現在のファイルは破棄してよろしいですか", kDataWindowTitle, Buttons::YesNoCancel, Answer::No,
                         Icon::Question);
      if (a != Answer::Yes) {
        app_.Cancelled = 1;
        return false;
      }
      // Discarded: there is nothing left to save.
      app_.Modified = false;
    }
    if (app_.Modified) {
      Answer a = ui_.Ask("変更内容を保存してよろしいですか", "データ保存", Buttons::YesNoCancel, Answer::Yes,
                         Icon::Question);
      if (a == Answer::Cancel) {
        app_.Cancelled = 1;
        return false;
      }
      if (a == Answer::Yes) {
        // A failed write keeps the window and its data.
        if (!WriteDataFile(app_, ui_)) {
          app_.Cancelled = 1;
          return false;
        }
        app_.Modified = false;
      }
    }
    CloseOutputWindows(app_, ui_);
  }
  return true;
}

void DataWindow::Closed() {
  loaded_ = false;
  // The closed file's records go with its window: nothing keeps them in
  // memory while the program waits for the next file, nor beside the next
  // file while it is read.
  app_.Doc.NEntRec = 0;
  app_.Doc.Cells.SetRows(1);
  SetGridRows(app_.Doc, LimitsOf(app_));
  DocumentReplaced(app_);
  app_.History.Clear();
  app_.DataFilePath.clear();
  app_.CopyBuf.Clear();
  app_.FileOpened = false;
  ui_.SetMainCaption(MainCaption(app_));
  SetMenusNoFile(app_, ui_);
}

// ---- current cell --------------------------------------------------------

std::string DataWindow::Caption() const { return DataWindowCaption(app_.View.Row(), app_.Doc.NEntRec); }

void DataWindow::UpdateCaption() { view_.SetCaption(Caption()); }

void DataWindow::ShowItemInfo() { view_.SetItemInfo(ItemInfoText(app_, app_.View.Col())); }

void DataWindow::SyncCurrentCell() {
  const int row = app_.View.Row();
  if (app_.IsKembo() && row <= app_.Doc.NEntRec + 1) DrawRowPosture(row);
}

void DataWindow::RowColChanged() {
  ShowItemInfo();
  UpdateCaption();
  if (app_.IsKembo()) DrawRowPosture(app_.View.Row());
}

std::pair<int, int> DataWindow::MoveTo(int row, int col) {
  const CellStore& grid = app_.Doc.Cells;
  GridViewState& cursor = app_.View;
  row = std::clamp(row, 1, std::max(1, grid.Rows() - 1));
  col = std::clamp(col, 1, std::max(1, grid.Cols() - 1));
  const int oldRow = cursor.Row();
  const int oldCol = cursor.Col();
  if (row == oldRow && col == oldCol) return {row, col};
  cursor.SetCurrent(row, col);
  RowColChanged();
  AfterRowColChange(oldRow, row);
  view_.CurrentCellSet(cursor.Row(), cursor.Col());
  return {cursor.Row(), cursor.Col()};
}

void DataWindow::AfterRowColChange(int oldRow, int newRow) {
  GridViewState& cursor = app_.View;
  const int m = app_.Doc.NEntRec + 1;
  if (m >= app_.Doc.Cells.Rows()) return;  // no new-record row: the record limit is reached
  if (oldRow == m) ClearRow(m);
  if (newRow >= m) {
    FillNewRecordRow(m);
    int col = cursor.Col();
    int row = cursor.Row();
    if (newRow != oldRow && app_.Doc.NEntItem >= 2) col = 2;
    if (newRow > m) row = m;
    if (row != cursor.Row() || col != cursor.Col()) {
      cursor.SetCurrent(row, col);
      RowColChanged();
    }
  }
}

void DataWindow::ClearRow(int row) {
  for (int c = 1; c <= app_.Doc.NEntItem; ++c) app_.Doc.Cells.SetText(row, c, "");
  view_.RowChanged(row);
}

void DataWindow::FillNewRecordRow(int m) {
  for (int c = 1; c <= app_.Doc.NEntItem; ++c)
    app_.Doc.Cells.SetText(m, c, app_.Doc.ItemTable[static_cast<std::size_t>(c)].Missing);
  if (app_.IsKembo()) app_.Doc.Cells.SetText(m, 1, NewRecordTime(m));
  view_.RowChanged(m);
}

std::string DataWindow::NewRecordTime(int m) const { return talo::NewRecordTime(app_, m); }

std::string NewRecordTime(const App& app, int m) {
  const std::string zero = "00:00:00";
  if (m <= 1) return zero;
  std::string previous = Trim(app.Doc.Cells.Text(m - 1, 1));
  if (previous.empty() || !ValidateValue(app.Doc.ItemTable, previous, 1).empty() || previous.empty()) return zero;
  std::string interval = app.Doc.FileProperty.FileComment[1];
  if (ValidateValue(app.Doc.ItemTable, interval, 1).empty() && !TrimView(interval).empty()) return AddTimes(previous, interval);
  return previous;
}

void DataWindow::DrawRowPosture(int row) {
  const CellStore& grid = app_.Doc.Cells;
  view_.DrawPosture(grid.Text(row, 2), grid.Text(row, 3), grid.Text(row, 4), grid.Text(row, 5));
}

// ---- the edit road -------------------------------------------------------

bool DataWindow::ValidateEdit(int /*row*/, int col, std::string& text) {
  if (validating_) return true;
  validating_ = true;
  std::string value = text;
  const std::string error = ValidateValue(app_.Doc.ItemTable, value, col);
  validating_ = false;
  if (!error.empty()) {
    // The editor keeps the text as typed, without a message box; the status
    // bar says why, in the words of the data check.
    ui_.ShowStatusNote(error);
    noteShown_ = true;
    return false;
  }
  if (noteShown_) ui_.ShowStatusNote("");
  noteShown_ = false;
  text = value.empty() ? EmptiedCellText(app_.Doc.ItemTable[static_cast<std::size_t>(col)]) : value;
  return true;
}

bool DataWindow::CommitEdit(int row, int col, std::string& text) {
  if (!ValidateEdit(row, col, text)) return false;
  const CellStore& grid = app_.Doc.Cells;
  // One empty row stays after the last record, up to the record limit:
  // typing into it makes a new record, nothing beyond it can be typed.
  if (row > app_.Doc.NEntRec + 1 || row > app_.NMaxRec) return false;
  std::vector<CellEdit> edits;
  const bool newRecord = row > app_.Doc.NEntRec;
  // A new record keeps the missing-value texts its row shows; they belong
  // to the change, so that making it again after undoing gives the same.
  if (newRecord)
    for (int c = 1; c <= app_.Doc.NEntItem && c < grid.Cols(); ++c)
      if (c != col && !grid.Text(row, c).empty()) edits.push_back({row, c, std::string(grid.Text(row, c))});
  edits.push_back({row, col, text});
  if (app_.IsKembo() && col >= 2 && col <= 5) {
    std::string part[4];
    for (int c = 2; c <= 5; ++c) part[c - 2] = c == col ? text : std::string(grid.Text(row, c));
    std::string ac = KemboRecordAc(app_.Kembo, app_.Doc.ItemTable[6], part[0], part[1], part[2], part[3]);
    if (ac != TrimView(grid.Text(row, 6))) edits.push_back({row, 6, ac});
  }
  Execute(app_, ui_, std::make_unique<SetCellsCommand>(std::move(edits), LimitsOf(app_), newRecord ? row : 0));
  if (newRecord) UpdateCaption();
  if (app_.IsKembo()) DrawRowPosture(row);
  return true;
}

void DataWindow::RecordWritten(int row, bool /*rowsAdded*/) {
  // The cells and rows are shown by the change notice of the edit path.
  UpdateCaption();
  if (app_.IsKembo()) DrawRowPosture(row);
}

void DataWindow::ColumnResized(int col, int twips) {
  if (col < 0 || col >= static_cast<int>(app_.Doc.ItemTable.size())) return;
  app_.Doc.Cells.SetColWidth(col, twips);
  app_.Doc.ItemTable[static_cast<std::size_t>(col)].Width = twips;
}

// ---- record navigation ---------------------------------------------------

void DataWindow::RecTop() {
  if (!app_.FileOpened) return;
  MoveTo(1, app_.View.Col());
  SyncCurrentCell();
}

void DataWindow::RecLast() {
  if (!app_.FileOpened) return;
  MoveTo(std::max(1, app_.Doc.NEntRec), app_.View.Col());
  SyncCurrentCell();
}

void DataWindow::RecNew() {
  if (!app_.FileOpened) return;
  MoveTo(app_.Doc.NEntRec + 1, app_.View.Col());
  SyncCurrentCell();
}

}  // namespace talo
