/*
 * Builds the SOLK evaluation sheets without the dialog. It first checks that a SOLK data file with
 * its comment list is open, then starts from the fields a freshly opened dialog would show and
 * overrides them from the options. It then loads the evaluation function and hands the fields to
 * AnaConditionTake through a wrapper Ui that turns message boxes into the returned error text.
 * Once the fields are taken, the record range, departments and output mode come from the settings
 * stored in app.Solk, not from the raw options.
 */
#include "fitness/SheetRequest.h"

#include "app/HeadlessUi.h"
#include "fitness/AnaCondition.h"
#include "fitness/EvalFunction.h"
#include "fitness/IndividualSheet.h"
#include "fitness/OverallSheet.h"

namespace talo {
namespace {

// Keeps the messages of the start button as the error text.
class CollectingUi : public HeadlessUi {
 public:
  // Questions and file dialogs pass through to the wrapped Ui; only plain messages are kept.
  explicit CollectingUi(Ui& inner) : inner_(inner) {}
  std::string messages;
  Answer Ask(std::string_view text, std::string_view title, Buttons b, Answer pre, Icon icon) override {
    return inner_.Ask(text, title, b, pre, icon);
  }
  void Message(std::string_view text, std::string_view title, Icon) override {
    // Each message is appended as "title: text" with no separator; the icon is dropped.
    messages += std::string(title) + ": " + std::string(text);
  }
  std::optional<std::string> ChooseOpenFile(const FileDialog& d) override { return inner_.ChooseOpenFile(d); }
  std::optional<std::string> ChooseSaveFile(const FileDialog& d) override { return inner_.ChooseSaveFile(d); }
  std::optional<std::string> ChooseSaveFileOfType(const FileDialog& d, int& type) override {
    return inner_.ChooseSaveFileOfType(d, type);
  }

 private:
  Ui& inner_;
};

}  // namespace

std::string BuildSolkSheets(App& app, Ui& ui, bool overall, const std::vector<std::string>& options,
                            ReportView& doc) {
  if (!app.IsSolk() || !app.Solk.CommentListLoaded) return "SOLKのデータファイルではありません";
  if (!app.FileOpened) return "データファイルが開かれていません";
  AnaConditionFields fields = AnaConditionOpen(app);
  fields.evalMode = overall ? 1 : 0;
  for (std::size_t i = 0; i < options.size(); ++i) {
    const std::string& o = options[i];
    // An option that needs a value matches only when another entry follows it, so a trailing
    // "--first" falls through to the unknown-argument error.
    const bool hasValue = i + 1 < options.size();
    // The pre-increment consumes the value, so the loop resumes after it.
    if (o == "--first" && hasValue) fields.firstRec = options[++i];
    else if (o == "--last" && hasValue) fields.lastRec = options[++i];
    else if (o == "--depts" && hasValue && overall) fields.deptCodes = options[++i];
    else if (o == "--detailed") fields.outputMode = 1;
    else if (o == "--simple") fields.outputMode = 0;
    else return "不明な引数: " + o;
  }
  // The evaluation function is loaded before the fields are checked, so a failure here ends the
  // request before any field is taken.
  if (std::string e = LoadEvalFunction(app, ui); !e.empty()) return e;
  CollectingUi collecting(ui);
  if (!AnaConditionTake(app, collecting, fields)) return collecting.messages;
  const SolkState& s = app.Solk;
  // The range is read back from the state AnaConditionTake wrote, narrowed from long to int.
  const int first = static_cast<int>(s.FirstRec), last = static_cast<int>(s.LastRec);
  const bool detailed = s.OutputMode == 1;
  if (overall) RunOverallEvaluation(app, ui, doc, first, last, s.DeptCodes, detailed);
  else WriteIndividualSheets(app, ui, doc, first, last, detailed);
  return {};
}

}  // namespace talo
