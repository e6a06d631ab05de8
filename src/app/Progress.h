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
// The abort controls call this.
inline void RequestAbort(App& app) { app.AbortRequested = 1; }

// "□" repeated to fill `fraction` of a panel of the given width.
std::string ProgressFillText(int panelWidthTwips, double fontPoints, float fraction);

}  // namespace talo
