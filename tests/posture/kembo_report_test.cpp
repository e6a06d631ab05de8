// The OWAS evaluation report, checked through its text export and its
// primitive dump.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Version.h"
#include "platform/ReportView.h"
#include "posture/KemboFixture.h"
#include "posture/KemboReport.h"
#include "support/FakeUi.h"

namespace talo {
namespace {

// Compares with a golden file; TALO_UPDATE_GOLDEN=1 writes it instead
// (then read the new file line by line before committing it).
void ExpectGolden(const std::string& name, const std::string& actual) {
  const std::string path = std::string(TALO_SOURCE_DIR) + "/tests/posture/golden/" + name;
  if (std::getenv("TALO_UPDATE_GOLDEN")) std::ofstream(path, std::ios::binary) << actual;
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(actual, s.str()) << name;
}

// The text export (LF) of the report, without its title line, which
// carries the program version.
std::string ReportBody(App& app) {
  FakeUi ui;
  ReportView doc;
  EXPECT_TRUE(KemboReport(app, ui, doc));
  std::string text = ExportText(doc.Output(), "\n");
  const std::string title = "OWAS法による作業姿勢評価システム KEMBO ver." + std::to_string(VersionMajor) + "." +
                            std::to_string(VersionMinor) + "." + std::to_string(VersionRevision) +
                            "　　TALO/KEMBO/SOLK 開発グループ\n";
  EXPECT_EQ(text.substr(0, title.size()), title);
  return text.substr(text.find('\n') + 1);
}

// Three work codes: code 1 has one AC1 and one AC3 record, code 2 has none,
// code 3 holds the cells that read as numbers ("2.0", " 2 ", "03"), and one
// record has no work code.
TEST(KemboReport, ThreeWorkCodesMatchesGolden) {
  App app = KemboApp(3);
  AddRecord(app, "09:00:00", "1", "1", "2", "1", "1", "準備");
  AddRecord(app, "09:00:30", "3", "2", "4", "2", "1", "かがんで部品を取る作業が長く続いた");
  AddRecord(app, "09:01:00", "2.0", "1", "2", "1", "3", "judged AC2, back counted missing");
  AddRecord(app, "09:01:30", " 2 ", "3", "7", "1", "03", "back code 2 in both");
  AddRecord(app, "09:02:00", "4", "1", "6", "3", "", "no work code");
  AddRecord(app, "9:2:30", "-", "1", "2", "1", "3", "not judged");
  ExpectGolden("kembo_three_codes.txt", ReportBody(app));
}

TEST(KemboReport, NoWorkCodesMatchesGolden) {
  App app = KemboApp(0);
  AddRecord(app, "10:00:00", "4", "3", "5", "3", "", "両膝をついて床下を点検");
  AddRecord(app, "10:00:30", "1", "1", "1", "1", "2");
  AddRecord(app, "10:01:00", "1", "2", "2", "1", "");
  AddRecord(app, "10:01:30", "", "", "", "", "");
  ExpectGolden("kembo_no_codes.txt", ReportBody(app));
}

// More than ten listed time points put the cross table on a new page.
TEST(KemboReport, ElevenListedPointsStartANewPage) {
  for (int listed : {10, 11}) {
    App app = KemboApp(2);
    for (int i = 0; i < listed; ++i) AddRecord(app, "11:00:00", "3", "1", "2", "1", "1");
    AddRecord(app, "11:30:00", "1", "1", "2", "1", "2");
    const std::string body = ReportBody(app);
    const std::string count = "AC3とAC4の時点数： " + std::to_string(listed) + "\n\n\n\n";
    const std::string cross = "【各時点の姿勢のAC判定と作業コードとのクロス表】\n";
    EXPECT_NE(body.find(count + (listed > 10 ? "\f\n" : "") + cross), std::string::npos) << body;
  }
}

TEST(KemboReport, NumberTexts) {
  struct Case {
    long long count, total;
    const char* pct;
  } cases[] = {
      {1, 16, "  6.3"},  {1, 12, "  8.3"},   {1, 1, "100.0"},  {0, 5, "  0.0"},  {1, 8, " 12.5"},
      {1, 3, " 33.3"},   {2, 3, " 66.7"},    {1, 80, "  1.3"}, {3, 80, "  3.8"}, {1, 800, "  0.1"},
      {1, 2000, "  0.1"}, {1, 2001, "  0.0"}, {9999, 9999, "100.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Pct5(c.count, c.total), c.pct) << c.count << "/" << c.total;
  EXPECT_EQ(Count4(0), "   0");
  EXPECT_EQ(Count4(9999), "9999");
  EXPECT_EQ(Count4(12345), "12345");
}

// Shares exactly on the edges of the bands belong to the upper band.
TEST(PostureCharts, JudgementByShareOfTime) {
  struct Case {
    int row;
    long long count;  // of 1000
    const char* judged;
  } cases[] = {
      {1, 1000, "1"},   {5, 0, "1"},      {2, 249, "1"},    {2, 250, "1・2"}, {2, 349, "1・2"},
      {2, 350, "2"},    {2, 749, "2"},    {2, 750, "2・3"}, {2, 850, "3"},    {6, 850, "3"},
      {10, 250, "1・2"}, {3, 149, "1"},    {3, 150, "1・2"}, {3, 250, "2"},    {3, 450, "2・3"},
      {13, 550, "3"},   {4, 0, "1・2"},   {4, 99, "1・2"},  {4, 100, "2"},    {4, 250, "2・3"},
      {11, 350, "3"},   {12, 650, "3・4"}, {4, 750, "4"},    {4, 1000, "4"},   {7, 150, "1・2"},
      {7, 250, "2"},    {7, 650, "2・3"}, {7, 750, "3"},    {8, 849, "1"},    {8, 850, "1・2"},
      {8, 950, "2"},    {9, 749, "1"},    {9, 750, "1・2"}, {14, 850, "2"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShareJudgement(c.row, c.count, 1000), c.judged) << c.row << " " << c.count;
}

// One chart without work codes: the back code 4 row at several shares.
TEST(PostureCharts, MarkerCountAndJudgementOfARow) {
  struct Case {
    int code4;  // of 100 valid back observations
    const char* text;
    double bands;  // marker centre, in bands from the start of the bands
    const char* judged;
  } cases[] = {
      {12, "  12 ( 12.0)", 1.2, "2"},
      {8, "   8 (  8.0)", 0.8, "1・2"},
      {30, "  30 ( 30.0)", 3.0, "2・3"},
      {100, " 100 (100.0)", 10.0, "4"},
  };
  for (const Case& c : cases) {
    KemboCounts counts(0);
    counts.PartByWork[1][4] = c.code4;
    counts.PartByWork[1][1] = 100 - c.code4;
    counts.PartByWork[1][5] = 7;  // back missing: not in the denominator
    counts.PartByWork[1][6] = 5;  // arms code 1 of 5
    ReportView doc;
    doc.StartDoc();
    DrawPostureCharts(doc, counts, ItemDef{});
    const double H = 1.1 * 240, Wc = 330;
    const double X0 = 1440 + 1.5 * H, Xa = X0 + 500 + 2000 + 1300 + 500;
    // The rows are read in drawing order: label, bands, count, judgement.
    const std::string text = ExportText(doc.Output(), "\n");
    EXPECT_NE(text.find("　　　4.ひねりと側屈\n1 2\n2\n2\n3\n3\n3\n3\n4\n4\n4\n" + std::string(c.text) + "\n" +
                        c.judged + "\n"),
              std::string::npos)
        << text;
    // The marker of row 4 is centred on the share, 0.2 bands wide.
    bool found = false;
    for (const ReportItem& item : doc.Page(0).items) {
      if (item.kind != ReportItem::Kind::Rect || item.brush != BrushStyle::Solid) continue;
      const double centre = (item.x1 + item.x2) / 2;
      if (std::abs(centre - (Xa + c.bands * Wc)) < 1e-6 && std::abs(item.x2 - item.x1 - 0.2 * Wc) < 1e-6)
        found = true;
    }
    EXPECT_TRUE(found) << c.code4;
  }
}

// A group without valid back codes shows no marker and no judgement there.
TEST(PostureCharts, NoValidBackCodes) {
  KemboCounts counts(0);
  counts.PartByWork[1][5] = 3;   // back missing only
  counts.PartByWork[1][7] = 3;   // arms code 2: 100 %
  counts.PartByWork[1][11] = 3;  // legs code 2: 100 %
  ReportView doc;
  doc.StartDoc();
  DrawPostureCharts(doc, counts, ItemDef{});
  const std::string text = ExportText(doc.Output(), "\n");
  EXPECT_NE(text.find("背部　1.まっすぐ\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n   0 (  -  )\n　　　2.前屈か後屈"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("   3 (100.0)\n3\n"), std::string::npos);  // arms 2 at 100 %: AC3
  EXPECT_NE(text.find("   3 (100.0)\n2\n"), std::string::npos);  // legs 2 at 100 %: AC2
  int markers = 0;
  for (const ReportItem& item : doc.Page(0).items)
    if (item.kind == ReportItem::Kind::Rect && item.brush == BrushStyle::Solid) ++markers;
  EXPECT_EQ(markers, 3 + 7);  // the arms and legs rows only
}

}  // namespace
}  // namespace talo
