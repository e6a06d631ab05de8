#pragma once
// Shared by the fuzz targets: a Ui that says nothing and a private program
// folder (on a memory file system where there is one) that the readers use.
#include <string>
#include <string_view>

#include "app/App.h"
#include "app/HeadlessUi.h"

namespace talo::fuzz {

class SilentUi : public HeadlessUi {
 public:
  Answer Ask(std::string_view, std::string_view, Buttons, Answer preselected, Icon) override { return preselected; }
  void Message(std::string_view, std::string_view, Icon) override {}
  std::optional<std::string> ChooseOpenFile(const FileDialog&) override { return std::nullopt; }
  std::optional<std::string> ChooseSaveFile(const FileDialog&) override { return std::nullopt; }
};

// The program folder of this process, with a trailing "/"; made once, with
// copies of the shipped files of programdir/.
const std::string& Folder();
// Writes bytes to a file of the folder.
void WriteFile(const std::string& name, std::string_view bytes);

}  // namespace talo::fuzz
