/*
 * Saves the document shown in the result window as a text file the user chooses.
 */
#include "app/ResultCommands.h"

#include <algorithm>
#include <cctype>

namespace talo {

namespace {

bool EndsWithText(const std::string& path) {
  // Compares the last four characters without regard to case, so "a.TXT" is kept as it is and
  // "report" becomes "report.txt".
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return tail == ".txt";
}

}  // namespace

void SaveShownReportText(App& app, Ui& ui) {
  const PageDocument& doc = app.Reports.Shown();
  // An empty result window saves nothing and asks the user nothing.
  if (doc.PageCount() == 0) return;
  FileDialog dialog;
  dialog.title = "テキストファイルへの保存";
  dialog.filter = "テキストファイル (*.txt)";
  dialog.initialDir = app.Settings.DataFolder;
  auto path = ui.ChooseSaveFile(dialog);
  if (!path || path->empty()) return;
  if (!EndsWithText(*path)) *path += ".txt";
  const OutputResult result = SaveReportText(doc, *path);
  if (!result.Ok())
    ui.Message("テキストファイルに保存できません [" + *path + "]\n" + result.error, "テキスト保存エラー",
               Icon::Warning);
}

}  // namespace talo
