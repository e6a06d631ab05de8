#include "data/DataFile.h"

namespace talo {

bool WriteDataFile(App& app, Ui& ui) {
  (void)app;
  (void)ui;
  return false;
}

void ReadDataFile(App& app, Ui& ui) {
  (void)ui;
  app.LoadOk = false;
}

}  // namespace talo
