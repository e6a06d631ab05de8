/*
 * Generates believable records for the SOLK and KEMBO analysis systems from one seeded mt19937, so
 * a seed fixes every value. For SOLK, each person gets sex, age and a latent habit, then
 * questionnaire answers drawn from that habit. Test results are then drawn around the reference
 * curves, shifted by what the scoring makes of those answers, so the answers must be scored before
 * any test is drawn. For KEMBO, a fixed hour of work phases is laid over the records, and each
 * 30-second record draws a weighted posture of its phase. Both call PrepareGrid first, so the
 * heading row and record numbers exist before rows are filled.
 */
#include "support/SampleData.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "fitness/RefCurves.h"
#include "fitness/ScoreRecord.h"
#include "platform/Text.h"
#include "posture/Owas.h"

namespace talo::sample {
namespace {

using Rng = std::mt19937;

double Normal(Rng& rng, double mean, double sd) { return std::normal_distribution<double>(mean, sd)(rng); }
double Uniform(Rng& rng) { return std::uniform_real_distribution<double>(0, 1)(rng); }
int Pick(Rng& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
bool Chance(Rng& rng, double p) { return Uniform(rng) < p; }

// A number as the value check writes it: "47", "38.5".
std::string Num(double v, int decimals) {
  // Rounds to the given decimals before formatting: 38.46 with 1 decimal becomes 384.6, rounds to
  // 385, then 38.5.
  double scale = std::pow(10.0, decimals);
  return PlainNumber(std::round(v * scale) / scale);
}

// Category 1..n of a latent value against ascending thresholds.
int Category(double v, std::initializer_list<double> thresholds) {
  // Counts the thresholds reached: v = 0.5 against {0, 1.1} gives 2, and v = -0.2 gives 1.
  int c = 1;
  for (double t : thresholds)
    if (v >= t) ++c;
  return c;
}

const char* const kFamilyNames[] = {"佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺", "山本", "中村", "小林", "加藤",
                                    "吉田", "山田", "佐々木", "山口", "松本", "井上", "木村", "林", "斎藤", "清水"};
const char* const kMaleNames[] = {"大輔", "健太", "翔太", "拓也", "誠", "浩二", "隆", "修", "直樹", "和也"};
const char* const kFemaleNames[] = {"陽子", "恵美", "裕子", "真由美", "愛", "美咲", "直美", "智子", "由美", "香織"};

struct Person {
  int sex = 1, age = 40;
  double habit = 0;  // latent health habit: higher is healthier
  // Columns 0..48, one per grid column when NEntItem is 48.
  std::vector<std::string> cells = std::vector<std::string>(49);
};

// Questionnaire answers and body size, from the latent habit.
void Answers(Rng& rng, Person& p) {
  // A higher habit lowers the risk; the normal noise keeps answers from following the habit
  // exactly.
  auto risk = [&](double weight = 0.8) { return -weight * p.habit + Normal(rng, 0, 1); };
  auto answer3 = [&](int item, double t1, double t2) {
    p.cells[static_cast<std::size_t>(item)] = std::to_string(Category(risk(), {t1, t2}));
  };
  auto answer2 = [&](int item, double t) { p.cells[static_cast<std::size_t>(item)] = std::to_string(Category(risk(), {t})); };
  // The threshold is higher for sex 2, so fewer of them reach category 2.
  answer2(4, p.sex == 1 ? 0.3 : 1.2);  // smoking
  double height = p.sex == 1 ? Normal(rng, 171, 6) : Normal(rng, 158, 5.5);
  double bmi = std::clamp(22.4 + 0.03 * (p.age - 40) + 1.4 * risk(0.6), 16.5, 36.0);
  p.cells[7] = Num(height, 1);
  // Weight comes from BMI and height in cm: BMI 22.4 at 171 cm gives 22.4 × 29241 / 10000 = 65.5.
  p.cells[8] = Num(bmi * height * height / 10000, 1);
  answer3(9, -0.3, 1.1);   // drinking
  answer2(10, 0.9);         // breakfast
  for (int item = 11; item <= 15; ++item) answer3(item, 0, 1.1);
  p.cells[16] = Num(std::clamp(Normal(rng, 9, 1.1) + 0.3 * risk(0.3), 6.0, 14.0), 1);    // hours of work
  // Rounded to a multiple of 5 before clamping to 5..150.
  p.cells[17] = Num(std::clamp(std::round(Normal(rng, 45, 25) / 5) * 5, 5.0, 150.0), 0);  // commuting minutes
  p.cells[18] = Num(std::clamp(Normal(rng, 3.5, 2.2), 0.0, 10.0), 1);                      // screen hours
  p.cells[19] = Num(std::clamp(6.5 - 0.4 * risk(0.5), 4.0, 9.0), 1);                       // sleeping hours
  for (int item = 20; item <= 27; ++item) answer3(item, -0.1, 1.0);
  answer2(28, 0.1);                         // school sports club
  p.cells[46] = risk(1.0) < -0.3 ? "1" : "2";  // weekly exercise
  // About 3% of the answers are left open.
  for (int item : {4, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 46})
    if (Chance(rng, 0.03)) p.cells[static_cast<std::size_t>(item)].clear();
}

// The sum of the answers' effects on each score kind.
std::array<double, 4> Effects(App& app, const Person& p) {
  // Scores the answers by putting them in grid row 1; FillSolkPersons writes every row at the end,
  // which replaces this row.
  app.Doc.Cells.SetRowTexts(1, p.cells);
  PersonResult r = ScoreRecord(app, 1);
  std::array<double, 4> e{};
  // Sums the effects of groups 1..3 for score kinds 1..3; index 0 of each stays 0.
  for (int s = 1; s <= 3; ++s)
    for (int g = 1; g <= 3; ++g) e[static_cast<std::size_t>(s)] += r.EffectSum[static_cast<std::size_t>(g)][static_cast<std::size_t>(s)];
  return e;
}

// Test results around the reference curves: z from a latent fitness, the
// answers' effects (centred on the sample's mean) and noise.
void Tests(Rng& rng, Person& p, const std::array<double, 4>& effect) {
  const double fitness = 0.3 * p.habit + Normal(rng, 0, 0.6);
  // Effects are divided by 10 before joining the latent fitness and the noise in z.
  auto z = [&](int kind) { return fitness + effect[static_cast<std::size_t>(kind)] / 10 + Normal(rng, 0, 0.45); };
  auto target = [&](int test, int kind) {
    // RefMean and RefSd are dereferenced, so the curves must give a value for each test used at
    // every drawn sex and age.
    double m = *RefMean(test, p.sex, p.age), s = *RefSd(test, p.sex, p.age);
    return m + z(kind) * s;
  };
  auto set = [&](int item, const std::string& v) { p.cells[static_cast<std::size_t>(item)] = v; };

  // Four grip trials, items 29–32, are drawn around one strength with a floor of 8; the last may
  // be left empty.
  double grip = std::max(8.0, target(1, Musculoskeletal));
  set(29, Num(grip + Normal(rng, 0.5, 1.5), 1));
  set(30, Num(grip + Normal(rng, 0.5, 1.5), 1));
  set(31, Num(grip + Normal(rng, -0.5, 1.5), 1));
  set(32, Num(grip + Normal(rng, -0.5, 1.5), 1));
  if (Chance(rng, 0.15)) set(32, "");  // second trial skipped
  double back = std::max(20.0, target(2, Musculoskeletal));
  set(33, Num(back + Normal(rng, -2, 4), 0));
  set(34, Num(back + Normal(rng, -2, 4), 0));
  set(35, Num(std::max(0.0, target(3, Musculoskeletal)), 0));
  double bend = target(4, Musculoskeletal);
  set(36, Num(bend + Normal(rng, -0.5, 1.2), 0));
  set(37, Num(bend + Normal(rng, -0.5, 1.2), 0));
  // The target is raised as a power of 10 and clamped to 1..120; item 38 gets a random fraction
  // 0.2..1 of item 39.
  double stand = std::clamp(std::pow(10.0, target(5, Overall)), 1.0, 120.0);
  set(38, Num(stand * std::clamp(Normal(rng, 0.8, 0.25), 0.2, 1.0), 0));
  set(39, Num(stand, 0));
  // Subtracts z, so a fitter person gets a shorter value, which is then clamped to 220..700.
  double reaction = std::clamp(*RefMean(6, p.sex, p.age) - z(Overall) * *RefSd(6, p.sex, p.age), 220.0, 700.0);
  int trials = Chance(rng, 0.7) ? 5 : 3;
  // Items 40–44 hold five trials for about 70% of persons, otherwise three, with the last two left
  // empty.
  for (int k = 0; k < 5; ++k) set(40 + k, k < trials ? Num(reaction + Normal(rng, 0, 18), 0) : "");
  set(45, Num(std::max(12.0, target(7, Endurance)), 1));
  // Now and then a test was not taken.
  if (Chance(rng, 0.05)) set(35, "");
  if (Chance(rng, 0.04)) set(38, ""), set(39, "");
  if (Chance(rng, 0.06)) set(45, "");
}

// Day 1..19 of a fixed month.
std::string Date(Rng& rng) { return fmt::format("2026/06/{:02d}", Pick(rng, 1, 19)); }

}  // namespace

// One column per item plus record-number column 0, and one row per record plus heading row 0; the
// headings use the trimmed item names.
void PrepareGrid(App& app, int records) {
  app.Doc.NEntRec = records;
  app.Doc.Cells.SetCols(app.Doc.NEntItem + 1);
  app.Doc.Cells.SetRows(records + 1);
  app.Doc.Cells.SetText(0, 0, "No.");
  for (int i = 1; i <= app.Doc.NEntItem; ++i)
    app.Doc.Cells.SetText(0, i, ItemHeading(i, Trim(app.Doc.ItemTable[static_cast<std::size_t>(i)].Name)));
  for (int r = 1; r <= records; ++r) app.Doc.Cells.SetText(r, 0, std::to_string(r));
}

// Runs in two passes because the tests need the answers' effects centred on the mean over all
// persons, which is known only after every person has been answered and scored. The draw order
// (all persons' answers first, then all tests) is part of what a seed reproduces.
void FillSolkPersons(App& app, int persons, std::uint32_t seed) {
  Rng rng(seed);
  PrepareGrid(app, persons);
  std::vector<Person> people(static_cast<std::size_t>(persons));
  std::vector<std::array<double, 4>> effects;
  std::array<double, 4> meanEffect{};
  for (int k = 0; k < persons; ++k) {
    Person& p = people[static_cast<std::size_t>(k)];
    p.sex = Chance(rng, 0.6) ? 1 : 2;
    // A workforce: most between 25 and 60, a few up to 70.
    p.age = static_cast<int>(std::clamp(std::round(Normal(rng, 42, 12)), 18.0, 70.0));
    p.habit = Normal(rng, 0, 1);
    p.cells[0] = std::to_string(k + 1);
    const auto& given = p.sex == 1 ? kMaleNames : kFemaleNames;
    p.cells[1] = std::string(kFamilyNames[Pick(rng, 0, 19)]) + "　" + given[Pick(rng, 0, 9)];
    // Ids rise by 37 per person with up to 30 added: person 0 gets S10000..S10030 and person 1
    // S10037..S10067, so they never collide.
    p.cells[2] = fmt::format("S{:05d}", 10000 + 37 * k + Pick(rng, 0, 30));
    p.cells[3] = std::to_string(Pick(rng, 1, 5));
    p.cells[5] = std::to_string(p.sex);
    p.cells[6] = std::to_string(p.age);
    Answers(rng, p);
    effects.push_back(Effects(app, p));
    for (int s = 1; s <= 3; ++s) meanEffect[static_cast<std::size_t>(s)] += effects.back()[static_cast<std::size_t>(s)] / persons;
  }
  for (int k = 0; k < persons; ++k) {
    Person& p = people[static_cast<std::size_t>(k)];
    std::array<double, 4> centred{};
    for (int s = 1; s <= 3; ++s)
      centred[static_cast<std::size_t>(s)] = effects[static_cast<std::size_t>(k)][static_cast<std::size_t>(s)] - meanEffect[static_cast<std::size_t>(s)];
    Tests(rng, p, centred);
    p.cells[47] = Date(rng);
    p.cells[48] = Chance(rng, 0.05) ? "腰痛のため背筋力は軽めに実施" : "";
    // Cleared after Tests, which needed the age; this hits persons 51, 148, 245 and so on.
    if (k % 97 == 50) p.cells[6].clear();  // age not given
  }
  // Row k + 1 gets person k, which also replaces the row 1 that Effects used.
  for (int k = 0; k < persons; ++k) app.Doc.Cells.SetRowTexts(k + 1, people[static_cast<std::size_t>(k)].cells);
}

namespace {

// Work phases of an assembly workplace, as work codes of kembo.ifp:
// 1 準備, 2 運搬, 3 組立, 4 検査, 5 清掃・片付け, 6 その他.
struct Posture {
  int back, arms, legs, load;
  double weight;
  const char* comment;
};

// Entry 0 is empty, so work codes 1..6 index their postures directly; any other code is out of
// range.
const std::vector<Posture>& PosturesOf(int work) {
  static const std::vector<std::vector<Posture>> table = {
      {},
      {{1, 1, 2, 1, 5, ""}, {2, 1, 2, 1, 3, "工具をそろえる"}, {1, 1, 7, 1, 2, ""}, {4, 1, 4, 1, 1, "下段の棚から部品を出す"}},
      {{1, 1, 7, 2, 4, "台車で部品を運ぶ"}, {2, 1, 4, 2, 2, "部品箱を持ち上げる"}, {4, 1, 2, 3, 1, "ねじりながら箱を移す"},
       {1, 1, 2, 2, 2, ""}, {2, 2, 7, 2, 1, "棚上段へ箱を載せる"}},
      {{2, 1, 2, 1, 5, ""}, {1, 1, 2, 1, 4, ""}, {3, 1, 2, 1, 2, "横の部品を取る"}, {2, 2, 2, 1, 1, "上方のねじ締め"},
       {2, 1, 4, 1, 1, "低い位置の組付け"}, {1, 1, 1, 1, 1, ""}},
      {{1, 1, 1, 1, 5, ""}, {2, 1, 1, 1, 3, "目視検査"}, {1, 1, 2, 1, 2, ""}},
      {{2, 1, 4, 1, 3, "床の清掃"}, {4, 1, 4, 1, 1, ""}, {2, 1, 6, 1, 1, "しゃがんで床面を拭く"}, {1, 3, 2, 1, 1, "高所の拭き取り"},
       {1, 1, 7, 2, 1, "ごみを運ぶ"}},
      {{1, 1, 7, 1, 3, "移動"}, {1, 1, 1, 1, 2, "打ち合わせ"}, {1, 1, 2, 1, 2, ""}},
  };
  return table[static_cast<std::size_t>(work)];
}

}  // namespace

void FillKemboObservations(App& app, int minutes, std::uint32_t seed) {
  Rng rng(seed);
  const int records = minutes * 2;
  app.Doc.FileProperty.FileComment[1] = "00:00:30";
  PrepareGrid(app, records);
  // The hour: preparation, three carry-assemble-inspect cycles with a short
  // break, then cleaning up.
  std::vector<std::pair<int, int>> phases = {{1, 10}, {2, 6}, {3, 16}, {4, 6}, {2, 5}, {3, 16}, {4, 6},
                                             {6, 8},  {2, 5}, {3, 14}, {4, 8}, {5, 20}};
  std::vector<int> work;
  for (auto [code, count] : phases) work.insert(work.end(), static_cast<std::size_t>(count), code);
  // The phases add up to 120 records, one hour at two per minute; a longer run is padded with code
  // 5 and a shorter one is cut.
  work.resize(static_cast<std::size_t>(records), 5);

  for (int r = 1; r <= records; ++r) {
    int seconds = (r - 1) * 30;
    int code = work[static_cast<std::size_t>(r - 1)];
    const auto& postures = PosturesOf(code);
    std::vector<double> weights;
    for (const Posture& p : postures) weights.push_back(p.weight);
    // Weighted draw: for work 1, the weights 5, 3, 2 and 1 give the first posture 5/11 of the
    // records.
    const Posture& p = postures[static_cast<std::size_t>(std::discrete_distribution<int>(weights.begin(), weights.end())(rng))];
    std::vector<std::string> cells(9);
    cells[0] = std::to_string(r);
    // Elapsed time of the record: r = 121 is 3600 s, written "01:00:00".
    cells[1] = fmt::format("{:02d}:{:02d}:{:02d}", seconds / 3600, seconds / 60 % 60, seconds % 60);
    cells[2] = std::to_string(p.back);
    cells[3] = std::to_string(p.arms);
    cells[4] = std::to_string(p.legs);
    cells[5] = std::to_string(p.load);
    // Action category judged from the four posture codes with the loaded KEMBO table.
    cells[6] = JudgeAc(app.Kembo, cells[2], cells[3], cells[4], cells[5]);
    cells[7] = std::to_string(code);
    cells[8] = p.comment;
    app.Doc.Cells.SetRowTexts(r, cells);
  }
}

}  // namespace talo::sample
