/*
 * Runs the two posture-analysis commands. KemboEva asks for confirmation, fills a ReportView
 * through KemboReport and stores its output under the report name. It then either shows the result
 * window or, after an abort, closes the status window. KemboACJudge asks, lets ReJudgeAc rewrite
 * item 6 of every record in place while keeping the old and new texts, then records those
 * already-made edits as one undoable command. AcChange carries the texts so Revert can restore
 * them.
 */
#include "posture/KemboCommands.h"

#include "app/EditPath.h"
#include "data/DocCommands.h"

#include "app/Menus.h"
#include "app/OutputWindows.h"
#include "app/Progress.h"
#include "app/StatusLog.h"
#include "platform/ReportView.h"
#include "posture/KemboReport.h"
#include "posture/Owas.h"

namespace talo {

void KemboEva(App& app, Ui& ui) {
  if (ui.Ask("全データを集計してOWAS評価を行ってよろしいですか", "KEMBO評価", Buttons::YesNo, Answer::No,
             Icon::Question) != Answer::Yes)
    return;
  ShowStatusWindow(app, ui);
  ReportView doc;
  KemboReport(app, ui, doc);
  app.Reports.Put(kKemboReportName, doc.TakeOutput());
  ui.CloseProgressWindow();
  // KemboReport resets AbortRequested to 0 at its start, so a 1 here means this run was stopped;
  // the partial report stays stored but is not shown.
  if (app.AbortRequested == 1) {
    app.StatusWinShown = false;
    ui.CloseStatusWindow();
  } else {
    ShowResultWindow(app, ui);
  }
}

void AcChange::Revert(App& app) const {
  // Writes Before[i] back into row First + i, so only the rows actually judged before an abort are
  // restored.
  for (int i = 0; i < static_cast<int>(Before.size()); ++i)
    app.Doc.Cells.SetText(First + i, 6, Before[static_cast<std::size_t>(i)]);
}

void KemboACJudge(App& app, Ui& ui) {
  if (app.Doc.NEntRec <= 0) return;
  if (ui.Ask("各時点のACの再判定を実行してよろしいですか", "各時点のKEMBO-AC再判定", Buttons::YesNoCancel,
             Answer::No, Icon::Question) != Answer::Yes)
    return;
  AcChange change = ReJudgeAc(app, ui);
  std::vector<CellEdit> edits;
  edits.reserve(change.After.size());
  // Records() counts After, which has the same length as Before because ReJudgeAc pushes both for
  // each record; the After texts are moved out here.
  for (int i = 0; i < change.Records(); ++i)
    edits.push_back({change.First + i, 6, std::move(change.After[static_cast<std::size_t>(i)])});
  // The records judged before an abort stay judged; one undo takes all back.
  RecordApplied(app, ui, SetCellsCommand::AlreadyApplied(std::move(edits), std::move(change.Before), LimitsOf(app)));
}

AcChange ReJudgeAc(App& app, Ui& ui) {
  AcChange change;
  BeginProgress(app, ui, "AC再判定実行中！");
  CellStore& cells = app.Doc.Cells;
  const int n = app.Doc.NEntRec;
  change.Before.reserve(static_cast<std::size_t>(n));
  change.After.reserve(static_cast<std::size_t>(n));
  for (int r = 1; r <= n; ++r) {
    std::string ac = JudgeAc(app.Kembo, cells.Text(r, 2), cells.Text(r, 3), cells.Text(r, 4), cells.Text(r, 5));
    // The old text is saved before SetText overwrites it, so Before and After stay equal in length
    // even when the loop stops early.
    change.Before.emplace_back(cells.Text(r, 6));
    cells.SetText(r, 6, ac);
    change.After.push_back(std::move(ac));
    // The fraction done is r / n; record 5 of 20 reports 0.25. A true return ends the run with the
    // records so far already written.
    if (ProgressCheckpoint(app, ui, static_cast<float>(r) / static_cast<float>(n))) {
      EndProgress(app, ui);
      return change;
    }
  }
  EndProgress(app, ui);
  return change;
}

}  // namespace talo
