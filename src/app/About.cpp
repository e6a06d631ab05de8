/*
 * Builds the about-box texts from the document's SystemName: "KEMBO" and "SOLK" each get their own
 * title and description, and any other name gets the plain description with an empty title. The
 * window icon is chosen by the system as well, and its path is returned only when a regular file
 * of that name exists in the program folder.
 */
#include "app/About.h"

#include <sys/stat.h>

#include "Version.h"

namespace talo {

AboutText AboutBoxText(const App& app) {
  const std::string& system = app.Doc.FileProperty.SystemName;
  AboutText t;
  t.caption = system + "のﾊﾞｰｼﾞｮﾝ情報";
  t.heading = "統計解析ソフトTALO";
  if (system == "KEMBO") {
    t.title = "KEMBO - Evaluation of Musculoskeletal Burden at Work by the OWAS Method";
    t.description =
        "本ソフトは、汎用統計解析ソフトTALOに、作業による筋骨格系負担評価のためのシステムであるKEMBOを組み込んだものである。";
  } else if (system == "SOLK") {
    t.title = "SOLK - Support System for Health Promotion by Fitness Evaluation";
    t.description =
        "本ソフトは、汎用統計解析ソフトTALOに、健康づくり支援システムであるSOLKを組み込んだものである。";
  } else {
    t.description = "本ソフトは、汎用の統計解析ソフトである。";
  }
  t.version = "ﾊﾞｰｼﾞｮﾝ " + std::to_string(VersionMajor) + "." + std::to_string(VersionMinor) + "." +
              std::to_string(VersionRevision);
  t.disclaimer =
      "警告：　本ソフトは、開発途上にある。本ソフトの使用によって受けた不利益の責任を開発者はいっさい請け負わない。";
  return t;
}

std::string SystemIconPath(const App& app) {
  std::string name = "talo.ico";
  if (app.IsKembo()) name = "kembo.ico";
  else if (app.IsSolk()) name = "solk.ico";
  std::string path = app.ProgramFile(name);
  struct stat st {};
  // A missing file, or a directory of that name, yields an empty path.
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  return path;
}

void StartSysInfo(App& app, Ui& ui) {
  ui.Message("現時点ではｼｽﾃﾑ情報を使用できません", app.Doc.FileProperty.SystemName, Icon::None);
}

}  // namespace talo
