#pragma once
// The rules of the file-property dialog frmFileProperty: what it shows and
// what "決定" takes over.
#include <array>
#include <string>

#include "app/App.h"
#include "app/Ui.h"

namespace talo {

struct FilePropertyFields {
  std::string itemCount;    // "項目数", read-only
  std::string recordCount;  // "レコード数", read-only
  int fileTypeIndex = 0;    // 0 "一般" (NORMAL), 1 "OWAS" (KEMBO), 2 "SOLK"
  std::string userName;
  std::array<std::string, 4> comments;
  std::array<std::string, 3> commentLabels;  // labels of comments 1 to 3
};

// The dialog's contents for the open file, all texts trimmed.
FilePropertyFields FilePropertyOpen(const App& app);

// "決定": takes over what changed and sets Modified. False (after the
// message) when the KEMBO recording interval is not a time: the dialog
// stays open; comment 1 then holds the normalised interval otherwise.
bool FilePropertyDecide(App& app, Ui& ui, FilePropertyFields& fields);

}  // namespace talo
