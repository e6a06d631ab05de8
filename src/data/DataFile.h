#pragma once
// The data file (.crd): a container with the text member "wk1.tmp" and the
// grid member "wk2.tmp".
#include "app/App.h"
#include "app/Ui.h"

namespace talo {

// Writes the data set to app.DataFilePath, keeping the previous version as
// ".bak". Returns false (after telling the user) when the write failed; the
// old file is then untouched.
bool WriteDataFile(App& app, Ui& ui);

// Reads app.DataFilePath (or the CSV file when DataFileKind is "csv") into
// the item table and grid; sets LoadOk and, on some failures, Cancelled.
void ReadDataFile(App& app, Ui& ui);

}  // namespace talo
