#include "editor/ui/DataCheckHost.h"

#include "app/ui/OutputWindowHost.h"
#include "app/ui/WindowHost.h"
#include "app/ui/mdiMain.h"
#include "editor/DataCheck.h"
#include "editor/ui/DataEditHost.h"
#include "editor/ui/frmDataEdit.h"

namespace talo {

namespace {

class DataCheckHost : public WindowHost {
 public:
  explicit DataCheckHost(mdiMain& main) : WindowHost(main, "DataCheckHost") {
    Command(MenuId::DataCheck, [&main] { DataCheck(main.App(), main.Ui()); });
    // A double-clicked error line of the status window takes the grid to the
    // cell it names.
    connect(&main.Ui().Outputs(), &OutputWindowHost::StatusLineActivated, this, [&main](const QString& line) {
      int record = 0, item = 0;
      if (!DataCheckLinePlace(line.toStdString(), record, item)) return;
      frmDataEdit* window = main.DataWindow();
      const App& app = main.App();
      if (!window || record > app.Doc.NEntRec || item > app.Doc.NEntItem) return;
      if (!window->Commit()) return;  // a refused value keeps its cell
      window->Rules().MoveTo(record, item);
      window->Rules().SyncCurrentCell();
      main.ActivateChildWindow(window);
    });
  }
};

}  // namespace

void AttachDataCheck(mdiMain& main) { new DataCheckHost(main); }

}  // namespace talo
