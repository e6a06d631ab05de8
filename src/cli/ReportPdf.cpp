// PDF of a report from the command line: the renderer of the result window
// needs a GUI application, which runs here without a display.
#include <QGuiApplication>

#include <cstdlib>

#include "cli/ReportCommand.h"
#include "platform/ui/ReportPainter.h"

namespace talo {

std::string WriteReportPdf(const PageDocument& doc, const std::string& path) {
  static int argc = 1;
  static char name[] = "talo-cli";
  static char* argv[] = {name, nullptr};
  if (!QGuiApplication::instance()) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt's notes about the desktop session (no runtime folder and the like)
    // are no concern of a script; our own errors still reach the stream.
    if (!std::getenv("QT_LOGGING_RULES")) setenv("QT_LOGGING_RULES", "*.warning=false", 1);
    new QGuiApplication(argc, argv);  // lives until the program ends
  }
  return ExportReportPdf(doc, path).error;
}

}  // namespace talo
