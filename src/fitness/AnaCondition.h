#pragma once
// The evaluation command "SOLK評価" and the rules of its analysis condition
// dialog frmSolkAnaCondition: what the dialog shows when it opens, what
// "集計開始" takes over and runs, and the settings it remembers between runs.
#include <optional>
#include <string>
#include <string_view>

#include "app/App.h"
#include "app/Ui.h"

namespace talo {

// Names of the evaluation sheets in the result window.
inline constexpr const char* kIndividualSheetReport = "個人体力評価票";
inline constexpr const char* kOverallSheetReport = "全体評価票";

inline constexpr const char* kAnaConditionTitle = "SOLK解析条件設定";
inline constexpr const char* kAnaConditionErrorTitle = "設定エラー";

// What the dialog's controls hold.
struct AnaConditionFields {
  int evalMode = 0;      // opSolkAnaMode: 0 "個別評価", 1 "全体評価"
  std::string firstRec;  // txtSolkStartRec
  std::string lastRec;   // txtSolkEndRec
  std::string deptCodes; // txtSumCode
  int outputMode = 0;    // opSolkOutputMode: 0 "簡易", 1 "詳細"
};

// "SOLK評価": nothing while no data file is open; otherwise loads the
// evaluation function (its failure is shown there). True when the dialog
// is to be opened.
bool SolkEvaDisp(App& app, Ui& ui);

// Opening the dialog: brings the remembered settings into range for the
// file in hand (a record number outside 1..NEntRec becomes 1 or NEntRec,
// a mode other than 0 or 1 becomes 0), clears AbortRequested and returns
// what the controls show.
AnaConditionFields AnaConditionOpen(App& app);

// The department-code entry as the start button takes it: trimmed, "、",
// "，" and "､" become ",", half-width and full-width blanks are dropped;
// everything else is kept ("1、 3，５" -> "1,3,５").
std::string NormalizeDeptCodes(std::string_view text);

// A record-number box as the start button reads it: nullopt for an empty
// box (the remembered number stays); otherwise the number, rounded to a
// whole number, or an error text when the box holds no number.
struct RecordEntry {
  std::optional<long long> value;
  std::string error;
};
RecordEntry ReadRecordEntry(std::string_view text);

// Steps 1 to 5 of "集計開始": takes the controls over into the remembered
// settings. False, after a message, when a record box holds no number or
// the first record lies after the last; the settings are then unchanged.
bool AnaConditionTake(App& app, Ui& ui, const AnaConditionFields& fields);

// "集計開始": takes the controls over (AnaConditionTake), shows the status
// window, runs the individual or the overall evaluation into the result
// document and then shows the result window, or, after an abort, closes
// the status window. False when the entries were refused: the dialog then
// stays open; otherwise the dialog closes. With no data file open (it was
// closed while the dialog stood open) nothing runs and the dialog closes.
bool AnaConditionStart(App& app, Ui& ui, const AnaConditionFields& fields);

// "取　消": AbortRequested = 1; the dialog closes.
void AnaConditionCancel(App& app);

}  // namespace talo
