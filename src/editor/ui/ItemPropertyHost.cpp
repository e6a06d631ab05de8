#include "editor/ui/ItemPropertyHost.h"

#include <QMdiSubWindow>
#include <QPointer>

#include "app/ui/WindowHost.h"
#include "app/ui/mdiMain.h"
#include "editor/ItemProperty.h"
#include "editor/ui/DataEditHost.h"
#include "editor/ui/frmDataEdit.h"
#include "editor/ui/frmItemProperty.h"

namespace talo {

namespace {

// The item property dialog, one at a time.
class ItemPropertyHost : public WindowHost {
 public:
  explicit ItemPropertyHost(mdiMain& main) : WindowHost(main, "ItemPropertyHost") {
    Command(MenuId::ItemProperty, [this] { Open(Main(), dialog_); });
  }

 private:
  static void Open(mdiMain& main, QPointer<frmItemProperty>& dialog);
  QPointer<frmItemProperty> dialog_;
};

void ItemPropertyHost::Open(mdiMain& main, QPointer<frmItemProperty>& dialog) {
  App& app = main.App();
  if (!app.FileOpened) return;
  frmDataEdit* window = main.DataWindow();
  // A value still in a cell editor goes in first; a refused one keeps the user there.
  if (window && !window->Commit()) return;
  const int item = ItemPropertyMenu(app, main.Ui());
  main.MirrorMenus();  // the tablet may have closed
  if (item <= 0) return;
  if (dialog) {
    dialog->OpenAgain(item);
    main.ActivateChildWindow(dialog);
    return;
  }
  auto* form = new frmItemProperty(app, main.Ui(), window);
  dialog = form;
  QMdiSubWindow* sub = main.AddChildWindow(form);
  // Fixed border, a close box, no minimise or maximise button.
  sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowCloseButtonHint);
  form->Open(item);
  sub->setFixedSize(sub->sizeHint());
  QObject::connect(form, &QObject::destroyed, sub, &QMdiSubWindow::close);
  if (window) QObject::connect(window, &frmDataEdit::closed, sub, &QMdiSubWindow::close);
  sub->show();
  main.ActivateChildWindow(form);
}

}  // namespace

void AttachItemProperty(mdiMain& main) { new ItemPropertyHost(main); }

}  // namespace talo
