/*
 * Implements the scripted Ui: each call appends one text line to log, and the Ask and file chooser
 * methods take their results from the front of queues that the test fills. An empty queue gives
 * Cancel for Ask and no file (nullopt) for the choosers. The Name overloads supply the words used
 * inside the log lines.
 */
#include "support/FakeUi.h"

namespace talo {

std::string FakeUi::Name(Icon icon) {
  switch (icon) {
    case Icon::None: return "None";
    case Icon::Information: return "Information";
    case Icon::Warning: return "Warning";
    case Icon::Critical: return "Critical";
    case Icon::Question: return "Question";
  }
  // Reached only for a value outside the listed enumerators.
  return "?";
}

std::string FakeUi::Name(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return "Ok";
    case Buttons::OkCancel: return "OkCancel";
    case Buttons::YesNo: return "YesNo";
    case Buttons::YesNoCancel: return "YesNoCancel";
  }
  return "?";
}

std::string FakeUi::Name(Answer answer) {
  switch (answer) {
    case Answer::Ok: return "Ok";
    case Answer::Cancel: return "Cancel";
    case Answer::Yes: return "Yes";
    case Answer::No: return "No";
  }
  return "?";
}

Answer FakeUi::Ask(std::string_view text, std::string_view title, Buttons buttons,
                   Answer preselected, Icon icon) {
  // Gives lines such as "Ask[YesNo,No,Question] title: text"; the line is logged before the answer
  // is taken, so unanswered questions also appear in the log.
  log.push_back("Ask[" + Name(buttons) + "," + Name(preselected) + "," + Name(icon) + "] " +
                std::string(title) + ": " + std::string(text));
  if (answers.empty()) return Answer::Cancel;
  Answer a = answers.front();
  answers.pop_front();
  return a;
}

void FakeUi::Message(std::string_view text, std::string_view title, Icon icon) {
  log.push_back("Message[" + Name(icon) + "] " + std::string(title) + ": " + std::string(text));
}

std::optional<std::string> FakeUi::ChooseOpenFile(const FileDialog& dialog) {
  dialogs.push_back(dialog);
  log.push_back("Open[" + dialog.title + "]");
  // Both an empty queue and a queued nullopt act as a cancelled dialog.
  if (openFiles.empty()) return std::nullopt;
  auto f = openFiles.front();
  openFiles.pop_front();
  return f;
}

std::optional<std::string> FakeUi::ChooseSaveFile(const FileDialog& dialog) {
  dialogs.push_back(dialog);
  log.push_back("Save[" + dialog.title + "]");
  if (saveFiles.empty()) return std::nullopt;
  auto f = saveFiles.front();
  saveFiles.pop_front();
  return f;
}

std::optional<std::string> FakeUi::ChooseSaveFileOfType(const FileDialog& dialog, int& fileType) {
  // The file type comes from its own queue and falls back to 0; the file name still comes from
  // saveFiles through ChooseSaveFile, which also logs the dialog.
  fileType = 0;
  if (!saveFileTypes.empty()) {
    fileType = saveFileTypes.front();
    saveFileTypes.pop_front();
  }
  return ChooseSaveFile(dialog);
}

void FakeUi::ProcessEvents() {
  ++processEventsCalls;
  // The hook lets a test act in the middle of a long operation, such as clicking abort.
  if (onProcessEvents) onProcessEvents();
}

std::vector<std::string> FakeUi::Messages() const {
  std::vector<std::string> out;
  for (const auto& l : log)
    if (l.rfind("Message[", 0) == 0) out.push_back(l);
  return out;
}

}  // namespace talo
