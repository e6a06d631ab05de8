#include "editor/Sort.h"

#include <algorithm>

#include "app/Menus.h"
#include "data/ItemTable.h"
#include "platform/Text.h"

namespace talo {

std::string SortKeyName(const App& app) {
  const CellStore& g = app.Doc.Cells;
  std::string name = "[" + Trim(g.Text(0, g.Col())) + "]";
  if (g.ColSel() != g.Col()) name += "など";
  return name;
}

bool SortRecords(App& app, Ui& ui, SortDirection direction, DataWindowView* view) {
  if (!app.FileOpened || app.Doc.NEntRec <= 1) return false;
  CellStore& g = app.Doc.Cells;
  app.CurRec = g.Row();
  app.CurItem = g.Col();
  const std::string key = SortKeyName(app);
  // Every record takes part, whatever rows are selected.
  g.SetSelection(g.Row(), g.ColSel());

  const bool ascending = direction == SortDirection::Ascending;
  const Answer a = ascending ? ui.Ask(key + "をキーに小→大にソートしてよろしいですか", "ソート", Buttons::YesNoCancel,
                                      Answer::No, Icon::Question)
                             : ui.Ask(key + "をキーに大→小にソートしてよろしいですか", "", Buttons::YesNoCancel,
                                      Answer::No, Icon::Question);
  if (a != Answer::Yes) return false;

  // Key columns from left to right; continuous and fixed-code items compare
  // as numbers, everything else (dates and times in canonical form too) as
  // text.
  const int from = std::max(1, std::min(g.Col(), g.ColSel()));
  const int to = std::min({std::max(g.Col(), g.ColSel()), g.Cols() - 1, kItemStorage - 1});
  std::vector<int> keys;
  for (int c = from; c <= to; ++c) {
    const int type = app.Doc.ItemTable[static_cast<std::size_t>(c)].Type;
    const bool numeric = type == ItemType::Continuous || type == ItemType::SaFixed;
    g.SetColSort(c, numeric ? (ascending ? SortMode::NumericAscending : SortMode::NumericDescending)
                            : (ascending ? SortMode::TextAscending : SortMode::TextDescending));
    keys.push_back(c);
  }
  // Only the records move; the empty rows after the last one stay as they are.
  g.SortRows(keys, 1, app.Doc.NEntRec);
  for (int r = 1; r <= app.Doc.NEntRec; ++r) g.SetText(r, 0, std::to_string(r));

  app.Modified = true;
  UpdateMenus(app, ui);
  const int lastDrawn = ascending ? app.Doc.NEntRec : app.Doc.NEntRec + 1;
  if (app.IsKembo() && view && app.CurRec <= lastDrawn) {
    const int r = app.CurRec;
    view->DrawPosture(g.Text(r, 2), g.Text(r, 3), g.Text(r, 4), g.Text(r, 5));
  }
  return true;
}

}  // namespace talo
