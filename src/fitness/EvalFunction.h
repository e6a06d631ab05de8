#pragma once
// The SOLK evaluation-function file "SolkPara.csv", the delivered function
// "SolkParaOrg.csv" and the reset that restores it.
#include <string>
#include <string_view>

#include "app/App.h"
#include "app/Ui.h"
#include "fitness/SolkState.h"

namespace talo {

inline constexpr const char* kEvalFunctionFile = "SolkPara.csv";
inline constexpr const char* kEvalFunctionOrgFile = "SolkParaOrg.csv";
inline constexpr const char* kEvalFunctionLoadTitle = "SOLK評価関数読み込みエラー";
inline constexpr int kEvalFunctionNumbers = 216;

// Reads the 216 numbers in file order, whatever the line layout. Returns an
// empty text on success, otherwise where and why the text is damaged.
std::string ParseEvalFunction(std::string_view text, EvalFunction& out);

// The file text: 3 lines of ViaHealth(1, s), ViaHealth(2, s),
// FitnessConst(s), then one line of 9 effects per factor; numbers as
// " 1.5 ", "-.25 ", lines ended by CR LF.
std::string EvalFunctionText(const EvalFunction& function);

// Loads "SolkPara.csv" from the program folder into app.Solk.Eval. On
// failure shows the message, keeps the former function and returns the
// message; returns an empty text on success.
std::string LoadEvalFunction(App& app, Ui& ui);

// Menu command "SOLK評価関数リセット": after a Yes, copies "SolkParaOrg.csv"
// over "SolkPara.csv", keeping the replaced file as "SolkPara.bak". The
// function in memory is not reloaded.
void ResetEvalFunction(App& app, Ui& ui);

}  // namespace talo
