#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/ProgramHome.h"

int main(int argc, char* argv[]) {
  QApplication qapp(argc, argv);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  const char* env = std::getenv("TALO_HOME");
  talo::App app;
  app.ProgramDir = talo::ResolveProgramDir(args, env ? env : "", talo::CurrentExecutablePath());
  QMainWindow w;
  w.setCentralWidget(new QMdiArea(&w));
  w.setWindowTitle("TALO");
  w.show();
  return qapp.exec();
}
