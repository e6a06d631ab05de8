#pragma once
// Life cycle of the two output windows: the result window (page document
// `Report`) and the status window (`StatusLog`). Showing sets the shown
// flag; closing by the user clears it and drops the window's contents, so
// the next command that writes there starts with a fresh window.
#include "app/App.h"
#include "app/Ui.h"

namespace talo {

// After a document is written: ResultWinShown = -1 and show the window.
void ShowResultWindow(App& app, Ui& ui);

// The user closed a window with its close box.
void ResultWindowClosed(App& app);
void StatusWindowClosed(App& app);

// Closes both windows (CloseFile, SaveFileAs, closing the data window).
void CloseOutputWindows(App& app, Ui& ui);

}  // namespace talo
