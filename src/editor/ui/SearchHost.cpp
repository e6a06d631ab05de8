#include "editor/ui/SearchHost.h"

#include <QPointer>
#include <memory>

#include "app/ui/mdiMain.h"
#include "editor/ui/DataEditHost.h"
#include "editor/ui/EditCommandHost.h"
#include "editor/ui/frmDataEdit.h"
#include "editor/ui/frmReplace.h"
#include "editor/ui/frmSearch.h"

namespace talo {

namespace {

// Opens a dialog, or refills the one that is open (its area stays).
template <class Dialog>
void OpenDialog(mdiMain& main, QPointer<Dialog>& dialog) {
  App& app = main.App();
  if (!app.FileOpened || app.Doc.NEntRec <= 0) return;
  if (dialog) {
    dialog->Session().Refill();
    dialog->FocusSearchText();
    return;
  }
  frmDataEdit* window = DataEditWindow(main);
  if (!window) return;
  // The area is taken from the grid: a cell being edited is committed first,
  // and a refused value keeps the user in the cell.
  if (!window->Commit()) return;
  TakeSelection(*window, main.App().View);
  dialog = new Dialog(main, window);
  dialog->Open();
}

}  // namespace

void AttachSearch(mdiMain& main) {
  auto search = std::make_shared<QPointer<frmSearch>>();
  auto replace = std::make_shared<QPointer<frmReplace>>();
  main.SetCommand("SearchTxt", [&main, search] { OpenDialog(main, *search); });
  main.SetCommand("ReplaceTxt", [&main, replace] { OpenDialog(main, *replace); });
}

}  // namespace talo
