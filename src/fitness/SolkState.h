#pragma once
// State of the fitness system (SOLK): the evaluation function and the
// comment list, both alive for the whole run of the program. All indexes
// are 1-based as in the files: factor f 1..23, score kind s 1..3, answer
// category c 1..3, factor group g 1..3.
#include <array>
#include <string>

namespace talo {

inline constexpr int kSolkFactors = 23;
inline constexpr int kSolkKinds = 3;
inline constexpr int kSolkMaxCats = 3;
inline constexpr int kSolkGroups = 3;

// ScoreKind s.
enum ScoreKind : int { Musculoskeletal = 1, Endurance = 2, Overall = 3 };
// FactorGroup g.
enum FactorGroupId : int { Health = 1, Work = 2, Exercise = 3 };

// "SolkPara.csv": the effect of every answer category on every score kind.
struct EvalFunction {
  // ViaHealth(a, s): a = 1 work, 2 exercise.
  double& ViaHealth(int a, int s) { return via_[Idx(a)][Idx(s)]; }
  double ViaHealth(int a, int s) const { return via_[Idx(a)][Idx(s)]; }
  double& FitnessConst(int s) { return const_[Idx(s)]; }
  double FitnessConst(int s) const { return const_[Idx(s)]; }
  double& CatEffect(int f, int s, int c) { return effect_[Idx(f)][Idx(s)][Idx(c)]; }
  double CatEffect(int f, int s, int c) const { return effect_[Idx(f)][Idx(s)][Idx(c)]; }

 private:
  static std::size_t Idx(int i) { return static_cast<std::size_t>(i); }
  std::array<std::array<double, 4>, 3> via_{};
  std::array<double, 4> const_{};
  std::array<std::array<std::array<double, 4>, 4>, kSolkFactors + 1> effect_{};
};

// "SolkCmtLst.csv": factor names, answer labels, groups and advice lines.
// Names and labels are padded with "　" to common widths when loaded.
struct CommentList {
  std::string& FactorName(int f) { return name_[Idx(f)]; }
  const std::string& FactorName(int f) const { return name_[Idx(f)]; }
  int& CatCount(int f) { return catCount_[Idx(f)]; }
  int CatCount(int f) const { return catCount_[Idx(f)]; }
  int& RefCat(int f) { return refCat_[Idx(f)]; }
  int RefCat(int f) const { return refCat_[Idx(f)]; }
  int& FactorGroup(int f) { return group_[Idx(f)]; }
  int FactorGroup(int f) const { return group_[Idx(f)]; }
  std::string& CatLabel(int c, int f) { return label_[Idx(f)][Idx(c)]; }
  const std::string& CatLabel(int c, int f) const { return label_[Idx(f)][Idx(c)]; }
  std::string& AdviceText(int c, int s, int f) { return advice_[Idx(f)][Idx(s)][Idx(c)]; }
  const std::string& AdviceText(int c, int s, int f) const { return advice_[Idx(f)][Idx(s)][Idx(c)]; }

 private:
  static std::size_t Idx(int i) { return static_cast<std::size_t>(i); }
  std::array<std::string, kSolkFactors + 1> name_{};
  std::array<int, kSolkFactors + 1> catCount_{};
  std::array<int, kSolkFactors + 1> refCat_{};
  std::array<int, kSolkFactors + 1> group_{};
  std::array<std::array<std::string, 4>, kSolkFactors + 1> label_{};
  std::array<std::array<std::array<std::string, 4>, 4>, kSolkFactors + 1> advice_{};
};

struct SolkState {
  bool CommentListLoaded = false;
  EvalFunction Eval;
  CommentList Comments;

  // Settings of the analysis condition dialog, remembered for the whole run
  // of the program (also across data files).
  int EvalMode = 0;    // 0 individual, 1 overall
  long FirstRec = 0;   // record range
  long LastRec = 0;
  std::string DeptCodes;  // normalised department codes, empty for all
  int OutputMode = 0;  // 0 simple, 1 detailed
};

}  // namespace talo
