#include "fitness/EvalFunction.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include <fmt/format.h>

#include "fitness/CommentList.h"
#include "platform/FieldReader.h"
#include "platform/SafeFile.h"
#include "platform/Text.h"
#include "platform/TextLimits.h"

namespace fs = std::filesystem;

namespace talo {
namespace {

// The function is 240 numbers: a larger file is no evaluation function.
constexpr std::uint64_t kMaxEvalFileBytes = 1ull << 20;

// The numbers in file order: per s the two ViaHealth and the constant,
// then per f the effects s-major, c-minor.
template <typename Function, typename Visit>
void ForEachNumber(Function& function, Visit visit) {
  for (int s = 1; s <= kSolkKinds; ++s) {
    visit(function.ViaHealth(1, s));
    visit(function.ViaHealth(2, s));
    visit(function.FitnessConst(s));
  }
  for (int f = 1; f <= kSolkFactors; ++f)
    for (int s = 1; s <= kSolkKinds; ++s)
      for (int c = 1; c <= kSolkMaxCats; ++c) visit(function.CatEffect(f, s, c));
}

// General form with up to 15 significant digits, no 0 before the point of
// a number between -1 and 1: 0.25 -> ".25", -0.5 -> "-.5".
std::string GeneralNumber(double v) {
  std::string s = fmt::format("{:.15G}", v);
  if (s == "-0") s = "0";
  if (s.size() > 1 && s[0] == '0' && s[1] == '.') s.erase(0, 1);
  else if (s.size() > 2 && s[0] == '-' && s[1] == '0' && s[2] == '.') s.erase(1, 1);
  return s;
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

}  // namespace

std::string ParseEvalFunction(std::string_view text, EvalFunction& out) {
  FieldReader r(text);
  int index = 0;
  std::string damage;
  ForEachNumber(out, [&](double& slot) {
    if (!damage.empty()) return;
    ++index;
    r.AtEnd();  // so that the line number is the field's own
    int line = r.Line();
    auto field = r.Next();
    if (!field) {
      damage = std::to_string(line) + "行目: 数値が" + std::to_string(index - 1) + "個しかありません（" +
               std::to_string(kEvalFunctionNumbers) + "個が必要です）";
      return;
    }
    auto v = ParseDouble(*field);
    if (!v) {
      damage = std::to_string(line) + "行目: " + std::to_string(index) + "番目の値 [" + Excerpt(*field) +
               "] が数値ではありません";
      return;
    }
    // The scores are computed from these in single precision.
    if (std::fabs(*v) > std::numeric_limits<float>::max()) {
      damage = std::to_string(line) + "行目: " + std::to_string(index) + "番目の値 [" + Excerpt(*field) +
               "] が大きすぎます";
      return;
    }
    slot = *v;
  });
  return damage;
}

std::string EvalFunctionText(const EvalFunction& function) {
  std::string text;
  int onLine = 0, lineLength = 3;
  int count = 0;
  ForEachNumber(function, [&](const double& v) {
    if (onLine > 0) text += ",";
    if (!(v < 0)) text += " ";
    text += GeneralNumber(v);
    text += " ";
    ++count;
    if (++onLine == lineLength) {
      text += "\r\n";
      onLine = 0;
      if (count == 3 * kSolkKinds) lineLength = 3 * kSolkMaxCats;
    }
  });
  return text;
}

std::string LoadEvalFunction(App& app, Ui& ui) {
  const std::string path = app.ProgramFile(kEvalFunctionFile);
  std::string message;
  if (!FileExists(path)) {
    message = "SOLK評価関数ファイルが存在しません！";
  } else {
    TextFile file = ReadCp932File(path, kMaxEvalFileBytes);
    EvalFunction function;
    std::string damage = file.ok ? ParseEvalFunction(file.text, function) : file.error;
    if (damage.empty()) {
      app.Solk.Eval = function;
      return {};
    }
    message = "SOLK評価関数ファイルが読み込めません\n" + path + "\n" + damage;
  }
  ui.Message(message, kEvalFunctionLoadTitle, Icon::Warning);
  return message;
}

void ResetEvalFunction(App& app, Ui& ui) {
  if (ui.Ask("現在の評価関数を初期評価関数に戻してよろしいですか", kProgramTitle, Buttons::YesNoCancel,
             Answer::No, Icon::Question) != Answer::Yes)
    return;
  const std::string org = app.ProgramFile(kEvalFunctionOrgFile);
  const std::string tmp = app.ProgramFile("SolkPara.tmp");
  const std::string bak = app.ProgramFile("SolkPara.bak");
  const std::string csv = app.ProgramFile(kEvalFunctionFile);

  // The delivered function must be readable before anything is replaced,
  // or the reset would push a good file out through the backup.
  if (!FileExists(org)) {
    ui.Message("初期評価関数ファイルが存在しません\n" + org, kSolkSystemErrorTitle, Icon::Warning);
    return;
  }
  TextFile file = ReadCp932File(org, kMaxEvalFileBytes);
  EvalFunction check;
  std::string damage = file.ok ? ParseEvalFunction(file.text, check) : file.error;
  if (!damage.empty()) {
    ui.Message("初期評価関数ファイルが読み込めません\n" + org + "\n" + damage, kSolkSystemErrorTitle,
               Icon::Warning);
    return;
  }

  // The delivered bytes as they are, through a temporary file of this
  // process; the current function becomes the backup.
  std::string bytes;
  {
    std::ifstream in(org, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (std::string e = ReplaceFileContents(csv, bytes, tmp, bak); !e.empty())
    ui.Message("評価関数ファイルを戻せませんでした\n" + e, kSolkSystemErrorTitle, Icon::Warning);
}

}  // namespace talo
