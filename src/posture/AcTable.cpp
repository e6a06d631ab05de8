#include "posture/AcTable.h"

namespace talo {

void LoadAcTable(App& app, Ui& ui) {
  (void)app;
  (void)ui;
}

}  // namespace talo
