/*
 * Runs the SOLK evaluation dialog. SolkEvaDisp lets the dialog open only once the evaluation
 * function has loaded. AnaConditionOpen brings the remembered settings in app.Solk into range and
 * fills the controls from them. AnaConditionStart passes the edited controls through
 * AnaConditionTake, then runs the overall or the individual evaluation into a ReportView. The
 * remembered settings change only when both record boxes parse and the first record does not lie
 * after the last. AbortRequested is shared: Open and Cancel write it, and Start reads it after the
 * run to choose between closing the status window and showing the results.
 */
#include "fitness/AnaCondition.h"

#include <cmath>

#include "app/OutputWindows.h"
#include "app/StatusLog.h"
#include "fitness/EvalFunction.h"
#include "fitness/IndividualSheet.h"
#include "fitness/OverallSheet.h"
#include "fitness/ScoreRecord.h"
#include "platform/Halfwidth.h"
#include "platform/ReportView.h"
#include "platform/Text.h"

namespace talo {

bool SolkEvaDisp(App& app, Ui& ui) {
  if (!app.FileOpened) return false;
  // LoadEvalFunction returns an empty text on success, so true means the function is in
  // app.Solk.Eval.
  return LoadEvalFunction(app, ui).empty();
}

AnaConditionFields AnaConditionOpen(App& app) {
  SolkState& s = app.Solk;
  if (s.EvalMode != 0 && s.EvalMode != 1) s.EvalMode = 0;
  // Clamps against the file in hand, e.g. with NEntRec 50 a FirstRec of 0 becomes 1 and a LastRec
  // of 80 becomes 50.
  if (s.FirstRec <= 0 || s.FirstRec > app.Doc.NEntRec) s.FirstRec = 1;
  if (s.LastRec <= 0 || s.LastRec > app.Doc.NEntRec) s.LastRec = app.Doc.NEntRec;
  if (s.OutputMode != 0 && s.OutputMode != 1) s.OutputMode = 0;
  app.AbortRequested = 0;
  AnaConditionFields f;
  f.evalMode = s.EvalMode;
  f.firstRec = std::to_string(s.FirstRec);
  f.lastRec = std::to_string(s.LastRec);
  f.deptCodes = s.DeptCodes;
  f.outputMode = s.OutputMode;
  return f;
}

std::string NormalizeDeptCodes(std::string_view text) {
  const std::string trimmed = Trim(text);
  std::string out;
  std::size_t i = 0;
  while (i < trimmed.size()) {
    const std::string_view rest = std::string_view(trimmed).substr(i);
    std::size_t n = 1;
    const auto lead = static_cast<unsigned char>(trimmed[i]);
    // The lead byte gives the UTF-8 sequence length; bytes below 0xC0 (ASCII or a stray
    // continuation byte) advance by one.
    if (lead >= 0xF0) n = 4;
    else if (lead >= 0xE0) n = 3;
    else if (lead >= 0xC0) n = 2;
    const std::string_view ch = rest.substr(0, n);
    if (ch == "、" || ch == "，" || ch == "､") out += ',';
    else if (ch != " " && ch != "　") out += ch;
    // Advances by the clipped length, not n, so a sequence cut short at the end of the text still
    // ends the loop.
    i += ch.size();
  }
  return out;
}

RecordEntry ReadRecordEntry(std::string_view text) {
  // Full-width digits are taken as the digits they stand for.
  const std::string folded = Trim(ToHalfwidthUpper(Trim(text)));
  if (folded.empty()) return {};
  auto v = ParseDouble(folded);
  if (!v || !std::isfinite(*v)) return {std::nullopt, "レコード番号が数値ではありません [" + Trim(text) + "]"};
  // A whole number, halves to the even one; far out of range stays out.
  const double clamped = std::fmax(-1e12, std::fmin(1e12, RoundHalfEven(*v)));
  return {static_cast<long long>(clamped), ""};
}

bool AnaConditionTake(App& app, Ui& ui, const AnaConditionFields& fields) {
  app.AbortRequested = 0;
  const RecordEntry first = ReadRecordEntry(fields.firstRec);
  const RecordEntry last = ReadRecordEntry(fields.lastRec);
  // The first box is checked before the last, so only one message is shown.
  for (const RecordEntry* e : {&first, &last})
    if (!e->error.empty()) {
      ui.Message(e->error, kAnaConditionErrorTitle, Icon::Warning);
      return false;
    }
  SolkState& s = app.Solk;
  long firstRec = s.FirstRec, lastRec = s.LastRec;
  if (first.value) firstRec = static_cast<long>(*first.value);
  // Out-of-range entries are replaced silently rather than refused, e.g. with NEntRec 50 an entry
  // of 0 becomes 1 and a last entry of 60 becomes 50; an empty box keeps the remembered number,
  // which is clamped again here.
  if (firstRec <= 0 || firstRec > app.Doc.NEntRec) firstRec = 1;
  if (last.value) lastRec = static_cast<long>(*last.value);
  if (lastRec <= 0 || lastRec > app.Doc.NEntRec) lastRec = app.Doc.NEntRec;
  // Only an inverted range is refused, e.g. first 30 and last 10; nothing is stored in that case.
  if (firstRec > lastRec) {
    ui.Message("開始レコード（" + std::to_string(firstRec) + "）が終了レコード（" + std::to_string(lastRec) +
                   "）より後ろにあります",
               kAnaConditionErrorTitle, Icon::Warning);
    return false;
  }
  // Any non-zero mode from the controls is stored as 1.
  s.EvalMode = fields.evalMode == 0 ? 0 : 1;
  s.FirstRec = firstRec;
  s.LastRec = lastRec;
  s.OutputMode = fields.outputMode == 0 ? 0 : 1;
  s.DeptCodes = NormalizeDeptCodes(fields.deptCodes);
  return true;
}

bool AnaConditionStart(App& app, Ui& ui, const AnaConditionFields& fields) {
  if (!app.FileOpened) return true;  // the file was closed meanwhile: nothing to evaluate
  if (!AnaConditionTake(app, ui, fields)) return false;
  const SolkState& s = app.Solk;
  ShowStatusWindow(app, ui);
  // The narrowing to int is within 1..NEntRec after AnaConditionTake.
  const int first = static_cast<int>(s.FirstRec), last = static_cast<int>(s.LastRec);
  const bool detailed = s.OutputMode == 1;
  ReportView doc;
  if (s.EvalMode == 1) RunOverallEvaluation(app, ui, doc, first, last, s.DeptCodes, detailed);
  else WriteIndividualSheets(app, ui, doc, first, last, detailed);
  // An evaluation that stopped before it started its document leaves the
  // documents of the result window as they were.
  if (doc.PageCount() > 0)
    app.Reports.Put(s.EvalMode == 1 ? kOverallSheetReport : kIndividualSheetReport, doc.TakeOutput());
  // After an abort the result window is not shown, even when part of a document was stored above.
  if (app.AbortRequested == 1) {
    app.StatusWinShown = false;
    ui.CloseStatusWindow();
  } else {
    ShowResultWindow(app, ui);
  }
  return true;
}

void AnaConditionCancel(App& app) { app.AbortRequested = 1; }

}  // namespace talo
