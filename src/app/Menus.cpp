/*
 * Holds the rules that turn menu entries and toolbar buttons on or off and show or hide them in
 * App::Menus, then asks the Ui to mirror the result. SetMenusNoFile sets the state for when no
 * file is open. SetMenusFileOpen sets the flags that depend on the system (KEMBO, SOLK or general)
 * and then calls UpdateMenus, which applies the rules that depend on the data and wins wherever
 * both touch a flag. CommandAvailable checks an id against its own flags and those of its menu.
 */
#include "app/Menus.h"

#include "Version.h"
#include "app/MenuLayout.h"
#include "platform/Text.h"

namespace talo {
namespace {

using enum MenuId;

void Enable(MenuState& m, std::initializer_list<MenuId> ids, bool on) {
  for (MenuId id : ids) m[id].enabled = on;
}
void Show(MenuState& m, std::initializer_list<MenuId> ids, bool on) {
  for (MenuId id : ids) m[id].visible = on;
}

}  // namespace

// Assigning a fresh MenuState drops every change and leaves only the flags set by the constructor.
void InitMenuState(MenuState& m) { m = MenuState(); }

// flags_ starts with every id enabled, visible and unchecked; only these four ids differ.
MenuState::MenuState() {
  MenuState& m = *this;
  m[ToolBarDisp].checked = true;
  m[StatusBarDisp].checked = true;
  m[Tpc].enabled = false;
  m[ToolPrint].enabled = false;
}

void SetMenusNoFile(App& app, Ui& ui) {
  MenuState& m = app.Menus;
  Enable(m, {OverWriteSave, NewFileSave, CsvFileSave, FileClose, Edit, KemboTablet,
             ItemHidden, AllItemDisp, RecTop, RecLast, RecNew, Analysis, WindSet},
         false);
  Show(m, {KemboTablet, SepKembo, OTWin}, false);
  // Of the buttons only New and Open stay usable; this also disables ToolPrint and ToolAbort.
  for (const ToolButtonDef& b : MainToolbarLayout()) m[b.id].enabled = b.id == ToolNew || b.id == ToolOpen;
  Enable(m, {DispMode, NewFileOpen, OldFileOpen, CsvFileLoad, Quit, Option, HelpExec},
         true);
  ui.MenusChanged();
}

void SetMenusFileOpen(App& app, Ui& ui) {
  MenuState& m = app.Menus;
  Enable(m, {NewFileSave, CsvFileSave, FileClose, DispMode, WindSet, Edit}, true);
  // OverWriteSave is turned off here and then set again by UpdateMenus from app.Modified.
  Enable(m, {OverWriteSave, ToolPrint, ToolAbort}, false);
  if (app.IsKembo()) {
    Show(m, {SepKembo, KemboTablet}, true);
    m[Analysis].enabled = true;
    Show(m, {KemboEva, KemboACJudge}, true);
    Enable(m, {KemboEva, KemboACJudge}, true);
    Show(m, {SepSolkJ1, SepSolkJ2, SolkEvaDisp, SolkEvaFuncCalc, SolkResetEvaFunc}, false);
    // OTWin follows the tablet entry: it is visible only while KemboTablet is both checked and
    // enabled.
    m[OTWin].visible = m[KemboTablet].checked && m[KemboTablet].enabled;
    Show(m, {SepItem, InsItem, DelItem}, false);
  } else if (app.IsSolk()) {
    m[Analysis].enabled = true;
    Show(m, {KemboEva, KemboACJudge, SepSolkJ1}, false);
    Show(m, {SepSolkJ2, SolkEvaDisp, SolkEvaFuncCalc, SolkResetEvaFunc}, true);
    Enable(m, {SolkEvaDisp, SolkEvaFuncCalc, SolkResetEvaFunc}, true);
    Show(m, {SepItem, InsItem, DelItem}, true);
  } else {
    m[Analysis].enabled = false;
    Show(m, {SepItem, InsItem, DelItem}, true);
  }
  // Items are inserted and deleted only in the general system; the fixed
  // layouts of KEMBO and SOLK show the entries greyed, not doing nothing.
  Enable(m, {InsItem, DelItem}, !app.IsKembo() && !app.IsSolk());
  // Must come last, because it recomputes OverWriteSave, Analysis, KemboTablet and OTWin from the
  // data and overrides what was set above.
  UpdateMenus(app, ui);
}

void UpdateMenus(App& app, Ui& ui) {
  MenuState& m = app.Menus;
  const bool kembo = app.IsKembo();
  const bool anyRec = app.Doc.NEntRec > 0;
  // Save is usable only when there are unsaved changes.
  Enable(m, {OverWriteSave, ToolSave}, app.Modified);
  m[ToolAbort].enabled = false;
  Enable(m, {InsRec, DelRec, CopyRec, SearchTxt, ReplaceTxt, ToolDelRec, ToolCopy, ToolSearch,
             DataCheck, RecTop, RecLast, RecNew},
         anyRec);
  // Text on the system clipboard pastes as a block, also into an empty file.
  Enable(m, {PasteRec, ToolPaste}, (anyRec && app.CopyBuf.NCopyRec() > 0) || (app.FileOpened && app.ClipboardHasText));
  Enable(m, {UndoEdit, ToolUndo}, app.FileOpened && app.History.CanUndo());
  Enable(m, {RedoEdit, ToolRedo}, app.FileOpened && app.History.CanRedo());
  // Sorting needs at least two records.
  Enable(m, {USortRec, DSortRec, ToolSortUp, ToolSortDown}, app.Doc.NEntRec > 1);
  Show(m, {SepKembo, KemboTablet}, kembo);
  m[KemboTablet].enabled = kembo;
  m[OTWin].visible = kembo && m[KemboTablet].enabled && m[KemboTablet].checked;
  m[ItemHidden].enabled = true;
  m[AllItemDisp].enabled = app.Doc.NHiddenItem > 0;
  // In KEMBO and SOLK the analysis menu needs at least one record; in the general system it keeps
  // the state SetMenusFileOpen gave it.
  if (kembo || app.IsSolk()) m[Analysis].enabled = anyRec;
  ui.MenusChanged();
}

bool CommandAvailable(const App& app, MenuId id) {
  const MenuState& m = app.Menus;
  // For example, InsRec may be enabled, but with no file open Edit is disabled, so this returns
  // false. Only one level of menu is checked; toolbar buttons have no parent and pass on their own
  // flags alone.
  if (!m.Enabled(id) || !m.Visible(id)) return false;
  std::optional<MenuId> parent = ParentMenuOf(id);
  return !parent || (m.Enabled(*parent) && m.Visible(*parent));
}

std::string MainCaption(const App& app) {
  std::string caption = app.Doc.FileProperty.SystemName + " ver." + std::to_string(VersionMajor) + "." +
                        std::to_string(VersionMinor) + "." + std::to_string(VersionRevision);
  // A path made only of blanks adds nothing; otherwise the full path is appended after two spaces
  // and a dash.
  if (!TrimView(app.DataFilePath).empty()) caption += "  - " + app.DataFilePath;
  return caption;
}

}  // namespace talo
