#pragma once
// A scripted Ui for tests: records every message, question and dialog as a
// line of text and answers from queues that the test fills.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/HeadlessUi.h"

namespace talo {

class FakeUi : public HeadlessUi {
 public:
  // What was shown, one entry per call, e.g.
  // "Message[Warning] TALO/KEMBO/SOLKシステムエラー: ファイル..." or
  // "Ask[YesNoCancel,No,Question] 保存確認: ...".
  std::vector<std::string> log;
  std::deque<Answer> answers;                       // for Ask; default Cancel
  std::deque<std::optional<std::string>> openFiles;  // for ChooseOpenFile
  std::deque<std::optional<std::string>> saveFiles;  // for ChooseSaveFile
  std::vector<FileDialog> dialogs;                   // every dialog shown
  std::string caption;
  bool endedProgram = false;
  int processEventsCalls = 0;
  // Called from ProcessEvents (e.g. to simulate an abort click).
  std::function<void()> onProcessEvents;

  Answer Ask(std::string_view text, std::string_view title, Buttons buttons, Answer preselected,
             Icon icon) override;
  void Message(std::string_view text, std::string_view title, Icon icon) override;
  std::optional<std::string> ChooseOpenFile(const FileDialog& dialog) override;
  std::optional<std::string> ChooseSaveFile(const FileDialog& dialog) override;
  std::deque<int> saveFileTypes;  // for ChooseSaveFileOfType (0 when empty)
  std::optional<std::string> ChooseSaveFileOfType(const FileDialog& dialog, int& fileType) override;
  void ProcessEvents() override;
  void SetMainCaption(std::string_view c) override { caption = std::string(c); }
  // The system clipboard.
  std::optional<std::string> clipboard;
  std::optional<std::string> ClipboardText() override { return clipboard; }
  void SetClipboardText(std::string_view text) override { clipboard = std::string(text); }
  void EndProgramNow() override { endedProgram = true; }
  bool abortedProgram = false;
  void AbortProgram() override { abortedProgram = true; }
  std::string statusNote;  // the last note of the status bar
  void ShowStatusNote(std::string_view text) override { statusNote = std::string(text); }

  // Messages only (without questions), for short assertions.
  std::vector<std::string> Messages() const;

  static std::string Name(Icon icon);
  static std::string Name(Buttons buttons);
  static std::string Name(Answer answer);
};

}  // namespace talo
