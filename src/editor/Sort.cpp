#include "editor/Sort.h"

#include <algorithm>

#include "app/EditPath.h"
#include "app/Menus.h"
#include "data/DocCommands.h"
#include "data/ItemTable.h"
#include "platform/Text.h"

namespace talo {

std::string SortKeyName(const App& app) {
  const GridViewState& v = app.View;
  std::string name = "[" + Trim(app.Doc.Cells.Text(0, v.Col())) + "]";
  if (v.ColSel() != v.Col()) name += "など";
  return name;
}

bool SortRecords(App& app, Ui& ui, SortDirection direction, DataWindowView* view) {
  if (!app.FileOpened || app.Doc.NEntRec <= 1) return false;
  const CellStore& g = app.Doc.Cells;
  GridViewState& v = app.View;
  const int curRec = v.Row();
  const std::string key = SortKeyName(app);
  // Every record takes part, whatever rows are selected.
  v.SetSelection(v.Row(), v.ColSel());

  const bool ascending = direction == SortDirection::Ascending;
  const Answer a = ascending ? ui.Ask(key + "をキーに小→大にソートしてよろしいですか", "ソート", Buttons::YesNoCancel,
                                      Answer::No, Icon::Question)
                             : ui.Ask(key + "をキーに大→小にソートしてよろしいですか", kProgramTitle, Buttons::YesNoCancel,
                                      Answer::No, Icon::Question);
  if (a != Answer::Yes) return false;

  // Key columns from left to right; continuous and fixed-code items compare
  // as numbers, everything else (dates and times in canonical form too) as
  // text.
  const int from = std::max(1, std::min(v.Col(), v.ColSel()));
  const int to = std::min({std::max(v.Col(), v.ColSel()), g.Cols() - 1, kItemStorage - 1});
  std::vector<std::pair<int, SortMode>> keys;
  for (int c = from; c <= to; ++c) {
    const int type = app.Doc.ItemTable[static_cast<std::size_t>(c)].Type;
    const bool numeric = type == ItemType::Continuous || type == ItemType::SaFixed;
    const SortMode mode = numeric ? (ascending ? SortMode::NumericAscending : SortMode::NumericDescending)
                                  : (ascending ? SortMode::TextAscending : SortMode::TextDescending);
    v.SetColSort(c, mode);
    keys.emplace_back(c, mode);
  }
  // Only the records move; the empty rows after the last one stay as they are.
  Execute(app, ui, std::make_unique<SortRecordsCommand>(std::move(keys), 1, app.Doc.NEntRec));
  const int lastDrawn = ascending ? app.Doc.NEntRec : app.Doc.NEntRec + 1;
  if (app.IsKembo() && view && curRec <= lastDrawn) {
    const int r = curRec;
    view->DrawPosture(g.Text(r, 2), g.Text(r, 3), g.Text(r, 4), g.Text(r, 5));
  }
  return true;
}

}  // namespace talo
