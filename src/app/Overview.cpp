/*
 * Builds the help overview as an A4 portrait page document and puts it in the result window; for
 * KEMBO the text comes from kembo.txt, and every other system gets a placeholder.
 */
#include "app/Overview.h"

#include <string>

#include "app/OutputWindows.h"
#include "platform/ReportView.h"
#include "platform/Text.h"

namespace talo {

void ShowOverview(App& app, Ui& ui) {
  std::string text;
  if (app.IsKembo()) {
    TextFile file = ReadCp932File(app.ProgramFile("kembo.txt"));
    // A missing file shows nothing and gives no message.
    if (file.missing) return;
    if (!file.ok) {
      // A damaged file is named rather than shown as garbage.
      ui.Message("概要説明ファイル kembo.txt を読み込めません\n" + file.error, "KEMBOシステムエラー",
                 Icon::Warning);
      return;
    }
    text = std::move(file.text);
  } else {
    text = "(準備中）";
  }
  ReportView doc;
  doc.SetPaperSize(PaperSize::A4);
  doc.SetOrientation(Orientation::Portrait);
  doc.StartDoc();
  doc.Text(text);
  doc.EndDoc();
  app.Reports.Put(kOverviewReport, doc.TakeOutput());
  ShowResultWindow(app, ui);
}

}  // namespace talo
