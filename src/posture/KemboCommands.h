#pragma once
// The posture system's analysis commands: "OWAS評価" (KemboEva) and
// "各時点のOWAS-AC再判定" (KemboACJudge).
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Ui.h"

namespace talo {

// Asks, writes the OWAS evaluation report and shows it in the result
// window; an aborted report closes the status window instead.
void KemboEva(App& app, Ui& ui);

// What a re-judgement changed: item 6 of records First .. First + size - 1,
// before and after. Revert puts the old texts back.
struct AcChange {
  int First = 1;
  std::vector<std::string> Before;
  std::vector<std::string> After;

  int Records() const { return static_cast<int>(After.size()); }
  void Revert(App& app) const;
};

// Asks, then re-judges every record (ReJudgeAc); the file counts as
// changed afterwards, also when the run was aborted.
void KemboACJudge(App& app, Ui& ui);

// Writes JudgeAc of items 2 to 5 into item 6 of records 1 to NEntRec (an
// empty judgement empties the cell), with progress; an abort keeps the
// records done so far. Returns what it changed.
AcChange ReJudgeAc(App& app, Ui& ui);

}  // namespace talo
