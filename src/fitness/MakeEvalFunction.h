#pragma once
// A new evaluation function fitted to the persons of the open data file:
// raw effects as differences of mean scores against each factor's reference
// category, calibrated per score kind by the health model and the fitness
// model (two multiple regressions), written to "SolkPara.csv". The whole
// computation is logged into the status window.
#include <functional>
#include <string>

#include "app/App.h"
#include "app/Ui.h"
#include "fitness/ScoreRecord.h"

namespace talo {

// The file a new function replaces, with its temporary and backup names.
struct EvalFunctionTarget {
  std::string path;
  std::string tmpPath;
  std::string bakPath;
};

// "SolkPara.csv" of the program folder, with "SolkPara.tmp" and "SolkPara.bak".
EvalFunctionTarget ProgramEvalFunctionTarget(const App& app);
// Any other file: "x.csv" -> "x.tmp" and "x.bak"; a name without a
// three-letter extension of its own (or ending in .tmp or .bak) gets
// ".tmp" and ".bak" appended instead.
EvalFunctionTarget EvalFunctionTargetAt(const std::string& path);

enum class EvalFitResult {
  Written,  // the new function is in app.Solk.Eval and in the file
  Failed,   // a regression could not be computed or the file not written
  Aborted,  // the user aborted
};

// Fits the function to records 1..NEntRec of app.Doc.Cells with app.Solk's
// comment list, logging into app.StatusLog. Progress goes through
// ProgressCheckpoint (the caller begins and ends the display). Unless the
// result is Written, the file is untouched and app.Solk.Eval is as before.
EvalFitResult MakeEvalFunction(App& app, Ui& ui, const EvalFunctionTarget& target);

// The same with the persons from `scorer` (record number -> its scores and
// answer categories) instead of ScoreRecord; the effect sums are summed
// under the effects of each step.
using PersonScorer = std::function<PersonResult(int record)>;
EvalFitResult MakeEvalFunction(App& app, Ui& ui, const EvalFunctionTarget& target, const PersonScorer& scorer);

// Menu command "SOLK新評価関数計算": after a Yes, shows the status window,
// runs MakeEvalFunction into the program folder's "SolkPara.csv" under the
// progress display, and closes the status window after an abort.
void SolkEvaFuncCalc(App& app, Ui& ui);

}  // namespace talo
