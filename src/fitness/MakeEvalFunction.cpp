/*
 * Fits a new evaluation function to the persons of the open data file and writes it to a file,
 * logging every step into the status window. Fitter::Run takes fixed steps in order: score
 * statistics, raw category effects as differences of mean scores from a reference category, the
 * health regression (work and exercise sums on the health sum), the fitness regression (work,
 * exercise and intrinsic health on the score), scaling of the effects, a check regression under
 * the new effects, the file write and a final table. Persons are scored once, in the first pass,
 * and kept in persons_. Later passes only re-sum their effect sums under the effects that each
 * step has changed in place in app.Solk.Eval. MakeEvalFunction copies that function first and
 * restores it unless the file was written.
 */
#include "fitness/MakeEvalFunction.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include <fmt/format.h>

#include "app/Progress.h"
#include "app/StatusLog.h"
#include "fitness/CommentList.h"
#include "fitness/EvalFunction.h"
#include "fitness/MultiRegress.h"
#include "fitness/ScoreRecord.h"
#include "platform/SafeFile.h"
#include "platform/Text.h"

namespace talo {
namespace {

constexpr const char* kCrLf = "\r\n";
const std::string kSix(6, ' ');
const std::string kTen(10, ' ');

constexpr const char* kScoreLabel[] = {"", "筋骨格系Ｚ得点： N=", "持久力系Ｚ得点： N=", "全　体　Ｚ得点： N="};
constexpr const char* kEffectHeading[] = {"", "<<  筋骨格系得点  >>", "<<  持久力系得点  >>", "<<  全体得点  >>"};
constexpr const char* kRegressTitle[] = {"", "重回帰分析（筋骨格系）", "重回帰分析（持久力系）", "重回帰分析（総合）"};

constexpr const char* kHealthModel = "【補正係数計算：健康＝AA1(1)*仕事＋AA1(2)*運動＋AA1(3)+e 】";
constexpr const char* kFitnessModel = "【補正係数計算：体力＝BB1(1)*仕事＋BB1(2)*運動＋BB1(3)*固有健康+BB1(4)+e 】";
constexpr const char* kCheckModel = "【補正係数計算確認：体力＝BB1(1)*仕事＋BB1(2)*運動＋BB1(3)*固有健康+BB1(4)+e 】";

// Variable names of the two models, for the failure lines.
constexpr const char* kHealthVars[] = {"", "仕事", "運動", "健康"};
constexpr const char* kFitnessVars[] = {"", "仕事", "運動", "固有健康", "体力"};

// Turns the 1-based int indexes used throughout into std::size_t subscripts for the std::array
// members.
std::size_t U(int i) { return static_cast<std::size_t>(i); }

// The final table's effects: one decimal, right-aligned in 10 characters.
std::string TableNumber(double v) {
  std::string s = fmt::format("{:.1f}", v);
  // A small negative value such as -0.04 formats as "-0.0"; the table shows it as "0.0".
  if (s == "-0.0") s = "0.0";
  // A string of 10 or more characters is kept whole, so the column widens instead of cutting
  // digits.
  if (s.size() < 10) s.insert(0, 10 - s.size(), ' ');
  return s;
}

std::string FailureReason(const RegressResult& res, int p, const char* const* names) {
  // An index outside 1..p, or a failure that sets no variable (0), names the variable "?".
  const char* name = res.variable >= 1 && res.variable <= p ? names[res.variable] : "?";
  switch (res.failure) {
    case RegressFailure::TooFewObservations:
      // p + 1 is the same minimum that MultiRegress checks before it fails with
      // TooFewObservations.
      return "観測数が足りません（N=" + std::to_string(res.n) + "、" + std::to_string(p + 1) + "以上が必要です）";
    case RegressFailure::ConstantVariable:
      return std::string("「") + name + "」の標準偏差が0です（全観測で同じ値）";
    case RegressFailure::ZeroPivot:
      return std::string("相関行列が特異です（「") + name + "」のピボットが0とみなせる大きさです）";
    case RegressFailure::NotFinite:
      return "計算結果が有限の数になりません";
    case RegressFailure::None:
      break;
  }
  return {};
}

// Observations of one model per score kind, p values each, dependent last.
struct Observations {
  std::array<std::vector<double>, kSolkKinds + 1> data;
  std::array<int, kSolkKinds + 1> n{};
  // Values are appended flat, so data[s] has the layout MultiRegress reads: value i of observation
  // o at o*p + i-1. Each call must pass exactly the model's p values, and n[s] counts the calls.
  void Add(int s, std::initializer_list<double> values) {
    data[U(s)].insert(data[U(s)].end(), values);
    ++n[U(s)];
  }
};

class Fitter {
 public:
  Fitter(App& app, Ui& ui, const EvalFunctionTarget& target, const PersonScorer& scorer)
      : app_(app), ui_(ui), ef_(app.Solk.Eval), cl_(app.Solk.Comments), target_(target), scorer_(scorer) {}

  EvalFitResult Run() {
    app_.AbortRequested = 0;
    for (int s = 1; s <= kSolkKinds; ++s) {
      // The via-health shares and the fitness constant are cleared before any pass, so nothing of
      // the previous calibration stays in ef_ while the effects are refitted.
      ef_.ViaHealth(1, s) = ef_.ViaHealth(2, s) = 0;
      ef_.FitnessConst(s) = 0;
    }
    if (!ScoreStatistics()) return EvalFitResult::Aborted;
    if (!CategoryEffects()) return EvalFitResult::Aborted;
    // aborted_ tells a user abort during a pass apart from a regression that could not be
    // computed; only the latter logs the "not changed" line through Fail.
    if (!HealthModel()) return aborted_ ? EvalFitResult::Aborted : Fail();
    if (!FitnessModel()) return aborted_ ? EvalFitResult::Aborted : Fail();
    if (!NewFunction()) return Fail();
    if (!CheckModel()) return aborted_ ? EvalFitResult::Aborted : Fail();
    if (!WriteFile()) return Fail();
    FinalTable();
    return EvalFitResult::Written;
  }

 private:
  void Show() { StatusLogReplace(app_, ui_, log_); }

  // One pass over the records with progress; false after an abort. The
  // first pass scores every record; the later ones take the same persons
  // with their effect sums summed anew under the present effects, which is
  // what scoring the record again would give.
  template <typename Visit>
  bool EachPerson(Visit visit) {
    const int total = app_.Doc.NEntRec;
    // A pass counts as the first while persons_ is empty. With zero records every pass looks like
    // the first, but the loop then never runs, so the division by total never happens.
    const bool first = persons_.empty();
    if (first) persons_.reserve(static_cast<std::size_t>(std::max(total, 0)));
    for (int r = 1; r <= total; ++r) {
      if (first) {
        persons_.push_back(scorer_(r));
      } else {
        // persons_[r - 1] holds record r, filled by the first pass in record order.
        SumEffects(ef_, cl_, persons_[U(r - 1)]);
      }
      visit(persons_[U(r - 1)]);
      // A true return from the checkpoint means the user aborted; the fraction reaches 1 at the
      // last record.
      if (ProgressCheckpoint(app_, ui_, static_cast<float>(r) / static_cast<float>(total))) {
        aborted_ = true;
        return false;
      }
    }
    return true;
  }

  bool ScoreStatistics() {
    std::array<int, kSolkKinds + 1> count{};
    std::array<double, kSolkKinds + 1> sum{}, squares{};
    bool done = EachPerson([&](const PersonResult& p) {
      for (int s = 1; s <= kSolkKinds; ++s)
        if (auto k = p.KindScore[U(s)]) {
          ++count[U(s)];
          sum[U(s)] += *k;
          squares[U(s)] += *k * *k;
        }
    });
    if (!done) return false;
    for (int s = 1; s <= kSolkKinds; ++s) {
      const int n = count[U(s)];
      double mean = n > 0 ? sum[U(s)] / n : 0;
      // The sample SD comes from the sums: for scores 40, 50 and 60, sum 150, squares 7700, mean
      // 50, 7700 - 2500·3 = 200, /2 = 100, SD 10. std::max keeps a slightly negative rounding
      // result at 0.
      double sd = n >= 2 ? std::sqrt(std::max(0.0, squares[U(s)] - mean * mean * n) / (n - 1)) : 0;
      log_ += kScoreLabel[s] + std::to_string(n);
      if (n >= 1) log_ += "  M=" + SingleNumber(mean);
      if (n >= 2) log_ += "  SD=" + SingleNumber(sd);
      log_ += kCrLf;
    }
    log_ += kCrLf;
    Show();
    return true;
  }

  // Clamps the listed category count to 1..kSolkMaxCats for the loops of the log and of the final
  // table.
  int CatCount(int f) const { return std::clamp(cl_.CatCount(f), 1, kSolkMaxCats); }

  bool CategoryEffects() {
    // All effects and counts are zeroed first, because the pass below accumulates score sums into
    // the same cells.
    for (int f = 1; f <= kSolkFactors; ++f)
      for (int s = 1; s <= kSolkKinds; ++s)
        for (int c = 1; c <= kSolkMaxCats; ++c) {
          ef_.CatEffect(f, s, c) = 0;
          n_[U(f)][U(s)][U(c)] = 0;
        }
    bool done = EachPerson([&](const PersonResult& p) {
      for (int f = 1; f <= kSolkFactors; ++f) {
        auto c = p.FactorCat[U(f)];
        if (!c) continue;
        for (int s = 1; s <= kSolkKinds; ++s)
          if (auto k = p.KindScore[U(s)]) {
            // During this pass CatEffect(f, s, c) holds the sum of the kind-s scores of persons
            // who answered c, and n_ holds their number; the steps below turn these into effects.
            ef_.CatEffect(f, s, *c) += *k;
            ++n_[U(f)][U(s)][U(*c)];
          }
      }
    });
    if (!done) return false;

    for (int s = 1; s <= kSolkKinds; ++s)
      for (int f = 1; f <= kSolkFactors; ++f) {
        auto n = [&](int c) { return n_[U(f)][U(s)][U(c)]; };
        auto e = [&](int c) -> double& { return ef_.CatEffect(f, s, c); };
        // Two categories: the non-reference effect is mean(other) - mean(ref), and both need at
        // least 4 answers. For example, ref sum 400 over 8 (mean 50) and other sum 230 over 5
        // (mean 46) give e(other) = -4 and e(ref) = 0.
        if (cl_.CatCount(f) <= 2) {
          // Any reference category other than 1 makes category 2 the reference.
          const int ref = cl_.RefCat(f) == 1 ? 1 : 2;
          const int other = ref == 1 ? 2 : 1;
          if (n(ref) < 4 || n(other) < 4) {
            e(ref) = e(other) = 0;
          } else {
            e(other) = e(other) / n(other) - e(ref) / n(ref);
            e(ref) = 0;
          }
          // An answer 3 to a factor listed with two categories has no effect.
          e(3) = 0;
        } else {
          // Three categories: the reference is RefCat when it is 1 or 2, otherwise 3. The sums
          // become means. With fewer than 4 reference answers every effect is 0. Otherwise each
          // other category with at least 4 answers gets its mean less the reference mean, and the
          // rest get 0.
          const int ref = cl_.RefCat(f) == 1 || cl_.RefCat(f) == 2 ? cl_.RefCat(f) : 3;
          for (int c = 1; c <= 3; ++c)
            if (n(c) > 0) e(c) = e(c) / n(c);
          if (n(ref) < 4) {
            e(1) = e(2) = e(3) = 0;
          } else {
            for (int c = 1; c <= 3; ++c)
              if (c != ref) e(c) = n(c) < 4 ? 0 : e(c) - e(ref);
            e(ref) = 0;
          }
        }
      }

    for (int s = 1; s <= kSolkKinds; ++s) {
      log_ += std::string(kCrLf) + kCrLf + kEffectHeading[s] + kCrLf + kCrLf;
      for (int f = 1; f <= kSolkFactors; ++f) {
        log_ += "[" + cl_.FactorName(f) + "]" + kCrLf;
        for (int c = 1; c <= CatCount(f); ++c) {
          const int n = n_[U(f)][U(s)][U(c)];
          log_ += kSix + std::to_string(c) + ") N=" + std::to_string(n);
          // The value shown is the effect computed above, and it appears only for categories with
          // at least 4 answers, the ones that can carry an effect.
          if (n > 3) log_ += "  M=" + SingleNumber(ef_.CatEffect(f, s, c));
          log_ += kCrLf;
        }
      }
    }
    Show();
    return true;
  }

  // The block of one regression; `zeroed` marks coefficient lines that end
  // in " => Beta=0". Returns false (after logging why) when it failed.
  bool Block(int s, const RegressResult& res, int p, bool withN, const char* const* names,
             const std::array<bool, kMaxRegressVars>& zeroed = {}) {
    // Logs, for variables 1..p-1, the coefficient and the partial correlation, then the constant
    // B[0] and R as the root of R², with a negative R² counted as 0.
    log_ += kCrLf + std::string(kRegressTitle[s]) + kCrLf;
    if (withN) log_ += kTen + "N=" + std::to_string(res.n) + kCrLf;
    if (!res.ok()) {
      log_ += kTen + "計算できません：" + FailureReason(res, p, names) + kCrLf;
      return false;
    }
    for (int j = 1; j <= p - 1; ++j) {
      log_ += kTen + std::to_string(j) + "=" + SingleNumber(res.B[U(j)]) + ", " + SingleNumber(res.r[U(j)]);
      if (zeroed[U(j)]) log_ += " => Beta=0";
      log_ += kCrLf;
    }
    log_ += kTen + "Const=" + SingleNumber(res.B[0]) + kCrLf;
    log_ += kTen + "R=" + SingleNumber(std::sqrt(std::max(0.0, res.R2))) + kCrLf;
    return true;
  }

  // Regresses the health effect sum on the work and exercise sums per kind. Only persons with at
  // least one health effect and one work effect enter; the exercise sum enters even when it is
  // zero.
  bool HealthModel() {
    log_ += std::string(kCrLf) + kHealthModel + kCrLf;
    Observations obs;
    bool done = EachPerson([&](const PersonResult& p) {
      for (int s = 1; s <= kSolkKinds; ++s)
        if (p.EffectCount[Health][U(s)] > 0 && p.EffectCount[Work][U(s)] > 0)
          obs.Add(s, {p.EffectSum[Work][U(s)], p.EffectSum[Exercise][U(s)], p.EffectSum[Health][U(s)]});
    });
    if (!done) return false;
    bool ok = true;
    for (int s = 1; s <= kSolkKinds; ++s) {
      RegressResult res = MultiRegress(obs.data[U(s)], 3, obs.n[U(s)]);
      std::array<bool, kMaxRegressVars> zeroed{};
      for (int j = 1; j <= 2; ++j) {
        // A partial correlation never reaches 1.1: the health coefficients
        // stay 0 and the whole health effect counts as intrinsic.
        zeroed[U(j)] = std::fabs(res.r[U(j)]) < 1.1;
        healthCoef_[U(j)][U(s)] = zeroed[U(j)] ? 0 : res.B[U(j)];
      }
      // Block is called before the && so that all three kinds are logged even after a failure.
      ok = Block(s, res, 3, false, kHealthVars, zeroed) && ok;
      Show();
    }
    return ok;
  }

  // Observations of the fitness model with the present effects, the health
  // sum taken less `via`(1, s)·work and `via`(2, s)·exercise.
  bool FitnessObservations(const std::array<std::array<double, kSolkKinds + 1>, 3>& via, Observations& obs) {
    // A person enters a kind only with a score for it and with health and work effects. For
    // example, health -3, work -2, exercise 1 with via shares 0.5 and 0.2 give x3 = -3 + 1 - 0.2 =
    // -2.2.
    return EachPerson([&](const PersonResult& p) {
      for (int s = 1; s <= kSolkKinds; ++s) {
        auto k = p.KindScore[U(s)];
        if (!k || p.EffectCount[Health][U(s)] == 0 || p.EffectCount[Work][U(s)] == 0) continue;
        double x1 = p.EffectSum[Work][U(s)], x2 = p.EffectSum[Exercise][U(s)];
        double x3 = p.EffectSum[Health][U(s)] - via[1][U(s)] * x1 - via[2][U(s)] * x2;
        obs.Add(s, {x1, x2, x3, *k});
      }
    });
  }

  bool FitnessModel() {
    log_ += std::string(kCrLf) + kFitnessModel + kCrLf;
    Observations obs;
    if (!FitnessObservations(healthCoef_, obs)) return false;
    bool ok = true;
    for (int s = 1; s <= kSolkKinds; ++s) {
      RegressResult res = MultiRegress(obs.data[U(s)], 4, obs.n[U(s)]);
      // The coefficients are stored even from a failed result; Run then stops on the false return
      // before NewFunction reads them.
      for (int j = 1; j <= 3; ++j) fitCoef_[U(j)][U(s)] = res.B[U(j)];
      fitCoef_[4][U(s)] = res.B[0];
      ok = Block(s, res, 4, true, kFitnessVars) && ok;
      Show();
    }
    return ok;
  }

  bool NewFunction() {
    bool ok = true;
    // A zero work or exercise coefficient would be a divisor below. Every such pair is logged, and
    // ef_ is left unchanged.
    for (int s = 1; s <= kSolkKinds; ++s)
      for (int j = 1; j <= 2; ++j)
        if (fitCoef_[U(j)][U(s)] == 0) {
          log_ += kCrLf + std::string(kRegressTitle[s]) + kCrLf + kTen + "計算できません：BB1(" + std::to_string(j) +
                  ")=0のため" + kHealthVars[j] + "成分の健康経由の割合を求められません" + kCrLf;
          ok = false;
        }
    if (!ok) {
      Show();
      return false;
    }
    for (int s = 1; s <= kSolkKinds; ++s) {
      const std::size_t si = U(s);
      // Share of an effect passing through health = health coefficient × intrinsic-health
      // coefficient / direct coefficient. For example 0.4 × 0.5 / 0.8 = 0.25, which CheckModel
      // logs as 75% direct and 25% via health.
      ef_.ViaHealth(1, s) = healthCoef_[1][si] * fitCoef_[3][si] / fitCoef_[1][si];
      ef_.ViaHealth(2, s) = healthCoef_[2][si] * fitCoef_[3][si] / fitCoef_[2][si];
      ef_.FitnessConst(s) = fitCoef_[4][si];
      for (int f = 1; f <= kSolkFactors; ++f) {
        const int g = cl_.FactorGroup(f);
        // Scales the mean differences into the fitness model's units: health factors by BB1(3),
        // work factors by BB1(1), and every other group by BB1(2).
        const double k = g == Health ? fitCoef_[3][si] : g == Work ? fitCoef_[1][si] : fitCoef_[2][si];
        for (int c = 1; c <= CatCount(f); ++c) ef_.CatEffect(f, s, c) *= k;
      }
    }
    return true;
  }

  bool CheckModel() {
    log_ += std::string(kCrLf) + kCheckModel + kCrLf;
    // Rebuilds the fitness observations with the calibrated effects and the via-health shares just
    // set, and runs the regression again to check it.
    std::array<std::array<double, kSolkKinds + 1>, 3> via{};
    for (int s = 1; s <= kSolkKinds; ++s)
      for (int a = 1; a <= 2; ++a) via[U(a)][U(s)] = ef_.ViaHealth(a, s);
    Observations obs;
    if (!FitnessObservations(via, obs)) return false;
    bool ok = true;
    for (int s = 1; s <= kSolkKinds; ++s) {
      RegressResult res = MultiRegress(obs.data[U(s)], 4, obs.n[U(s)]);
      if (Block(s, res, 4, true, kFitnessVars)) {
        const double v1 = ef_.ViaHealth(1, s), v2 = ef_.ViaHealth(2, s);
        log_ += kTen + "仕事成分：直接=" + SingleNumber((1 - v1) * 100) + "%  健康経由=" + SingleNumber(v1 * 100) +
                "%" + kCrLf;
        log_ += kTen + "運動成分：直接=" + SingleNumber((1 - v2) * 100) + "%  健康経由=" + SingleNumber(v2 * 100) +
                "%" + kCrLf;
      } else {
        ok = false;
      }
      Show();
    }
    return ok;
  }

  bool WriteFile() {
    // An empty string from ReplaceFileContents means success. Any other text goes both into the
    // log and into a warning box.
    std::string error = ReplaceFileContents(target_.path, EvalFunctionText(ef_), target_.tmpPath, target_.bakPath);
    if (error.empty()) return true;
    log_ += std::string(kCrLf) + "評価関数ファイルを書き込めませんでした：" + error + kCrLf;
    Show();
    ui_.Message("評価関数ファイルを書き込めませんでした\n" + error, kSolkSystemErrorTitle, Icon::Warning);
    return false;
  }

  void FinalTable() {
    std::size_t width = 0;
    // Width is the longest factor name in code points. The header indent is twice that in
    // half-width blanks, since each full-width character takes two columns.
    for (int f = 1; f <= kSolkFactors; ++f) width = std::max(width, CodePointCount(cl_.FactorName(f)));
    log_ += std::string(kCrLf) + kCrLf + "【補正スコア】" + kCrLf;
    log_ += std::string(2 * width, ' ') + "　筋骨格系　持久力系　全　体" + kCrLf;
    for (int f = 1; f <= kSolkFactors; ++f) {
      log_ += "[" + cl_.FactorName(f) + "]" + kCrLf;
      for (int c = 1; c <= CatCount(f); ++c) {
        log_ += kSix + std::to_string(c) + ")  ";
        for (int s = 1; s <= kSolkKinds; ++s)
          log_ += n_[U(f)][U(s)][U(c)] > 3 ? TableNumber(ef_.CatEffect(f, s, c)) : std::string(10, ' ');
        log_ += kCrLf;
      }
    }
    Show();
  }

  EvalFitResult Fail() {
    // Only the file name, not the whole path, appears in the failure line.
    log_ += std::string(kCrLf) + "評価関数を作成できませんでした。" +
            std::filesystem::path(target_.path).filename().string() + "は変更していません。" + kCrLf;
    Show();
    return EvalFitResult::Failed;
  }

  App& app_;
  Ui& ui_;
  EvalFunction& ef_;
  const CommentList& cl_;
  const EvalFunctionTarget& target_;
  const PersonScorer& scorer_;
  // Filled by the first pass only; index r - 1 holds record r.
  std::vector<PersonResult> persons_;
  std::string log_;
  bool aborted_ = false;
  // n(c, s, f) as [f][s][c].
  std::array<std::array<std::array<int, kSolkMaxCats + 1>, kSolkKinds + 1>, kSolkFactors + 1> n_{};
  // HealthCoef(j, s) as [j][s], j = 1 work, 2 exercise.
  std::array<std::array<double, kSolkKinds + 1>, 3> healthCoef_{};
  // FitCoef(j, s) as [j][s], j = 1 work, 2 exercise, 3 intrinsic health, 4 constant.
  std::array<std::array<double, kSolkKinds + 1>, 5> fitCoef_{};
};

// extension() includes the dot, so a size of 4 means three letters. "x.csv" passes; ".csv" alone
// has no extension and fails. Extensions are lowercased first, so ".TMP" and ".Bak" also fail.
bool HasOwnExtension(const std::string& path) {
  std::filesystem::path p(path);
  std::string ext = p.extension().string();
  if (ext.size() != 4 || p.stem().empty()) return false;
  for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return ext != ".tmp" && ext != ".bak";
}

}  // namespace

EvalFunctionTarget ProgramEvalFunctionTarget(const App& app) {
  return {app.ProgramFile(kEvalFunctionFile), app.ProgramFile("SolkPara.tmp"), app.ProgramFile("SolkPara.bak")};
}

EvalFunctionTarget EvalFunctionTargetAt(const std::string& path) {
  // "x.csv" gives "x.tmp" and "x.bak".
  if (HasOwnExtension(path)) return {path, ReplaceLastThree(path, "tmp"), ReplaceLastThree(path, "bak")};
  // For example "x.data" gives "x.data.tmp" and "x.data.bak".
  return {path, path + ".tmp", path + ".bak"};
}

EvalFitResult MakeEvalFunction(App& app, Ui& ui, const EvalFunctionTarget& target) {
  return MakeEvalFunction(app, ui, target, [&app](int record) { return ScoreRecord(app, record); });
}

EvalFitResult MakeEvalFunction(App& app, Ui& ui, const EvalFunctionTarget& target, const PersonScorer& scorer) {
  // The copy is taken before Fitter changes app.Solk.Eval in place through ef_.
  const EvalFunction before = app.Solk.Eval;
  EvalFitResult result = Fitter(app, ui, target, scorer).Run();
  // A run that did not write leaves the function in force as it was, so
  // memory and file agree.
  if (result != EvalFitResult::Written) app.Solk.Eval = before;
  return result;
}

void SolkEvaFuncCalc(App& app, Ui& ui) {
  if (!app.FileOpened) return;
  // Every answer other than Yes, Cancel included, leaves the function and the file as they are.
  if (ui.Ask("新しい評価関数を作成してよろしいですか", kProgramTitle, Buttons::YesNoCancel, Answer::No,
             Icon::Question) != Answer::Yes)
    return;
  ShowStatusWindow(app, ui);
  {
    // The braces end the progress display before the abort check below.
    ProgressScope progress(app, ui, "SOLK新評価関数計算");
    MakeEvalFunction(app, ui, ProgramEvalFunctionTarget(app));
  }
  // After an abort the status window is closed and marked as not shown. After success or failure
  // it stays open with the log.
  if (app.AbortRequested == 1) {
    app.StatusWinShown = false;
    ui.CloseStatusWindow();
  }
}

}  // namespace talo
