#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/ProgramArgs.h"
#include "app/ProgramHome.h"
#include "app/Ui.h"
#include "app/ui/OutputCommands.h"
#include "app/ui/mdiMain.h"
#include "editor/ui/DataCheckHost.h"
#include "editor/ui/CsvSortHost.h"
#include "editor/ui/SearchHost.h"
#include "editor/ui/DataEditHost.h"
#include "editor/ui/EditCommandHost.h"
#include "editor/ui/ItemPropertyHost.h"
#include "fitness/ui/SolkHost.h"
#include "posture/ui/KemboHost.h"

int main(int argc, char* argv[]) {
  QApplication qapp(argc, argv);
  // Qt's own texts (message-box buttons, file dialogs) in Japanese, as the
  // rest of the program speaks.
  QTranslator qtTexts;
  if (qtTexts.load(QLocale(QLocale::Japanese, QLocale::Japan), "qtbase", "_",
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    qapp.installTranslator(&qtTexts);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  const char* env = std::getenv("TALO_HOME");
  talo::App app;
  app.ProgramDir = talo::ResolveProgramDir(args, env ? env : "", talo::CurrentExecutablePath());

  mdiMain main(app);
  // Windows of the editor, output and analysis systems attach their
  // commands to `main` here before start-up.
  talo::AttachDataEditor(main);
  talo::AttachDataCheck(main);
  talo::AttachEditCommands(main);
  talo::AttachCsvAndSort(main);
  talo::AttachSearch(main);
  talo::AttachItemProperty(main);
  talo::AttachOutputCommands(main);
  talo::AttachSolkCommands(main);
  talo::AttachKemboCommands(main);
  const talo::ProgramArgs request = talo::ParseProgramArgs(args);
  if (!request.error.empty()) {
    std::fprintf(stderr, "talo: %s\n使い方: talo [--home DIR] [--system talo|kembo|solk] [FILE]\n", request.error.c_str());
    return 2;
  }
  main.StartUp(request);
  main.ShowInitialState();
  const int code = qapp.exec();
  // A start-up that found no usable template, or a template lost later,
  // ends with one code of its own.
  return main.Aborted() ? talo::kFailedStartExitCode : code;
}
