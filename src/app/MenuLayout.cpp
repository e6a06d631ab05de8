#include "app/MenuLayout.h"

namespace talo {
namespace {

MenuEntryDef E(std::string name, std::string caption, std::string shortcut = {}) {
  return MenuEntryDef{std::move(name), std::move(caption), std::move(shortcut), false, {}};
}
MenuEntryDef Sep(std::string name = {}) { return MenuEntryDef{{}, {}, {}, true, std::move(name)}; }

std::vector<MenuDef> BuildMenus() {
  return {
      {"Main",
       "ﾌｧｲﾙ(&F)",
       {E("NewFileOpen", "新規作成(&N)", "Ctrl+N"), E("OldFileOpen", "開く(&O)", "Ctrl+O"),
        E("OverWriteSave", "上書き保存(&S)", "Ctrl+S"), E("NewFileSave", "名前を付けて保存(&A)", "Ctrl+A"),
        Sep(), E("CsvFileLoad", "CSV形式ファイルの読込"), E("CsvFileSave", "CSV形式ファイルへの保存"),
        Sep(), E("FileClose", "閉じる(&Q)", "Ctrl+Q"), E("Quit", "終了(&X)", "Ctrl+X")}},
      {"Edit",
       "編集(&E)",
       {E("UndoEdit", "元に戻す(&U)", "Ctrl+Z"), E("RedoEdit", "やり直し(&R)", "Ctrl+Y"), Sep(),
        E("FileProperty", "ファイルプロパティ"), E("ItemProperty", "項目プロパティ"), Sep("sepItem"),
        E("InsItem", "項目挿入"), E("DelItem", "項目削除"), Sep(), E("InsRec", "レコード挿入(&I)"),
        E("DelRec", "レコード削除(&D)"), Sep(), E("CopyRec", "コピー(&C)", "Ctrl+C"),
        E("PasteRec", "貼り付け(&V)", "Ctrl+V"), Sep(), E("SearchTxt", "検索(&S)"),
        E("ReplaceTxt", "置換(&R)"), Sep(), E("USortRec", "ソート(小→大)"),
        E("DSortRec", "ソート(大→小)"), Sep(), E("DataCheck", "データチェック")}},
      {"DispMode",
       "表示(&V)",
       {E("ToolBarDisp", "ツールバー"), E("StatusBarDisp", "ステータスバー"), Sep("sepKembo"),
        E("KemboTablet", "KEMBO入力タブレット"), Sep(), E("ItemHidden", "項目非表示"),
        E("AllItemDisp", "全項目表示"), Sep(), E("RecTop", "先頭レコード(&T)", "Ctrl+T"),
        E("RecLast", "最終レコード(&B)", "Ctrl+B"), E("RecNew", "新規レコード")}},
      {"Analysis",
       "解析(&J)",
       {E("KemboEva", "OWAS評価"), E("KemboACJudge", "各時点のOWAS-AC再判定"), Sep("sepSolkJ1"),
        E("SolkEvaDisp", "SOLK評価"), Sep("sepSolkJ2"), E("SolkEvaFuncCalc", "SOLK新評価関数計算"),
        E("SolkResetEvaFunc", "SOLK評価関数リセット")}},
      {"WindSet",
       "ｳｨﾝﾄﾞｳ(&W)",
       {E("DEWin", "データウィンドウ"), E("ResultWin", "解析結果ウインドウ"),
        E("StatusWin", "ステータスウィンドウ"), E("OTWin", "OWAS入力タブレット")}},
      {"Option", "オプション(&O)", {}},
      {"HelpExec",
       "ﾍﾙﾌﾟ(&H)",
       {E("Tpc", "トピックス"), E("Exp", "概要説明"), E("AbSoft", "本ソフトについて(&A)")}},
  };
}

}  // namespace

const std::vector<MenuDef>& MainMenuLayout() {
  static const std::vector<MenuDef> menus = BuildMenus();
  return menus;
}

const std::vector<ToolButtonDef>& MainToolbarLayout() {
  static const std::vector<ToolButtonDef> buttons = {
      {"新規作成", "new", false},      {"開く", "open", false},
      {"上書き保存", "save", true},    {"印刷", "print", true},
      {"レコード削除", "delrec", false}, {"コピー", "copy", false},
      {"貼り付け", "paste", true},     {"元に戻す", "undo", false},
      {"やり直し", "redo", true},      {"検索", "search", false},
      {"ソート（小→大）", "sortup", false}, {"ソート（大→小）", "sortdown", true},
      {"中止", "abort", false},
  };
  return buttons;
}

std::string ParentMenuOf(const std::string& entryName) {
  for (const MenuDef& m : MainMenuLayout())
    for (const MenuEntryDef& e : m.entries)
      if (e.name == entryName || (e.separator && e.separatorName == entryName)) return m.name;
  return {};
}

}  // namespace talo
