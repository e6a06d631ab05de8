#pragma once
// Every menu, menu entry, named separator and toolbar button of the main
// window. Windows attach their commands and the menu rules switch entries
// by these ids; the names ("OverWriteSave") are only the object names of
// the Qt actions.
#include <cstddef>
#include <cstdint>

namespace talo {

enum class MenuId : std::uint8_t {
  // The menus of the menu bar ("Option" is an entry without submenu).
  Main, Edit, DispMode, Analysis, WindSet, Option, HelpExec,
  // ﾌｧｲﾙ(&F)
  NewFileOpen, OldFileOpen, OverWriteSave, NewFileSave, CsvFileLoad, CsvFileSave, FileClose, Quit,
  // 編集(&E)
  UndoEdit, RedoEdit, FileProperty, ItemProperty, SepItem, InsItem, DelItem, InsRec, DelRec, CopyRec, PasteRec,
  SearchTxt, ReplaceTxt, USortRec, DSortRec, DataCheck,
  // 表示(&V)
  ToolBarDisp, StatusBarDisp, SepKembo, KemboTablet, ItemHidden, AllItemDisp, RecTop, RecLast, RecNew,
  // 解析(&J)
  KemboEva, KemboACJudge, SepSolkJ1, SolkEvaDisp, SepSolkJ2, SolkEvaFuncCalc, SolkResetEvaFunc,
  // ｳｨﾝﾄﾞｳ(&W)
  DEWin, ResultWin, StatusWin, OTWin,
  // ﾍﾙﾌﾟ(&H)
  Tpc, Exp, AbSoft,
  // The toolbar buttons, by their keys: 新規作成, 開く, 上書き保存, 印刷,
  // レコード削除, コピー, 貼り付け, 元に戻す, やり直し, 検索, ソート（小→大）,
  // ソート（大→小）, 中止.
  ToolNew, ToolOpen, ToolSave, ToolPrint, ToolDelRec, ToolCopy, ToolPaste, ToolUndo, ToolRedo, ToolSearch,
  ToolSortUp, ToolSortDown, ToolAbort,
};

inline constexpr std::size_t kMenuIdCount = static_cast<std::size_t>(MenuId::ToolAbort) + 1;

}  // namespace talo
