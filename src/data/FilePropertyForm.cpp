/*
 * Fills the file-property dialog from the document and takes its edits back. FilePropertyOpen
 * copies the counts, the type index and trimmed texts; FilePropertyDecide compares the dialog's
 * trimmed texts with the document and applies any difference as one SetFilePropertiesCommand
 * through Execute. The file type index is read from the document but never written back.
 */
#include "data/FilePropertyForm.h"

#include "app/EditPath.h"
#include "data/DocCommands.h"
#include "data/TimeText.h"
#include "platform/Text.h"

namespace talo {

FilePropertyFields FilePropertyOpen(const App& app) {
  FilePropertyFields f;
  f.itemCount = std::to_string(app.Doc.NEntItem);
  f.recordCount = std::to_string(app.Doc.NEntRec);
  const std::string& type = app.Doc.FileProperty.FileType;
  // Any FileType other than these two shows as index 0.
  f.fileTypeIndex = type == "KEMBO" ? 1 : type == "SOLK" ? 2 : 0;
  f.userName = Trim(app.Doc.FileProperty.UserName);
  for (std::size_t k = 0; k < 4; ++k) f.comments[k] = Trim(app.Doc.FileProperty.FileComment[k]);
  if (f.fileTypeIndex == 1)
    f.commentLabels = {"記録間隔(hh:mm:ss)", "補　足　情　報　Ａ", "補　足　情　報　Ｂ"};
  else
    f.commentLabels = {"補　足　情　報　１", "補　足　情　報　２", "補　足　情　報　３"};
  return f;
}

bool FilePropertyDecide(App& app, Ui& ui, FilePropertyFields& f) {
  FilePropertyData next = app.Doc.FileProperty;
  bool changed = false;
  std::string user = Trim(f.userName);
  if (user != next.UserName) {
    next.UserName = user;
    changed = true;
  }
  // For KEMBO, comment 1 is normalised in place; a non-empty result is taken as a fault. Only the
  // user-name change is applied before the message, and the comments stay as they were.
  if (f.fileTypeIndex == 1) {
    std::string interval = f.comments[1];
    if (!NormalizeTimeText(interval).empty()) {
      // The user name is taken over all the same.
      if (changed) Execute(app, ui, std::make_unique<SetFilePropertiesCommand>(std::move(next)));
      ui.Message("記録間隔のデータ書式が不正です", "設定エラー", Icon::Warning);
      return false;
    }
    f.comments[1] = interval;
  }
  for (std::size_t k = 0; k < 4; ++k) {
    std::string text = Trim(f.comments[k]);
    if (text != next.FileComment[k]) {
      next.FileComment[k] = text;
      changed = true;
    }
  }
  if (changed) Execute(app, ui, std::make_unique<SetFilePropertiesCommand>(std::move(next)));
  return true;
}

}  // namespace talo
