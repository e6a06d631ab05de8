#include "data/CsvCommands.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/EditPath.h"
#include "data/Csv.h"
#include "data/DataFile.h"
#include "data/DocumentLayout.h"
#include "data/FileCommands.h"
#include "data/ItemTable.h"
#include "platform/Text.h"
#include "platform/TextWidth.h"

namespace talo {

namespace {

bool Readable(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return in.is_open();
}

bool EndsWithCsvOrTxt(const std::string& path) { return EndsWithNoCase(path, ".csv") || EndsWithNoCase(path, ".txt"); }

// A column as wide as its widest text: half-width units of the grid font
// plus the cell margins.
constexpr int kTwipsPerHalfWidth = 100;
constexpr int kCellMarginTwips = 180;
// An empty column keeps room for a few characters, so that it can still be
// found and typed into.
constexpr int kMinFittedTwips = 600;

void FitColumnWidths(App& app) {
  CellStore& g = app.Doc.Cells;
  const int lastRow = std::min(app.Doc.NEntRec, g.Rows() - 1);
  for (int c = 0; c < g.Cols(); ++c) {
    int units = 0;
    for (int r = 0; r <= lastRow; ++r) units = std::max(units, HalfWidthUnits(g.Text(r, c)));
    g.SetColWidth(c, std::max(kMinFittedTwips, units * kTwipsPerHalfWidth + kCellMarginTwips));
  }
}

// After the export the grid shows its record rows and every item column
// with the heading rule, alignment by type and widths fitted to contents.
void RestoreAfterExport(App& app) {
  CellStore& g = app.Doc.Cells;
  SetGridRows(app.Doc, LimitsOf(app));
  g.SetCols(app.NMaxItem + 1);
  g.SetText(0, 0, "No.");
  for (int i = 1; i <= app.NMaxItem && i < kItemStorage; ++i) {
    const ItemDef& d = app.Doc.ItemTable[static_cast<std::size_t>(i)];
    g.SetText(0, i, ItemHeading(i, d.Name));
    g.SetColAlign(i, IsLeftAligned(d.Type) ? CellAlign::Left : CellAlign::Right);
  }
  FitColumnWidths(app);
}

// Where the first character that CP932 cannot hold sits.
std::string PlaceOfUnsavable(const App& app, int rows, int cols) {
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      std::string bad;
      if (!EncodeCp932(app.Doc.Cells.Text(r, c), &bad))
        return (r == 0 ? "見出し " + std::to_string(c) + "列目" : CellPlace(app, r, c)) +
               " に保存できない文字があります [" + bad + "]";
    }
  return {};
}

}  // namespace

int CsvItemCountToWrite(const App& app) {
  if (app.IsKembo() || app.IsSolk() || app.Doc.NEntRec > 0) return ItemCountToWrite(app);
  // Without records only the names count.
  for (int i = std::min(app.Doc.NEntItem, kItemStorage - 1); i >= 1; --i)
    if (!TrimView(app.Doc.ItemTable[static_cast<std::size_t>(i)].Name).empty()) return i;
  return app.Doc.NEntItem;
}

FileDialog CsvFileDialog(App& app, std::string title) {
  if (app.CsvFolder.empty()) app.CsvFolder = app.Settings.DataFolder;
  FileDialog d;
  d.title = std::move(title);
  d.filter = kCsvFilter;
  d.initialDir = app.CsvFolder;
  // Only the name is preset: a full path in the name box would send the
  // dialog to whatever folder it visited last.
  const auto slash = app.CsvFilePath.find_last_of('/');
  d.fileName = slash == std::string::npos ? app.CsvFilePath : app.CsvFilePath.substr(slash + 1);
  return d;
}

void CsvFileLoad(App& app, Ui& ui) {
  CloseFile(app, ui);
  if (app.Cancelled == 1) return;
  auto chosen = ui.ChooseOpenFile(CsvFileDialog(app, kCsvLoadTitle));
  if (!chosen) {
    app.Cancelled = 1;
    return;
  }
  app.CsvFilePath = *chosen;
  app.CsvFolder = FolderOfChosenPath(*chosen);
  if (TrimView(*chosen).empty()) return;
  if (!Readable(app.CsvFilePath)) {
    app.Cancelled = 1;
    ui.Message("ファイル名が正しく指定されていません", "ファイル指定エラー", Icon::Warning);
    return;
  }
  app.DataFileKind = "csv";
  app.FileOpened = true;
  ui.OpenDataWindow();
}

std::string ExportCsv(App& app, const std::string& path, CsvEncoding encoding) {
  const int n = std::min(CsvItemCountToWrite(app), kItemStorage - 1);
  const int rows = app.Doc.NEntRec + 1, cols = n + 1;
  if (app.Doc.Cells.Cols() < cols) app.Doc.Cells.SetCols(cols);
  if (app.Doc.Cells.Rows() < rows) app.Doc.Cells.SetRows(rows);
  for (int i = 1; i <= n; ++i) app.Doc.Cells.SetText(0, i, app.Doc.ItemTable[static_cast<std::size_t>(i)].Name);
  const std::string text = GridToCsv(app.Doc.Cells, rows, cols);
  std::string unsavable;
  if (encoding == CsvEncoding::Cp932 && !EncodeCp932(text)) unsavable = PlaceOfUnsavable(app, rows, cols);
  RestoreAfterExport(app);
  if (!unsavable.empty()) return unsavable;
  return WriteCsvFile(path, text, encoding);
}

void CsvFileSave(App& app, Ui& ui) {
  if (!app.FileOpened) return;
  app.Cancelled = 0;
  FileDialog dialog = CsvFileDialog(app, kCsvSaveTitle);
  dialog.moreFilters.push_back(kCsvUtf8Filter);
  int fileType = 0;
  auto chosen = ui.ChooseSaveFileOfType(dialog, fileType);
  if (!chosen) return;
  const CsvEncoding encoding = fileType == 1 ? CsvEncoding::Utf8Bom : CsvEncoding::Cp932;
  std::string path = *chosen;
  app.CsvFolder = FolderOfChosenPath(path);
  if (TrimView(path).empty()) return;
  if (CodePointCount(path) > 3 && !EndsWithCsvOrTxt(path)) path += ".csv";
  app.CsvFilePath = path;
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    Answer a = ui.Ask("指定されたファイルは既に存在します。\r\n上書きしてよろしいですか", kCsvSaveQuestionTitle,
                      Buttons::YesNo, Answer::No, Icon::Question);
    if (a != Answer::Yes) {
      app.Cancelled = 1;
      return;
    }
  }
  // A failed write leaves the previous file in place; the user is told so
  // that a missing export is not taken for a finished one.
  if (std::string e = ExportCsv(app, path, encoding); !e.empty()) {
    app.Cancelled = 1;
    ui.Message("CSVファイルを保存できません\r\n" + e, kCsvSaveQuestionTitle, Icon::Warning);
  }
}

}  // namespace talo
