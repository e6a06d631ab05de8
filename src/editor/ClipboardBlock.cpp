/*
 * Moves blocks of cells between the copy buffer, the system clipboard and the grid. CopyBufferText
 * turns the column-stored buffer into tab-separated rows. ForeignClipboardText compares the
 * clipboard with app.CopyText after unifying line ends, which tells the program's own copy from
 * outside text. PasteBlockText decodes the text and checks the block's position and size. It then
 * validates every value into CellEdits and applies them as one SetCellsCommand through Execute, so
 * one undo reverses the whole paste.
 */
#include "editor/ClipboardBlock.h"

#include <algorithm>

#include "app/EditPath.h"
#include "app/StatusLog.h"
#include "data/DocCommands.h"
#include "editor/Validate.h"
#include "platform/Tsv.h"

namespace talo {

namespace {

constexpr const char* kPasteError = "貼付エラー";

// Turns CRLF and a lone CR into LF, so "a\r\nb\rc" becomes "a\nb\nc".
std::string LineEndsAsLf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::string CopyBufferText(const App& app) {
  // The buffer stores columns; each row takes the i-th entry of every column, with an empty text
  // where a column is shorter.
  TextBlock rows(static_cast<std::size_t>(app.CopyBuf.NCopyRec()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i].reserve(app.CopyBuf.columns.size());
    for (const auto& column : app.CopyBuf.columns) rows[i].push_back(i < column.size() ? column[i] : std::string());
  }
  return EncodeTsv(rows);
}

std::optional<std::string> ForeignClipboardText(const App& app, Ui& ui) {
  std::optional<std::string> text = ui.ClipboardText();
  if (!text || text->empty()) return std::nullopt;
  // The clipboard may hand the text back with other line ends.
  if (app.CopyBuf.NCopyRec() > 0 && LineEndsAsLf(*text) == LineEndsAsLf(app.CopyText)) return std::nullopt;
  return text;
}

bool PasteBlockText(App& app, Ui& ui, EditCommandsView& view, std::string_view text) {
  if (!app.FileOpened) return false;
  const TextBlock rows = DecodeTsv(text);
  if (rows.empty()) return false;
  int width = 0;
  // Width is the longest row, so rows of 3 and 5 cells check 5 columns, though each row writes
  // only its own cells.
  for (const auto& row : rows) width = std::max(width, static_cast<int>(row.size()));
  const int height = static_cast<int>(rows.size());
  const int r0 = app.View.Row(), c0 = app.View.Col();
  // The last pastable column is bounded by both NMaxItem and the grid, whose column 0 is the
  // record number.
  const int lastItem = std::min(app.NMaxItem, app.Doc.Cells.Cols() - 1);

  bool refused = false;
  // With c0 510, width 5 and lastItem 512, the block would end at 514 and is refused. The record
  // checks still run, so both messages can appear.
  if (c0 < 1 || c0 + width - 1 > lastItem) {
    ui.Message("項目位置が不適切で貼付できません", kPasteError, Icon::Warning);
    refused = true;
  }
  // A paste may start no lower than the new-record row, NEntRec + 1.
  if (r0 < 1 || r0 > app.Doc.NEntRec + 1) {
    ui.Message("レコード位置が不適切で貼付できません", kPasteError, Icon::Warning);
    refused = true;
  } else if (r0 + height - 1 > app.NMaxRec) {
    ui.Message("最大レコード数" + std::to_string(app.NMaxRec) + "を越えるので挿入できません", kPasteError,
               Icon::Warning);
    refused = true;
  }
  if (refused) return false;

  std::vector<CellEdit> edits;
  edits.reserve(static_cast<std::size_t>(height) * static_cast<std::size_t>(width));
  // The new-record row loses its missing-value texts: pasted records hold
  // what was pasted, as inserted records do. Part of the change, so that
  // undoing and redoing it restore exactly.
  if (r0 == app.Doc.NEntRec + 1)
    for (int c = 1; c <= app.Doc.NEntItem && c < app.Doc.Cells.Cols(); ++c)
      if (!app.Doc.Cells.Text(r0, c).empty()) edits.push_back({r0, c, std::string()});

  std::string errors;
  int errorCount = 0;
  std::string value;
  for (int i = 0; i < height; ++i) {
    const auto& row = rows[static_cast<std::size_t>(i)];
    const int r = r0 + i;
    for (int j = 0; j < static_cast<int>(row.size()); ++j) {
      const int c = c0 + j;
      const std::string& typed = row[static_cast<std::size_t>(j)];
      const ItemDef& item = app.Doc.ItemTable[static_cast<std::size_t>(c)];
      value = typed;
      // ValidateValue may rewrite value into its canonical form, which is what gets stored.
      const std::string error = ValidateValue(item, value);
      if (!error.empty()) {
        ++errorCount;
        // Each refused cell adds one CRLF-ended line naming record, item number and item name.
        errors += "第" + std::to_string(r) + "レコード / " + std::to_string(c) + ")" + item.Name + ": " + error + "\r\n";
        edits.push_back({r, c, typed});
      } else if (!value.empty()) {
        edits.push_back({r, c, value});
      } else if (item.Type != ItemType::Text && item.Type != ItemType::MaNumeric) {
        edits.push_back({r, c, item.Missing});
      } else {
        edits.push_back({r, c, std::string()});
      }
    }
  }
  // With NEntRec 10, r0 10 and height 3 the count becomes 12; 0 is passed when the paste adds no
  // records.
  const int records = std::max(app.Doc.NEntRec, r0 + height - 1);
  Execute(app, ui,
          std::make_unique<SetCellsCommand>(std::move(edits), LimitsOf(app), records > app.Doc.NEntRec ? records : 0));
  // The current cell returns to the block's top-left corner.
  app.View.SetCurrent(r0, c0);
  TidyNewRecordRow(app);
  view.RowChanged(app.Doc.NEntRec + 1);

  if (errorCount > 0) {
    ShowStatusWindow(app, ui);
    // The log is cleared before the new list, so it holds only this paste's errors.
    StatusLogClear(app, ui);
    StatusLogAppend(app, ui, errors + "\r\n\r\n<< " + std::to_string(errorCount) + "個のエラーが見つかりました >>\r\n");
  }
  if (app.IsKembo() && r0 <= app.Doc.NEntRec + 1) {
    const CellStore& g = app.Doc.Cells;
    // KEMBO redraws the posture from columns 2 to 5 of the first pasted record.
    view.DrawPosture(g.Text(r0, 2), g.Text(r0, 3), g.Text(r0, 4), g.Text(r0, 5));
  }
  view.SetCaption(RecordCountCaption(app.Doc.NEntRec));
  return true;
}

}  // namespace talo
