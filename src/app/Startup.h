#pragma once
// What the main window does when it loads and when it is closed.
#include <functional>
#include <string>

#include "app/App.h"
#include "app/ProgramArgs.h"
#include "app/Ui.h"

namespace talo {

// The load event: clears the shell's flags, reads the settings, loads the
// file-property file and sets the system's icon. Returns false when no
// system could be loaded (SystemName empty): the window then closes itself
// through its 10 ms abort timer.
bool StartUp(App& app, Ui& ui);
// The same for a program started with a system or a file to open: when the
// system of the data file (else the system asked for) differs from the
// template's, the program folder's template of that system is loaded instead
// (and, as any template in use, remembered at shutdown).
bool StartUp(App& app, Ui& ui, const ProgramArgs& args);

// Closing the main window: closes the data file (closeDataFile returns
// false when the user cancelled), then writes the settings file. Returns
// false when the window must stay open.
bool ShutDown(App& app, Ui& ui, const std::function<bool()>& closeDataFile);

}  // namespace talo
