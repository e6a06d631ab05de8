#include "app/Menus.h"

#include "Version.h"
#include "app/MenuLayout.h"
#include "platform/Text.h"

namespace talo {
namespace {

void Enable(MenuState& m, std::initializer_list<const char*> names, bool on) {
  for (const char* n : names) m[n].enabled = on;
}
void Show(MenuState& m, std::initializer_list<const char*> names, bool on) {
  for (const char* n : names) m[n].visible = on;
}

}  // namespace

void InitMenuState(MenuState& m) { m = MenuState(); }

MenuState::MenuState() {
  MenuState& m = *this;
  for (const MenuDef& menu : MainMenuLayout()) {
    m[menu.name];
    for (const MenuEntryDef& e : menu.entries) {
      if (!e.name.empty()) m[e.name];
      else if (!e.separatorName.empty()) m[e.separatorName];
    }
  }
  for (const ToolButtonDef& b : MainToolbarLayout()) m[b.key];
  m["ToolBarDisp"].checked = true;
  m["StatusBarDisp"].checked = true;
  m["Tpc"].enabled = false;
  m["印刷"].enabled = false;
}

void SetMenusNoFile(App& app, Ui& ui) {
  MenuState& m = app.Menus;
  Enable(m, {"OverWriteSave", "NewFileSave", "CsvFileSave", "FileClose", "Edit", "KemboTablet",
             "ItemHidden", "AllItemDisp", "RecTop", "RecLast", "RecNew", "Analysis", "WindSet"},
         false);
  Show(m, {"KemboTablet", "sepKembo", "OTWin"}, false);
  for (const ToolButtonDef& b : MainToolbarLayout())
    m[b.key].enabled = b.key == "新規作成" || b.key == "開く";
  Enable(m, {"DispMode", "NewFileOpen", "OldFileOpen", "CsvFileLoad", "Quit", "Option", "HelpExec"},
         true);
  ui.MenusChanged();
}

void SetMenusFileOpen(App& app, Ui& ui) {
  MenuState& m = app.Menus;
  Enable(m, {"NewFileSave", "CsvFileSave", "FileClose", "DispMode", "WindSet", "Edit"}, true);
  Enable(m, {"OverWriteSave", "印刷", "中止"}, false);
  if (app.IsKembo()) {
    Show(m, {"sepKembo", "KemboTablet"}, true);
    m["Analysis"].enabled = true;
    Show(m, {"KemboEva", "KemboACJudge"}, true);
    Enable(m, {"KemboEva", "KemboACJudge"}, true);
    Show(m, {"sepSolkJ1", "sepSolkJ2", "SolkEvaDisp", "SolkEvaFuncCalc", "SolkResetEvaFunc"}, false);
    m["OTWin"].visible = m["KemboTablet"].checked && m["KemboTablet"].enabled;
    Show(m, {"sepItem", "InsItem", "DelItem"}, false);
  } else if (app.IsSolk()) {
    m["Analysis"].enabled = true;
    Show(m, {"KemboEva", "KemboACJudge", "sepSolkJ1"}, false);
    Show(m, {"sepSolkJ2", "SolkEvaDisp", "SolkEvaFuncCalc", "SolkResetEvaFunc"}, true);
    Enable(m, {"SolkEvaDisp", "SolkEvaFuncCalc", "SolkResetEvaFunc"}, true);
    Show(m, {"sepItem", "InsItem", "DelItem"}, true);
  } else {
    m["Analysis"].enabled = false;
    Show(m, {"sepItem", "InsItem", "DelItem"}, true);
  }
  // Items are inserted and deleted only in the general system; the fixed
  // layouts of KEMBO and SOLK show the entries greyed, not doing nothing.
  Enable(m, {"InsItem", "DelItem"}, !app.IsKembo() && !app.IsSolk());
  UpdateMenus(app, ui);
}

void UpdateMenus(App& app, Ui& ui) {
  MenuState& m = app.Menus;
  const bool kembo = app.IsKembo();
  const bool anyRec = app.Doc.NEntRec > 0;
  Enable(m, {"OverWriteSave", "上書き保存"}, app.Modified);
  m["中止"].enabled = false;
  Enable(m, {"InsRec", "DelRec", "CopyRec", "SearchTxt", "ReplaceTxt", "レコード削除", "コピー", "検索",
             "DataCheck", "RecTop", "RecLast", "RecNew"},
         anyRec);
  // Text on the system clipboard pastes as a block, also into an empty file.
  Enable(m, {"PasteRec", "貼り付け"}, (anyRec && app.NCopyRec > 0) || (app.FileOpened && app.ClipboardHasText));
  Enable(m, {"UndoEdit", "元に戻す"}, app.FileOpened && app.History.CanUndo());
  Enable(m, {"RedoEdit", "やり直し"}, app.FileOpened && app.History.CanRedo());
  Enable(m, {"USortRec", "DSortRec", "ソート（小→大）", "ソート（大→小）"}, app.Doc.NEntRec > 1);
  Show(m, {"sepKembo", "KemboTablet"}, kembo);
  m["KemboTablet"].enabled = kembo;
  m["OTWin"].visible = kembo && m["KemboTablet"].enabled && m["KemboTablet"].checked;
  m["ItemHidden"].enabled = true;
  m["AllItemDisp"].enabled = app.Doc.NHiddenItem > 0;
  if (kembo || app.IsSolk()) m["Analysis"].enabled = anyRec;
  ui.MenusChanged();
}

bool CommandAvailable(const App& app, const std::string& name) {
  const MenuState& m = app.Menus;
  if (!m.Enabled(name) || !m.Visible(name)) return false;
  std::string parent = ParentMenuOf(name);
  return parent.empty() || (m.Enabled(parent) && m.Visible(parent));
}

std::string MainCaption(const App& app) {
  std::string caption = app.Doc.FileProperty.SystemName + " ver." + std::to_string(VersionMajor) + "." +
                        std::to_string(VersionMinor) + "." + std::to_string(VersionRevision);
  if (!TrimView(app.DataFilePath).empty()) caption += "  - " + app.DataFilePath;
  return caption;
}

}  // namespace talo
