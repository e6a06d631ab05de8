// Whole evaluation sheets of a small fixture compared with golden text
// exports (the sheets' texts in reading order). The fixture holds a person
// with every block of the comments, one outside the reference curves' ages,
// one with most tests missing and one without any negative effect, in
// departments 1, 3, 13 and none. TALO_UPDATE_GOLDEN=1 writes the files anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "fitness/IndividualSheet.h"
#include "fitness/OverallSheet.h"
#include "fitness/SheetFixture.h"
#include "platform/PageDocument.h"
#include "support/FakeUi.h"

namespace talo {
namespace {

struct GoldenPersons : solktest::SheetApp {
  GoldenPersons() : SheetApp(4) {
    CommentList& cl = app.Solk.Comments;
    // Effects per score kind (musculoskeletal, endurance, overall).
    auto effect = [this](int f, int c, double e1, double e2, double e3) {
      app.Solk.Eval.CatEffect(f, 1, c) = e1;
      app.Solk.Eval.CatEffect(f, 2, c) = e2;
      app.Solk.Eval.CatEffect(f, 3, c) = e3;
    };
    effect(1, 2, -1.2, -2.4, -1.8);  // health
    effect(3, 2, -0.8, -0.3, -0.55);
    cl.CatCount(5) = 3;              // health, three answers, both others lose
    cl.CatLabel(3, 5) = "時々　";
    effect(5, 2, -0.4, -0.2, -0.3);
    effect(5, 3, -1.1, -0.9, -1.0);
    effect(9, 2, -0.5, 0.2, -0.15);
    effect(10, 2, -0.9, -0.6, -0.75);  // work
    effect(14, 2, -0.6, -1.0, -0.8);
    effect(20, 2, -0.7, -1.5, -1.1);   // exercise
    cl.RefCat(23) = 2;
    effect(23, 1, 1.5, 2.5, 2.0);
    auto person = [this](int r, std::initializer_list<std::pair<int, const char*>> cells) {
      for (const auto& [item, text] : cells) Set(r, item, text);
    };
    // Every block: negative effects in all groups, not exercising.
    person(1, {{1, "青木 一郎"}, {2, "G001"}, {3, "1"},  {4, "2"},   {5, "1"},   {6, "40"},  {7, "170"},
               {8, "75"},       {9, "2"},    {11, "3"}, {15, "2"},  {16, "9"},  {20, "2"}, {26, "2"},
               {29, "48"},      {30, "50"},  {31, "44"}, {33, "150"}, {35, "20"}, {36, "10"}, {38, "30"},
               {40, "350"},     {42, "360"}, {45, "38.5"}, {46, "2"}});
    // 105 years: no reference, every score missing.
    person(2, {{1, "井上 花子"}, {2, "G002"}, {3, "3"}, {4, "1"}, {5, "2"}, {6, "105"}, {11, "2"}, {29, "20"},
               {35, "5"}, {45, "20"}, {46, "2"}});
    // Only one-leg standing and oxygen uptake measured.
    person(3, {{1, "上田 美咲"}, {2, "G003"}, {3, "13"}, {5, "2"}, {6, "30"}, {9, "2"}, {20, "2"},
               {38, "20"}, {39, "25"}, {45, "33"}, {46, "1"}});
    // Reference answers only and exercising: no negative effect at all.
    person(4, {{1, "江藤 健"}, {2, "G004"}, {5, "1"}, {6, "25"}, {4, "1"}, {9, "1"}, {11, "1"}, {16, "5"},
               {20, "1"}, {26, "1"}, {29, "80"}, {33, "260"}, {35, "40"}, {36, "-20"}, {38, "120"},
               {40, "250"}, {45, "70"}, {46, "1"}});
  }
};

std::string GoldenPath(const std::string& name) {
  return std::string(TALO_SOURCE_DIR) + "/tests/fitness/golden/" + name;
}

void ExpectGolden(const std::string& name, const std::string& actual) {
  if (std::getenv("TALO_UPDATE_GOLDEN")) {
    std::ofstream(GoldenPath(name), std::ios::binary) << actual;
    return;
  }
  std::ifstream in(GoldenPath(name), std::ios::binary);
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(actual, expected.str()) << name << " differs; TALO_UPDATE_GOLDEN=1 writes it anew";
}

std::string Individual(bool detailed) {
  GoldenPersons s;
  FakeUi ui;
  ReportView writer;
  WriteIndividualSheets(s.app, ui, writer, 1, 4, detailed);
  return ExportText(writer.TakeOutput(), "\n");
}

std::string Overall(const char* codes, bool detailed) {
  GoldenPersons s;
  FakeUi ui;
  ReportView writer;
  RunOverallEvaluation(s.app, ui, writer, 1, 4, codes, detailed);
  return ExportText(writer.TakeOutput(), "\n");
}

TEST(SheetGolden, IndividualSheets) {
  ExpectGolden("individual_simple.txt", Individual(false));
  ExpectGolden("individual_detailed.txt", Individual(true));
}

TEST(SheetGolden, OverallSheets) {
  ExpectGolden("overall_all_detailed.txt", Overall("", true));
  ExpectGolden("overall_depts_simple.txt", Overall("1,3", false));
  ExpectGolden("overall_nobody.txt", Overall("9", false));
}

// The bars of scores beyond both ends of the scales, as drawn.
TEST(SheetGolden, BarsClippedAtTheScaleEnds) {
  GoldenPersons s;
  FakeUi ui;
  ReportView writer;
  WriteIndividualSheets(s.app, ui, writer, 4, 4, false);
  ExpectGolden("individual_clipped_dump.txt", writer.TakeOutput().Dump());
  ReportView overall;
  RunOverallEvaluation(s.app, ui, overall, 4, 4, "", false);
  ExpectGolden("overall_clipped_dump.txt", overall.TakeOutput().Dump());
}

}  // namespace
}  // namespace talo
