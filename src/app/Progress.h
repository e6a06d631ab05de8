#pragma once
// Progress of a long operation, shown in the status bar ("□" fill text and
// the toolbar button "中止") or, with the status bar off, in frmProg.
#include <string>
#include <string_view>

#include "app/App.h"
#include "app/Ui.h"

namespace talo {

void BeginProgress(App& app, Ui& ui, std::string_view title);
void SetProgress(App& app, Ui& ui, float fraction);
void EndProgress(App& app, Ui& ui);
// The abort controls ("中止", "キャンセル", the progress window's close box)
// call this; it only sets the flag, the running loop tests it.
inline void RequestAbort(App& app) { app.AbortRequested = 1; }

// One check point of a long loop, after a unit of work: shows the fraction,
// lets pending window events run (an abort click arrives there) and tells
// whether the user asked to abort. The caller then ends the progress and
// leaves, keeping what it has done:
//   BeginProgress(app, ui, "データチェック");
//   for (int r = 1; r <= n; ++r) {
//     ...one record...
//     if (ProgressCheckpoint(app, ui, float(r) / n)) { EndProgress(app, ui); return; }
//   }
//   EndProgress(app, ui);
bool ProgressCheckpoint(App& app, Ui& ui, float fraction);

// BeginProgress now and EndProgress on every way out of the scope (an
// abort, an early return), unless End was called before.
class ProgressScope {
 public:
  ProgressScope(App& app, Ui& ui, std::string_view title);
  ~ProgressScope();
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;
  // ProgressCheckpoint: true when the user asked to abort.
  bool Checkpoint(float fraction) { return ProgressCheckpoint(app_, ui_, fraction); }
  void End();

 private:
  App& app_;
  Ui& ui_;
  bool ended_ = false;
};

// "□" repeated to fill `fraction` of a panel of the given width.
std::string ProgressFillText(int panelWidthTwips, double fontPoints, float fraction);

}  // namespace talo
