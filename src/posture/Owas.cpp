/*
 * Checks OWAS posture values against each body part's codes and looks up the action category in
 * the Kembo state's AcTable. Both JudgeAc overloads give "" as soon as any of the four values is
 * invalid. PostureCodeText builds the tablet's line from the same checks.
 */
#include "posture/Owas.h"

#include "platform/Text.h"

namespace talo {

int MaxPostureCode(BodyPart part) {
  switch (part) {
    case BodyPart::Back: return 4;
    case BodyPart::Arms: return 3;
    case BodyPart::Legs: return 7;
    case BodyPart::Load: return 3;
  }
  return 0;
}

std::optional<int> PostureCodeOf(BodyPart part, std::string_view value) {
  std::optional<double> v = ParseDouble(value);
  if (!v) return std::nullopt;
  // The double is compared exactly, so "2.5", and any value above the part's highest code, match
  // nothing.
  for (int code = 1; code <= MaxPostureCode(part); ++code)
    if (*v == code) return code;
  return std::nullopt;
}

std::string JudgeAc(const KemboState& kembo, std::string_view back, std::string_view arms, std::string_view legs,
                    std::string_view load) {
  auto b = PostureCodeOf(BodyPart::Back, back);
  if (!b) return {};
  auto a = PostureCodeOf(BodyPart::Arms, arms);
  if (!a) return {};
  auto l = PostureCodeOf(BodyPart::Legs, legs);
  if (!l) return {};
  auto w = PostureCodeOf(BodyPart::Load, load);
  if (!w) return {};
  // The four valid codes select one table entry through AcTableIndex.
  int ac = kembo.AcTable[static_cast<std::size_t>(AcTableIndex(*b, *a, *l, *w))];
  // A table that was never loaded holds zeros: nothing to judge with.
  if (ac < 1 || ac > 4) return {};
  return std::to_string(ac);
}

std::string JudgeAc(const KemboState& kembo, const PostureCode& code) {
  return JudgeAc(kembo, code.Back, code.Arms, code.Legs, code.Load);
}

namespace {

// The digit itself when the text is exactly one of the part's digits.
std::string DigitOrDot(BodyPart part, std::string_view text) {
  // The range runs from '1' to '0' plus the highest code, so legs accept '1' to '7'. "3.0" is
  // shown as "･" here but can still be judged below.
  if (text.size() == 1 && text[0] >= '1' && text[0] <= '0' + MaxPostureCode(part)) return std::string(text);
  return "･";
}

}  // namespace

std::string PostureCodeText(const App& app, const PostureCode& code) {
  std::string s = DigitOrDot(BodyPart::Back, code.Back) + DigitOrDot(BodyPart::Arms, code.Arms) +
                  DigitOrDot(BodyPart::Legs, code.Legs) + DigitOrDot(BodyPart::Load, code.Load);
  // The work code part appears only when item 7 has codes.
  if (app.Doc.ItemTable[7].NCode > 0) s += "-" + (code.Work.empty() ? std::string("･") : code.Work);
  std::string ac = JudgeAc(app.Kembo, code);
  // The category is appended only when JudgeAc could judge the posture.
  if (!ac.empty()) s += ": AC" + ac;
  return s;
}

}  // namespace talo
