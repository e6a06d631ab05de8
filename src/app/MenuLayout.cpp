/*
 * Describes the main window's menu bar and toolbar as static tables, and derives from them two
 * lookup tables indexed by MenuId: each id's name and the menu that holds it. MainMenuLayout and
 * MainToolbarLayout build their vectors once, on the first call, and hand out references that stay
 * valid for the whole run. Tables() is built lazily from both layouts on the first ParentMenuOf or
 * MenuIdName call, so an id gets a name or parent only if one of the layouts lists it.
 */
#include "app/MenuLayout.h"

#include <array>

namespace talo {
namespace {

using enum MenuId;

// Builds an ordinary entry; the shortcut defaults to empty, which means the entry has no key.
MenuEntryDef E(MenuId id, std::string name, std::string caption, std::string shortcut = {}) {
  return MenuEntryDef{id, std::move(name), std::move(caption), std::move(shortcut), false};
}
// A plain separator has no id of its own and an empty name, so Tables() skips it and no rule can
// address it by id.
MenuEntryDef Sep() { return MenuEntryDef{MenuId{}, {}, {}, {}, true}; }
// A named separator keeps its id, so the menu rules can hide it together with the entries it
// separates (SepKembo, SepSolkJ1 and so on).
MenuEntryDef Sep(MenuId id, std::string name) { return MenuEntryDef{id, std::move(name), {}, {}, true}; }

// Top-level menus in bar order, with "(&X)" in each caption marking the access key; Option has no
// entries, which makes it a top-level entry without a submenu.
std::vector<MenuDef> BuildMenus() {
  return {
      {Main,
       "Main",
       "ﾌｧｲﾙ(&F)",
       {E(NewFileOpen, "NewFileOpen", "新規作成(&N)", "Ctrl+N"), E(OldFileOpen, "OldFileOpen", "開く(&O)", "Ctrl+O"),
        E(OverWriteSave, "OverWriteSave", "上書き保存(&S)", "Ctrl+S"),
        E(NewFileSave, "NewFileSave", "名前を付けて保存(&A)", "Ctrl+A"), Sep(),
        E(CsvFileLoad, "CsvFileLoad", "CSV形式ファイルの読込"), E(CsvFileSave, "CsvFileSave", "CSV形式ファイルへの保存"),
        Sep(), E(FileClose, "FileClose", "閉じる(&Q)", "Ctrl+Q"), E(Quit, "Quit", "終了(&X)", "Ctrl+X")}},
      {Edit,
       "Edit",
       "編集(&E)",
       {E(UndoEdit, "UndoEdit", "元に戻す(&U)", "Ctrl+Z"), E(RedoEdit, "RedoEdit", "やり直し(&R)", "Ctrl+Y"), Sep(),
        E(FileProperty, "FileProperty", "ファイルプロパティ"), E(ItemProperty, "ItemProperty", "項目プロパティ"),
        Sep(SepItem, "sepItem"), E(InsItem, "InsItem", "項目挿入"), E(DelItem, "DelItem", "項目削除"), Sep(),
        E(InsRec, "InsRec", "レコード挿入(&I)"), E(DelRec, "DelRec", "レコード削除(&D)"), Sep(),
        E(CopyRec, "CopyRec", "コピー(&C)", "Ctrl+C"), E(PasteRec, "PasteRec", "貼り付け(&V)", "Ctrl+V"), Sep(),
        E(SearchTxt, "SearchTxt", "検索(&S)"), E(ReplaceTxt, "ReplaceTxt", "置換(&R)"), Sep(),
        E(USortRec, "USortRec", "ソート(小→大)"), E(DSortRec, "DSortRec", "ソート(大→小)"), Sep(),
        E(DataCheck, "DataCheck", "データチェック")}},
      {DispMode,
       "DispMode",
       "表示(&V)",
       {E(ToolBarDisp, "ToolBarDisp", "ツールバー"), E(StatusBarDisp, "StatusBarDisp", "ステータスバー"),
        Sep(SepKembo, "sepKembo"), E(KemboTablet, "KemboTablet", "KEMBO入力タブレット"), Sep(),
        E(ItemHidden, "ItemHidden", "項目非表示"), E(AllItemDisp, "AllItemDisp", "全項目表示"), Sep(),
        E(RecTop, "RecTop", "先頭レコード(&T)", "Ctrl+T"), E(RecLast, "RecLast", "最終レコード(&B)", "Ctrl+B"),
        E(RecNew, "RecNew", "新規レコード")}},
      {Analysis,
       "Analysis",
       "解析(&J)",
       {E(KemboEva, "KemboEva", "OWAS評価"), E(KemboACJudge, "KemboACJudge", "各時点のOWAS-AC再判定"),
        Sep(SepSolkJ1, "sepSolkJ1"), E(SolkEvaDisp, "SolkEvaDisp", "SOLK評価"), Sep(SepSolkJ2, "sepSolkJ2"),
        E(SolkEvaFuncCalc, "SolkEvaFuncCalc", "SOLK新評価関数計算"),
        E(SolkResetEvaFunc, "SolkResetEvaFunc", "SOLK評価関数リセット")}},
      {WindSet,
       "WindSet",
       "ｳｨﾝﾄﾞｳ(&W)",
       {E(DEWin, "DEWin", "データウィンドウ"), E(ResultWin, "ResultWin", "解析結果ウインドウ"),
        E(StatusWin, "StatusWin", "ステータスウィンドウ"), E(OTWin, "OTWin", "OWAS入力タブレット")}},
      {Option, "Option", "オプション(&O)", {}},
      {HelpExec,
       "HelpExec",
       "ﾍﾙﾌﾟ(&H)",
       {E(Tpc, "Tpc", "トピックス"), E(Exp, "Exp", "概要説明"), E(AbSoft, "AbSoft", "本ソフトについて(&A)")}},
  };
}

// Per-id lookup arrays; an id that appears in neither layout keeps an empty name and no parent.
struct IdTables {
  std::array<std::string, kMenuIdCount> names;
  std::array<std::optional<MenuId>, kMenuIdCount> parents;
};

const IdTables& Tables() {
  // The static local is initialised once, on first use, from the finished layouts.
  static const IdTables tables = [] {
    IdTables t;
    auto at = [](MenuId id) { return static_cast<std::size_t>(id); };
    for (const MenuDef& m : MainMenuLayout()) {
      t.names[at(m.id)] = m.name;
      for (const MenuEntryDef& e : m.entries) {
        if (e.name.empty()) continue;  // a plain separator
        t.names[at(e.id)] = e.name;
        // Only menu entries and named separators get a parent; menus and toolbar buttons keep
        // std::nullopt, which CommandAvailable reads as having no enclosing menu to check.
        t.parents[at(e.id)] = m.id;
      }
    }
    // Buttons are named by their key, which is also their tool tip, so ToolSave gets "上書き保存".
    for (const ToolButtonDef& b : MainToolbarLayout()) t.names[at(b.id)] = b.key;
    return t;
  }();
  return tables;
}

}  // namespace

const std::vector<MenuDef>& MainMenuLayout() {
  static const std::vector<MenuDef> menus = BuildMenus();
  return menus;
}

const std::vector<ToolButtonDef>& MainToolbarLayout() {
  // separatorAfter splits the bar after Save, Print, Paste, Redo and SortDown; Print and Abort run
  // no menu entry's command, so their entry is std::nullopt.
  static const std::vector<ToolButtonDef> buttons = {
      {ToolNew, "新規作成", "new", false, NewFileOpen},
      {ToolOpen, "開く", "open", false, OldFileOpen},
      {ToolSave, "上書き保存", "save", true, OverWriteSave},
      {ToolPrint, "印刷", "print", true, std::nullopt},
      {ToolDelRec, "レコード削除", "delrec", false, DelRec},
      {ToolCopy, "コピー", "copy", false, CopyRec},
      {ToolPaste, "貼り付け", "paste", true, PasteRec},
      {ToolUndo, "元に戻す", "undo", false, UndoEdit},
      {ToolRedo, "やり直し", "redo", true, RedoEdit},
      {ToolSearch, "検索", "search", false, SearchTxt},
      {ToolSortUp, "ソート（小→大）", "sortup", false, USortRec},
      {ToolSortDown, "ソート（大→小）", "sortdown", true, DSortRec},
      {ToolAbort, "中止", "abort", false, std::nullopt},
  };
  return buttons;
}

// Indexes by the enum's value, so the id must be below kMenuIdCount.
std::optional<MenuId> ParentMenuOf(MenuId id) { return Tables().parents[static_cast<std::size_t>(id)]; }

// Returns a reference into the static table, so it stays valid for the whole run; the name is
// empty for an id that no layout names.
const std::string& MenuIdName(MenuId id) { return Tables().names[static_cast<std::size_t>(id)]; }

}  // namespace talo
