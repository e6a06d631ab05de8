#pragma once
// OWAS posture codes and their action category.
#include <optional>
#include <string>
#include <string_view>

#include "app/App.h"

namespace talo {

enum class BodyPart { Back, Arms, Legs, Load };

// Highest code of a body part: back 4, arms 3, legs 7, load 3.
int MaxPostureCode(BodyPart part);

// The code a value stands for, or nullopt when it is valid for no code of
// the body part. A text that reads as a number counts by its value (" 3"
// and "3.0" are code 3); any other text, the empty text and missing-value
// texts included, is not a code.
std::optional<int> PostureCodeOf(BodyPart part, std::string_view value);

// One observation as handed between the posture parts: the four body-part
// values (record cells or tablet digits) and the work code text.
struct PostureCode {
  std::string Back;
  std::string Arms;
  std::string Legs;
  std::string Load;
  std::string Work;
};

// Action category "1".."4" of (back, arms, legs, load) code texts, or ""
// when any code is not valid.
std::string JudgeAc(const KemboState& kembo, std::string_view back, std::string_view arms, std::string_view legs,
                    std::string_view load);
std::string JudgeAc(const KemboState& kembo, const PostureCode& code);

// The one-line form shown on the tablet, e.g. "1231-4: AC3": each digit
// as given when it is exactly one of the body part's digits, else "･";
// "-" and the work code ("-･" when none) only when item 7 has codes; and
// ": AC" with the category when the posture can be judged.
std::string PostureCodeText(const App& app, const PostureCode& code);

}  // namespace talo
