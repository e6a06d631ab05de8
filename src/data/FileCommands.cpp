/*
 * Carries out the file menu on the App state: each command updates DataFilePath, the data folder,
 * DataFileKind, FileOpened and Modified, speaks to the user through Ui, and marks abandonment by
 * setting Cancelled to 1. NewFile and OpenFile run CloseFile first and stop when it was cancelled.
 * Remembered snapshots the path and folder before a dialog, so an abandoned open or save-as puts
 * both back.
 */
#include "data/FileCommands.h"

#include <filesystem>
#include <fstream>

#include "app/Menus.h"
#include "app/OutputWindows.h"
#include "data/DataFile.h"
#include "editor/DataWindow.h"
#include "platform/Text.h"

namespace talo {

namespace {

bool EndsWithCrd(std::string_view path) { return EndsWithNoCase(path, ".crd"); }

// Only whether the file opens for reading; nothing is read.
bool Readable(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return in.is_open();
}

// Path and folder to put back when a command is abandoned.
struct Remembered {
  std::string path, folder;
  explicit Remembered(const App& app) : path(app.DataFilePath), folder(app.Settings.DataFolder) {}
  void Restore(App& app) const {
    app.DataFilePath = path;
    app.Settings.DataFolder = folder;
  }
};

}  // namespace

// "/a/b/c.crd" gives "/a/b", "/c.crd" gives "/" because the loop keeps a lone root slash, and a
// bare "c.crd" gives an empty folder.
std::string FolderOfChosenPath(std::string_view path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string_view::npos) return {};
  std::string folder(path.substr(0, slash + 1));
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

FileDialog DataFileDialog(const App& app, std::string title) {
  FileDialog d;
  d.title = std::move(title);
  d.filter = app.Doc.FileProperty.SystemName + "ファイル(*.crd)";
  d.initialDir = app.Settings.DataFolder;
  // The dialog starts in the data folder; its name box holds the present
  // file's name (a full path there would send the dialog to another folder).
  const auto slash = app.DataFilePath.find_last_of('/');
  d.fileName = slash == std::string::npos ? app.DataFilePath : app.DataFilePath.substr(slash + 1);
  return d;
}

void CloseFile(App& app, Ui& ui) {
  app.Cancelled = 0;
  if (app.DataFilePath.empty()) return;
  // Only a CSV import or an untitled file with changes is asked about. "No" means save first, and
  // a cancelled save stops the close; "Yes" throws the changes away.
  if ((app.DataFileKind == "csv" || IsUntitledPath(app, app.DataFilePath)) && app.Modified) {
    Answer a = ui.Ask("現在のファイルは破棄してよろしいですか", "ファイルを閉じる", Buttons::YesNoCancel, Answer::No,
                      Icon::Question);
    if (a == Answer::No) {
      SaveFileAs(app, ui);
      if (app.Cancelled == 1) return;
    } else if (a == Answer::Yes) {
      app.Modified = false;
      app.DataFilePath.clear();
    } else {
      app.Cancelled = 1;
      return;
    }
  }
  if (app.TabletShown) {
    ui.CloseTabletWindow();
    app.TabletShown = false;
  }
  // A refused window close stops here with Cancelled 1, before output windows, menus and the path
  // are touched.
  if (!ui.CloseDataWindow()) {
    app.Cancelled = 1;
    return;
  }
  CloseOutputWindows(app, ui);
  app.FileOpened = false;
  SetMenusNoFile(app, ui);
  app.DataFilePath.clear();
  ui.SetMainCaption(MainCaption(app));
}

void NewFile(App& app, Ui& ui) {
  CloseFile(app, ui);
  if (app.Cancelled == 1) return;
  app.DataFilePath = UntitledPath(app);
  ui.SetMainCaption(MainCaption(app));
  app.DataFileKind = "crd";
  app.FileOpened = true;
  app.Modified = false;
  ui.OpenDataWindow();
}

void OpenFile(App& app, Ui& ui) {
  const Remembered before(app);
  CloseFile(app, ui);
  if (app.Cancelled == 1) return;
  auto chosen = ui.ChooseOpenFile(DataFileDialog(app, "データファイルの指定"));
  if (!chosen) {
    before.Restore(app);
    app.Cancelled = 1;
    return;
  }
  app.DataFilePath = *chosen;
  app.Settings.DataFolder = FolderOfChosenPath(*chosen);
  // A name of only blanks puts back the previous path and folder.
  if (TrimView(*chosen).empty()) {
    before.Restore(app);
    return;
  }
  // An unreadable choice also puts back the previous path and folder, so the caption and data
  // window stay untouched.
  if (!Readable(app.DataFilePath)) {
    before.Restore(app);
    app.Cancelled = 1;
    ui.Message("ファイル名が正しく指定されていません", "ファイル指定エラー", Icon::Warning);
    return;
  }
  ui.SetMainCaption(MainCaption(app));
  app.DataFileKind = "crd";
  app.FileOpened = true;
  ui.OpenDataWindow();
}

void OpenNamedFile(App& app, Ui& ui, const std::string& path) {
  std::error_code ec;
  // Relative names are made absolute against the working directory; if that fails, the name is
  // used as given.
  std::string full = std::filesystem::absolute(path, ec).lexically_normal().string();
  if (ec) full = path;
  const bool csv = EndsWithNoCase(full, ".csv") || EndsWithNoCase(full, ".txt");
  if (!std::filesystem::is_regular_file(full, ec) || !Readable(full)) {
    app.Cancelled = 1;
    ui.Message("ファイル名が正しく指定されていません", "ファイル指定エラー", Icon::Warning);
    return;
  }
  // A CSV or text file sets only the CSV path and folder; DataFilePath and the caption stay as
  // they were.
  if (csv) {
    app.CsvFilePath = full;
    app.CsvFolder = FolderOfChosenPath(full);
  } else {
    app.DataFilePath = full;
    app.Settings.DataFolder = FolderOfChosenPath(full);
    ui.SetMainCaption(MainCaption(app));
  }
  app.DataFileKind = csv ? "csv" : "crd";
  app.FileOpened = true;
  ui.OpenDataWindow();
}

void SaveFile(App& app, Ui& ui) {
  // Nothing to do unless a file is open and changed; an untitled file goes through Save As to get
  // a name.
  if (!app.FileOpened || !app.Modified) return;
  if (app.DataFileKind == "csv") {
    ui.Message("CSV形式ファイルは上書き保存できません！", "上書き保存エラー", Icon::Warning);
    return;
  }
  if (IsUntitledPath(app, app.DataFilePath)) {
    SaveFileAs(app, ui);
  } else if (WriteDataFile(app, ui)) {
    app.Modified = false;
  }
  UpdateMenus(app, ui);
}

void SaveFileAs(App& app, Ui& ui) {
  if (!app.FileOpened) return;
  app.Cancelled = 0;
  const Remembered before(app);
  auto chosen = ui.ChooseSaveFile(DataFileDialog(app, "保存ファイルの指定"));
  if (!chosen) {
    before.Restore(app);
    app.Cancelled = 1;
    return;
  }
  std::string path = *chosen;
  app.Settings.DataFolder = FolderOfChosenPath(path);
  // "a.crd" (five code points, ending .crd in any case) is kept; "data" becomes "data.crd", and
  // ".crd" alone becomes ".crd.crd".
  if (CodePointCount(path) <= 4 || !EndsWithCrd(path)) path += ".crd";
  app.DataFilePath = path;
  std::error_code ec;
  // Checked after the extension is added, so the question is about the file that will actually be
  // written.
  if (std::filesystem::exists(path, ec)) {
    Answer a = ui.Ask("指定されたファイルは既に存在します。\r\n上書きしてよろしいですか", "保存", Buttons::YesNo, Answer::No,
                      Icon::Question);
    if (a != Answer::Yes) {
      app.Cancelled = 1;
      before.Restore(app);
      return;
    }
  }
  // Output windows close before the write, and stay closed even when the write fails.
  CloseOutputWindows(app, ui);
  // A failed write keeps the changes marked and the previous name.
  if (!WriteDataFile(app, ui)) {
    app.Cancelled = 1;
    before.Restore(app);
    return;
  }
  app.DataFileKind = "crd";
  app.Modified = false;
  UpdateMenus(app, ui);
  ui.SetMainCaption(MainCaption(app));
  app.FileOpened = true;
  ui.FocusDataWindow();
}

}  // namespace talo
