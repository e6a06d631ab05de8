// Speed of the result window: building a long document, opening it in the
// preview, turning a page, and exporting to PDF.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <string>

#include "platform/ReportView.h"
#include "platform/ui/ReportPainter.h"
#include "platform/ui/ReportPreview.h"

namespace {

QApplication& Qt() {
  static int argc = 1;
  static char name[] = "report_output_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return new QApplication(argc, argv);
  }();
  return *app;
}

// A page like the posture report's: a heading, a bordered table, lines of
// the time-point list and a chart frame with lines and markers.
void WritePages(talo::ReportView& doc, int pages) {
  doc.SetPaperSize(talo::PaperSize::A4);
  doc.SetOrientation(talo::Orientation::Portrait);
  doc.StartDoc();
  for (int p = 1; p <= pages; ++p) {
    if (p > 1) doc.NewPage();
    doc.Text("ＯＷＡＳ評価レポート　" + std::to_string(p) + "ページ\r\n\r\n");
    doc.StartTable();
    doc.SetTableRows(5);
    doc.SetTableCols(7);
    for (int c = 1; c <= 7; ++c) doc.SetTableColWidth(c, c == 1 ? "1.2in" : "0.9in");
    for (int r = 1; r <= 5; ++r)
      for (int c = 1; c <= 7; ++c) doc.SetTableCell(r, c, c == 1 ? " 1. 運搬作業" : "  12( 25.0)");
    doc.SetTableBorders(true);
    doc.EndTable();
    for (int i = 0; i < 30; ++i)
      doc.Text("　10:15:30　　 2141(3)　　　3　　　重量物の持ち上げ\r\n");
    const double y = doc.CurrentY();
    doc.SetBrushStyle(talo::BrushStyle::Transparent);
    doc.DrawRectangle(1800, y, 10000, y + 3000);
    doc.SetBrushStyle(talo::BrushStyle::Solid);
    for (int q = 1; q < 14; ++q) doc.DrawLine(4000, y + q * 214, 10000, y + q * 214);
    doc.SetPenStyle(talo::PenStyle::Dot);
    for (int k = 1; k < 10; ++k) doc.DrawLine(6000 + k * 400, y, 6000 + k * 400, y + 3000);
    doc.SetPenStyle(talo::PenStyle::Solid);
    for (int m = 0; m < 14; ++m) doc.DrawRectangle(6500 + m * 100, y + m * 214 + 10, 6540 + m * 100, y + m * 214 + 200);
  }
  doc.EndDoc();
}

void BM_BuildDocument1000Pages(benchmark::State& state) {
  for (auto _ : state) {
    talo::ReportView doc;
    WritePages(doc, 1000);
    benchmark::DoNotOptimize(doc.PageCount());
  }
}
BENCHMARK(BM_BuildDocument1000Pages)->Unit(benchmark::kMillisecond);

// Target: under 1 s from a finished 1000-page document to the first page on
// screen.
void BM_PreviewOpen1000Pages(benchmark::State& state) {
  Qt();
  talo::ReportView doc;
  WritePages(doc, 1000);
  for (auto _ : state) {
    talo::ReportPreview preview;
    preview.resize(800, 1000);
    preview.SetDocument(&doc.Output());
    QImage shown = preview.grab().toImage();
    benchmark::DoNotOptimize(shown.constBits());
  }
}
BENCHMARK(BM_PreviewOpen1000Pages)->Unit(benchmark::kMillisecond);

// Target: under 50 ms to turn a page and draw it.
void BM_PreviewPageTurn(benchmark::State& state) {
  Qt();
  talo::ReportView doc;
  WritePages(doc, 1000);
  talo::ReportPreview preview;
  preview.resize(800, 1000);
  preview.SetDocument(&doc.Output());
  int page = 0;
  for (auto _ : state) {
    page = (page + 1) % doc.PageCount();
    preview.GoToPage(page);
    QImage shown = preview.grab().toImage();
    benchmark::DoNotOptimize(shown.constBits());
  }
}
BENCHMARK(BM_PreviewPageTurn)->Unit(benchmark::kMillisecond);

// Target: under 2 s for 100 pages.
void BM_PdfExport100Pages(benchmark::State& state) {
  Qt();
  talo::ReportView doc;
  WritePages(doc, 100);
  const std::string path = QDir::tempPath().toStdString() + "/talo_report_bench.pdf";
  for (auto _ : state) {
    talo::OutputResult result = talo::ExportReportPdf(doc.Output(), path);
    if (!result.Ok()) state.SkipWithError(result.error.c_str());
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_PdfExport100Pages)->Unit(benchmark::kMillisecond);

}  // namespace
