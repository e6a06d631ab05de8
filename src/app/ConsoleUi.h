#pragma once
// The Ui of programs without a display (talo-cli, the benchmark tools): messages go to the error stream as "title: text",
// questions take their preselected answer, file dialogs are cancelled.
#include <cstdio>

#include "app/HeadlessUi.h"

namespace talo {

class ConsoleUi : public HeadlessUi {
 public:
  Answer Ask(std::string_view text, std::string_view title, Buttons, Answer preselected, Icon) override {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(title.size()), title.data(),
                 static_cast<int>(text.size()), text.data());
    return preselected;
  }
  void Message(std::string_view text, std::string_view title, Icon) override {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(title.size()), title.data(),
                 static_cast<int>(text.size()), text.data());
  }
  std::optional<std::string> ChooseOpenFile(const FileDialog&) override { return std::nullopt; }
  std::optional<std::string> ChooseSaveFile(const FileDialog&) override { return std::nullopt; }
};

}  // namespace talo
