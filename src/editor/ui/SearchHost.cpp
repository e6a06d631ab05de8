#include "editor/ui/SearchHost.h"

#include <QPointer>

#include "app/ui/WindowHost.h"
#include "app/ui/mdiMain.h"
#include "editor/ui/DataEditHost.h"
#include "editor/ui/EditCommandHost.h"
#include "editor/ui/frmDataEdit.h"
#include "editor/ui/frmReplace.h"
#include "editor/ui/frmSearch.h"

namespace talo {

namespace {

// The search and replace dialogs, one of each at a time.
class SearchHost : public WindowHost {
 public:
  explicit SearchHost(mdiMain& main) : WindowHost(main, "SearchHost") {
    Command(MenuId::SearchTxt, [this] { OpenDialog(Main(), search_); });
    Command(MenuId::ReplaceTxt, [this] { OpenDialog(Main(), replace_); });
  }

 private:
  // Opens a dialog, or refills the one that is open (its area stays).
  template <class Dialog>
  static void OpenDialog(mdiMain& main, QPointer<Dialog>& dialog);

  QPointer<frmSearch> search_;
  QPointer<frmReplace> replace_;
};

template <class Dialog>
void SearchHost::OpenDialog(mdiMain& main, QPointer<Dialog>& dialog) {
  App& app = main.App();
  if (!app.FileOpened || app.Doc.NEntRec <= 0) return;
  if (dialog) {
    dialog->Session().Refill();
    dialog->FocusSearchText();
    return;
  }
  frmDataEdit* window = main.DataWindow();
  if (!window) return;
  // The area is taken from the grid: a cell being edited is committed first,
  // and a refused value keeps the user in the cell.
  if (!window->Commit()) return;
  TakeSelection(*window, main.App().View);
  dialog = new Dialog(main, window);
  dialog->Open();
}

}  // namespace

void AttachSearch(mdiMain& main) { new SearchHost(main); }

}  // namespace talo
