#pragma once
// The file menu: new, open, save, save as and close of the one data file,
// with the questions they ask before data is lost. `Cancelled` is 1 after
// any of them was cancelled or failed, so that callers (quitting, the CSV
// import) stop too.
#include <string>
#include <string_view>

#include "app/App.h"
#include "app/Ui.h"

namespace talo {

void NewFile(App& app, Ui& ui);
void OpenFile(App& app, Ui& ui);
void SaveFile(App& app, Ui& ui);
void SaveFileAs(App& app, Ui& ui);
void CloseFile(App& app, Ui& ui);
// Opens a file named on the command line once the program has started: a
// .csv or .txt file as the CSV import does, any other as a data file.
void OpenNamedFile(App& app, Ui& ui, const std::string& path);

// The folder a data-file dialog remembers for a chosen path: the path
// without its file name and without a trailing "/" (the root keeps it).
std::string FolderOfChosenPath(std::string_view path);

// The open and save dialogs of the data files.
FileDialog DataFileDialog(const App& app, std::string title);

}  // namespace talo
