#include "app/Progress.h"

#include <algorithm>
#include <cmath>

namespace talo {

std::string ProgressFillText(int panelWidthTwips, double fontPoints, float fraction) {
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  int n = static_cast<int>(std::floor(panelWidthTwips / (20.0 * fontPoints) + 0.5));
  int k = static_cast<int>(std::floor(n * static_cast<double>(fraction) + 0.5));
  std::string s;
  for (int i = 0; i < k; ++i) s += "□";
  return s;
}

void BeginProgress(App& app, Ui& ui, std::string_view title) {
  app.AbortRequested = 0;
  if (ui.StatusBarShown()) ui.SetAbortButtonEnabled(true);
  else ui.ShowProgressWindow(title);
  SetProgress(app, ui, 0);
}

void SetProgress(App& app, Ui& ui, float fraction) {
  (void)app;
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  if (ui.StatusBarShown())
    ui.SetStatusPanelText(ProgressFillText(ui.StatusPanelWidthTwips(), ui.StatusBarFontPoints(), fraction));
  else
    ui.SetProgressBar(static_cast<int>(fraction * 100));
}

void EndProgress(App& app, Ui& ui) {
  if (ui.StatusBarShown()) {
    ui.SetAbortButtonEnabled(false);
    SetProgress(app, ui, 0);
  } else {
    ui.CloseProgressWindow();
  }
}

}  // namespace talo
