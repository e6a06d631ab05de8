// Windows of the output side: the report renderer, the result window with
// its preview, PDF export, the status window, the progress window and the
// about box.
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QWheelEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "app/ui/frmAbout.h"
#include "app/ui/frmProg.h"
#include "app/ui/frmResult.h"
#include "app/ui/frmStatus.h"
#include "platform/ReportView.h"
#include "platform/TextWidth.h"
#include "platform/ui/ReportPainter.h"
#include "platform/ui/ReportPreview.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

using namespace talo;

namespace {

// Coordinates are in twips, 1440 per inch, so the frame runs from 1 to 6 inches across. Each page
// opens with a heading that carries its number, which lets the PDF and print tests tell pages
// apart.
void WriteSampleDocument(ReportView& doc, int pages) {
  doc.SetPaperSize(PaperSize::A4);
  doc.SetOrientation(Orientation::Portrait);
  doc.StartDoc();
  for (int p = 1; p <= pages; ++p) {
    // NewPage is called only between pages, so the document has exactly `pages` pages.
    if (p > 1) doc.NewPage();
    doc.Text("姿勢評価レポート　" + std::to_string(p) + "ページ\r\n\r\n");
    doc.StartTable();
    doc.SetTableRows(2);
    doc.SetTableCols(3);
    doc.SetTableColWidth(1, "1.2in");
    doc.SetTableColWidth(2, "0.9in");
    doc.SetTableColWidth(3, "0.9in");
    doc.SetTableCell(1, 1, "作業コード");
    doc.SetTableCell(1, 2, "AC1");
    doc.SetTableCell(1, 3, "計");
    doc.SetTableCell(2, 1, " 1. 運搬");
    doc.SetTableCell(2, 2, "   3( 75.0)");
    doc.SetTableCell(2, 3, "   4(100.0)");
    doc.SetTableBorders(true);
    doc.EndTable();
    // The drawings start 240 twips below where the table ended.
    const double y = doc.CurrentY() + 240;
    doc.SetBrushStyle(BrushStyle::Transparent);
    doc.DrawRectangle(1440, y, 8640, y + 2000);
    // Brush and pen go back to solid after each use, so every page starts with the same drawing
    // state.
    doc.SetBrushStyle(BrushStyle::Solid);
    doc.DrawRectangle(3000, y + 200, 3200, y + 1800);
    doc.SetPenStyle(PenStyle::Dot);
    doc.DrawLine(5000, y, 5000, y + 2000);
    doc.SetPenStyle(PenStyle::Solid);
  }
  doc.EndDoc();
}

QString PdfText(const QString& path) {
  QProcess p;
  // "-" sends the text to standard output. If the tool is missing or takes longer than 20 s, the
  // result is empty and the content checks fail.
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
  if (!p.waitForFinished(20000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

class OutputWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  // The renderer draws with IPAGothic at the widths the document measured,
  // so layout on screen, paper and PDF is the document's own.
  void fontAdvancesMatchMeasuredWidths() {
    const QFont font = ReportFont("IPAGothic", 10);
    // QFontInfo reports the family actually resolved, so font substitution fails the test.
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("IPAGothic"));
    QFontMetricsF metrics(font);
    for (const char* text : {"A", "AC判定", "ｼｽﾃﾑ情報", "   3( 75.0)", "背部　1.まっすぐ", "1・2", "□"}) {
      // The expected advance is 100 per half-width unit as HalfWidthUnits counts them. The samples
      // mix half-width kana, full-width text, spaces and symbols, with 0.5 tolerance.
      const double expected = HalfWidthUnits(text) * 100.0;
      QVERIFY2(qAbs(metrics.horizontalAdvance(QString::fromUtf8(text)) - expected) < 0.5, text);
    }
  }

  void resultWindowNavigatesAndZooms() {
    App app;
    FakeUi ui;
    ReportView sample;
    WriteSampleDocument(sample, 3);
    app.Reports.Put("sample", sample.TakeOutput());
    frmResult window(app, ui);
    window.resize(600, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("全体評価結果の表示"));
    ReportPreview* preview = window.vspRst;
    QCOMPARE(preview->PageCount(), 3);
    QCOMPARE(preview->CurrentPage(), 0);
    window.GoNext();
    QCOMPARE(preview->CurrentPage(), 1);
    window.GoLast();
    QCOMPARE(preview->CurrentPage(), 2);
    // GoNext on the last page is clamped and does not wrap.
    window.GoNext();  // stays on the last page
    QCOMPARE(preview->CurrentPage(), 2);
    window.GoPrevious();
    QCOMPARE(preview->CurrentPage(), 1);
    window.GoFirst();
    QCOMPARE(preview->CurrentPage(), 0);

    QTest::keyClick(preview, Qt::Key_PageDown);
    QCOMPARE(preview->CurrentPage(), 1);
    QTest::keyClick(preview, Qt::Key_End);
    QCOMPARE(preview->CurrentPage(), 2);

    window.SetZoomChoice(0);  // fit width
    const double fitWidth = preview->Scale();
    // At fit width, the A4 width times the scale fills the viewport less 32 pixels, to within one
    // pixel.
    QVERIFY(qAbs(fitWidth * ReportView::kA4Width - (preview->viewport()->width() - 32)) < 1);
    window.SetZoomChoice(1);  // whole page
    QVERIFY(preview->Scale() < fitWidth);
    // Whole-page zoom is smaller than fit width and makes the full A4 height fit the viewport.
    QVERIFY(preview->Scale() * ReportView::kA4Height <= preview->viewport()->height());
    QCOMPARE(preview->CurrentPage(), 2);  // zoom keeps the page
    window.SetZoomChoice(5);  // 100%
    QCOMPARE(preview->ZoomPercent(), 100);

    // Ctrl+wheel zooms in steps of 10 %, and the zoom list shows it.
    auto* zoomBox = window.findChild<QComboBox*>();
    QVERIFY(zoomBox);
    QCOMPARE(zoomBox->currentText(), QStringLiteral("100%"));
    const QPointF at(50, 50);
    // An angleDelta of 120 is one wheel notch. With Ctrl held it zooms instead of scrolling.
    QWheelEvent wheel(at, preview->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(preview->viewport(), &wheel);
    QCOMPARE(preview->ZoomPercent(), 110);
    QCOMPARE(zoomBox->currentText(), QStringLiteral("110%"));
    QCOMPARE(preview->CurrentPage(), 2);

    // Scrolling moves the current page.
    window.SetZoomChoice(0);
    window.GoFirst();
    // At fit width, scrolling to the bottom makes the last page the current one.
    preview->verticalScrollBar()->setValue(preview->verticalScrollBar()->maximum());
    QCOMPARE(preview->CurrentPage(), 2);

    window.GoFirst();
    window.grab().save(QDir::tempPath() + QStringLiteral("/talo_result_window.png"));

    // A document replaced while shown (a report that was aborted and not
    // shown again) is laid out anew when painted.
    ReportView again;
    again.StartDoc();
    again.Text("a");
    again.NewPage();
    app.Reports.Put("sample", again.TakeOutput());
    // Painting triggers the new layout. The second page comes from NewPage, and the current page
    // is held within the new page count.
    window.grab();
    QCOMPARE(preview->PageCount(), 2);
    QVERIFY(preview->CurrentPage() <= 1);
    QCOMPARE(window.findChild<QLabel*>()->text(), QStringLiteral(" / 2 "));

    // Another document is shown after a reload.
    ReportView other;
    other.StartDoc();
    other.Text("(準備中）");
    other.EndDoc();
    app.Reports.Put("other", other.TakeOutput());
    // Reload shows the one-page document put last and goes back to the first page.
    window.Reload();
    QCOMPARE(preview->PageCount(), 1);
    QCOMPARE(preview->CurrentPage(), 0);

    QSignalSpy closed(&window, &frmResult::Closed);
    window.close();
    QCOMPARE(closed.count(), 1);
  }

  void pdfHoldsTheJapaneseText() {
    TempDir dir;
    ReportView doc;
    WriteSampleDocument(doc, 2);
    const std::string path = dir.File("結果.pdf");
    // An empty error string means the export succeeded.
    QCOMPARE(QString::fromStdString(ExportReportPdf(doc.Output(), path).error), QString());
    const QString text = PdfText(QString::fromStdString(path));
    for (const char* expected : {"姿勢評価レポート", "1ページ", "2ページ", "作業コード", "1. 運搬", "4(100.0)"})
      QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    // pdftotext ends every page with a form feed, so counting them counts pages.
    QCOMPARE(text.count(QLatin1Char('\f')), 2);  // two pages

    // Placed where the document put it: the table's first cell text starts
    // at the left margin plus the cell inset, 1500 twips = 75 pt.
    QProcess bbox;
    bbox.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                             QStringLiteral("-l"), QStringLiteral("1"),
                                             QString::fromStdString(path), QStringLiteral("-")});
    QVERIFY(bbox.waitForFinished(20000));
    const QString boxes = QString::fromUtf8(bbox.readAllStandardOutput());
    // Captures xMin, the left edge in points, of the word box holding the table's first cell text.
    QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>作業コード</word>"));
    auto match = word.match(boxes);
    QVERIFY2(match.hasMatch(), qPrintable(boxes));
    QVERIFY2(qAbs(match.captured(1).toDouble() - 75.0) < 0.5, qPrintable(match.captured(1)));
  }

  // The printer path with a file printer: the page range and the current
  // page choose what is printed.
  void printingHonoursTheRange() {
    TempDir dir;
    ReportView doc;
    WriteSampleDocument(doc, 3);
    // from and to are 1-based page numbers used only for PageRange. current is 0-based, so 1
    // prints the second page.
    struct Case {
      QPrinter::PrintRange range;
      int from, to, current;
      QStringList pages;
    } cases[] = {
        {QPrinter::AllPages, 0, 0, 0, {"1ページ", "2ページ", "3ページ"}},
        {QPrinter::PageRange, 2, 3, 0, {"2ページ", "3ページ"}},
        {QPrinter::CurrentPage, 0, 0, 1, {"2ページ"}},
    };
    int n = 0;
    for (const Case& c : cases) {
      const QString path = QString::fromStdString(dir.File("print" + std::to_string(++n) + ".pdf"));
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(path);
      printer.setPageSize(QPageSize(QPageSize::A4));
      printer.setPrintRange(c.range);
      // setFromTo is called only when a range is given. The other cases keep the printer's
      // defaults.
      if (c.from > 0) printer.setFromTo(c.from, c.to);
      QVERIFY(PrintReport(printer, doc.Output(), c.current).Ok());
      const QString text = PdfText(path);
      // Counts pages by form feeds. Then each page heading must be present exactly when the case
      // expects it.
      QCOMPARE(text.count(QLatin1Char('\f')), c.pages.size());
      for (const QString& page : {QStringLiteral("1ページ"), QStringLiteral("2ページ"), QStringLiteral("3ページ")})
        QCOMPARE(text.contains(page), c.pages.contains(page));
    }
  }

  void savingPdfThroughTheWindow() {
    TempDir dir;
    App app;
    FakeUi ui;
    ReportView sample;
    WriteSampleDocument(sample, 1);
    app.Reports.Put("sample", sample.TakeOutput());
    const PageDocument& doc = app.Reports.Shown();
    app.Settings.DataFolder = dir.Path();
    frmResult window(app, ui);

    // FakeUi answers its save dialogs in queue order. std::nullopt below is a cancelled dialog.
    ui.saveFiles.push_back(dir.File("report"));  // ".pdf" is added
    window.SaveAsPdf();
    QVERIFY(dir.Exists("report.pdf"));
    QCOMPARE(QString::fromStdString(ui.dialogs.back().title), QStringLiteral("PDFファイルへの保存"));
    // The dialog opens in the data folder from the settings.
    QCOMPARE(QString::fromStdString(ui.dialogs.back().initialDir), QString::fromStdString(dir.Path()));

    ui.saveFiles.push_back(std::nullopt);  // cancelled: nothing happens
    window.SaveAsPdf();
    QVERIFY(ui.Messages().empty());

    // A folder that does not exist: a message, and no file anywhere.
    ui.saveFiles.push_back(dir.File("nowhere/report.PDF"));
    window.SaveAsPdf();
    QCOMPARE(ui.Messages().size(), size_t(1));
    QVERIFY(QString::fromStdString(ui.Messages()[0]).startsWith(QStringLiteral("Message[Warning] PDF保存エラー: PDFファイルに保存できません")));

    // A failed export leaves an existing file as it was.
    QDir(QString::fromStdString(dir.Path())).mkdir(QStringLiteral("locked"));
    dir.WriteBytes("locked/keep.pdf", "old");
    // The folder is made read-only. The locked flag skips the checks when the process can write
    // anyway.
    QFile::setPermissions(QString::fromStdString(dir.File("locked")),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool locked = !QFileInfo(QString::fromStdString(dir.File("locked"))).isWritable();
    const std::string error = ExportReportPdf(doc, dir.File("locked/keep.pdf")).error;
    if (locked) QVERIFY(!error.empty());  // root writes anyway
    // Write permission is restored before the file is read back and before the test ends.
    QFile::setPermissions(QString::fromStdString(dir.File("locked")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (locked) QCOMPARE(QString::fromStdString(dir.ReadBytes("locked/keep.pdf")), QStringLiteral("old"));
    // A folder in place of the file: an error, and the folder stays.
    QDir(QString::fromStdString(dir.Path())).mkdir(QStringLiteral("taken.pdf"));
    // The export must fail without replacing the folder that sits at the target path.
    QVERIFY(!ExportReportPdf(doc, dir.File("taken.pdf")).Ok());
    QVERIFY(QFileInfo(QString::fromStdString(dir.File("taken.pdf"))).isDir());
  }

  // "テキスト保存..." beside "PDF保存...": the text export of the shown document.
  void savingTextThroughTheWindow() {
    TempDir dir;
    App app;
    FakeUi ui;
    ReportView sample;
    WriteSampleDocument(sample, 2);
    app.Reports.Put("sample", sample.TakeOutput());
    frmResult window(app, ui);
    QAction* save = nullptr;
    // The action is found by its caption, since the test looks it up by no other name.
    for (QAction* a : window.findChildren<QAction*>())
      if (a->text() == QStringLiteral("テキスト保存...")) save = a;
    QVERIFY(save);
    ui.saveFiles.push_back(dir.File("report"));
    save->trigger();
    QCOMPARE(QString::fromStdString(ui.dialogs.back().title), QStringLiteral("テキストファイルへの保存"));
    const std::string text = dir.ReadBytes("report.txt");
    // The file starts with the UTF-8 byte-order mark. The rest is the export with CRLF line ends.
    QVERIFY(text.rfind("\xEF\xBB\xBF", 0) == 0);
    QCOMPARE(text.substr(3), ExportText(app.Reports.Shown(), "\r\n"));
    // A form feed followed by CRLF separates the two pages.
    QVERIFY(text.find("\f\r\n") != std::string::npos);  // two pages
  }

  void statusWindowShowsTheLog() {
    frmStatus window;
    QCOMPARE(window.windowTitle(), QStringLiteral("ステータスウインドウ"));
    QVERIFY(window.txtMain->isReadOnly());
    QCOMPARE(window.txtMain->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    window.SetText("第1レコード / 2)身長: 範囲外データ [250]\r\n");
    // Each call replaces the whole text. The CRLF line ends show as single newlines.
    window.SetText("第1レコード / 2)身長: 範囲外データ [250]\r\n第2レコード / 2)身長: 範囲外データ [0]\r\n");
    QCOMPARE(window.txtMain->toPlainText(),
             QStringLiteral("第1レコード / 2)身長: 範囲外データ [250]\n第2レコード / 2)身長: 範囲外データ [0]\n"));
    window.SetText("データエラーは見つかりませんでした.\r\n");  // replaced, not appended
    QCOMPARE(window.txtMain->toPlainText(), QStringLiteral("データエラーは見つかりませんでした.\n"));
    window.SetText("");
    QCOMPARE(window.txtMain->toPlainText(), QString());

    // The text box fills the window.
    window.resize(400, 250);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The text box covers the window's whole client rect.
    QCOMPARE(window.txtMain->geometry(), window.rect());
    QSignalSpy closed(&window, &frmStatus::Closed);
    window.close();
    QCOMPARE(closed.count(), 1);
  }

  void progressWindowAborts() {
    frmProg window;
    window.SetTitle("データチェック");
    QCOMPARE(window.windowTitle(), QStringLiteral("データチェック"));
    QCOMPARE(window.prbMain->minimum(), 0);
    QCOMPARE(window.prbMain->maximum(), 100);
    QCOMPARE(window.cmdCancel->text(), QStringLiteral("キャンセル"));
    window.SetPercent(40);
    QCOMPARE(window.prbMain->value(), 40);
    // Both the Cancel button and the close box emit AbortClicked. CloseQuietly hides the window
    // without emitting it.
    QSignalSpy abort(&window, &frmProg::AbortClicked);
    window.show();
    QTest::mouseClick(window.cmdCancel, Qt::LeftButton);
    QCOMPARE(abort.count(), 1);
    window.close();  // the close box
    QCOMPARE(abort.count(), 2);
    window.show();
    window.CloseQuietly();  // EndProgress
    QCOMPARE(abort.count(), 2);
  }

  void aboutBoxTexts() {
    App app;
    FakeUi ui;
    app.Doc.FileProperty.SystemName = "KEMBO";
    frmAbout box(app, ui);
    QCOMPARE(box.windowTitle(), QStringLiteral("KEMBOのﾊﾞｰｼﾞｮﾝ情報"));
    QCOMPARE(box.lblHeading->text(), QStringLiteral("統計解析ソフトTALO"));
    QVERIFY(box.lblTitle->text().startsWith(QStringLiteral("KEMBO")));
    QCOMPARE(box.lblVersion->text(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ 0.92.1"));
    QVERIFY(box.cmdOK->isDefault());
    QCOMPARE(box.cmdSysInfo->text(), QStringLiteral("ｼｽﾃﾑ情報(&S)..."));
    QTest::mouseClick(box.cmdSysInfo, Qt::LeftButton);
    // The system-info button shows one message with no icon, captioned with the system name.
    QCOMPARE(ui.log.size(), size_t(1));
    QCOMPARE(QString::fromStdString(ui.log[0]),
             QStringLiteral("Message[None] KEMBO: 現時点ではｼｽﾃﾑ情報を使用できません"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.grab().save(QDir::tempPath() + QStringLiteral("/talo_about.png"));
    QTest::mouseClick(box.cmdOK, Qt::LeftButton);
    // OK accepts the dialog.
    QCOMPARE(box.result(), int(QDialog::Accepted));
  }
};

// QTEST_MAIN creates the QApplication the widgets need. The .moc include is required because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(OutputWindowsTest)
#include "output_windows_ui_test.moc"
