/*
 * Shows the progress of long loops either in the status bar, as a row of "□" with the abort button
 * enabled, or in a separate progress window with a percent bar when the status bar is hidden. The
 * calls must run in order: BeginProgress, then ProgressCheckpoint after each unit of work, then
 * EndProgress; ProgressScope makes sure the end call happens. An abort arrives through
 * App::AbortRequested, which RequestAbort sets while a checkpoint processes events.
 */
#include "app/Progress.h"

#include <algorithm>
#include <cmath>

namespace talo {

namespace {

// A fraction of 0/0 (an empty loop) shows an empty bar.
float ClampFraction(float fraction) {
  if (std::isnan(fraction)) return 0.0f;
  return std::clamp(fraction, 0.0f, 1.0f);
}

// Whole percent of the bar. A single-precision fraction such as 53/100
// lies a hair below 0.53; the tolerance keeps it from showing 52.
int BarPercent(float fraction) {
  return static_cast<int>(std::floor(static_cast<double>(fraction) * 100 + 1e-3));
}

}  // namespace

std::string ProgressFillText(int panelWidthTwips, double fontPoints, float fraction) {
  fraction = ClampFraction(fraction);
  // The fraction is clamped first; a font size of zero or less gives no fill.
  if (fontPoints <= 0) return {};
  // A twip is 1/20 point, so n is the number of squares that fit in the panel: 2400 twips at 12 pt
  // gives 10, and a fraction of 0.53 fills round(5.3) = 5.
  int n = static_cast<int>(std::floor(panelWidthTwips / (20.0 * fontPoints) + 0.5));
  int k = static_cast<int>(std::floor(n * static_cast<double>(fraction) + 0.5));
  std::string s;
  for (int i = 0; i < k; ++i) s += "□";
  return s;
}

void BeginProgress(App& app, Ui& ui, std::string_view title) {
  // The flag is cleared before the first checkpoint so that an abort from an earlier run does not
  // end this one.
  app.AbortRequested = 0;
  if (ui.StatusBarShown()) ui.SetAbortButtonEnabled(true);
  else ui.ShowProgressWindow(title);
  SetProgress(app, ui, 0);
}

void SetProgress(App& app, Ui& ui, float fraction) {
  (void)app;
  fraction = ClampFraction(fraction);
  if (ui.StatusBarShown())
    ui.SetStatusPanelText(ProgressFillText(ui.StatusPanelWidthTwips(), ui.StatusBarFontPoints(), fraction));
  else
    ui.SetProgressBar(BarPercent(fraction));
}

bool ProgressCheckpoint(App& app, Ui& ui, float fraction) {
  SetProgress(app, ui, fraction);
  ui.ProcessEvents();
  return app.AbortRequested == 1;
}

void EndProgress(App& app, Ui& ui) {
  if (ui.StatusBarShown()) {
    ui.SetAbortButtonEnabled(false);
    SetProgress(app, ui, 0);
  } else {
    ui.CloseProgressWindow();
  }
}

ProgressScope::ProgressScope(App& app, Ui& ui, std::string_view title) : app_(app), ui_(ui) {
  BeginProgress(app_, ui_, title);
}

ProgressScope::~ProgressScope() { End(); }

void ProgressScope::End() {
  if (ended_) return;
  ended_ = true;
  EndProgress(app_, ui_);
}

}  // namespace talo
