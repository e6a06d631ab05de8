#include "editor/ui/ItemPropertyHost.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <memory>

#include "app/ui/mdiMain.h"
#include "editor/ItemProperty.h"
#include "editor/ui/DataEditHost.h"
#include "editor/ui/frmDataEdit.h"
#include "editor/ui/frmItemProperty.h"

namespace talo {

namespace {

void Open(mdiMain& main, QPointer<frmItemProperty>& dialog) {
  App& app = main.App();
  if (!app.FileOpened) return;
  frmDataEdit* window = DataEditWindow(main);
  // A value still in a cell editor goes in first; a refused one keeps the user there.
  if (window && !window->Commit()) return;
  const bool shown = ItemPropertyMenu(app, main.Ui());
  main.MirrorMenus();  // the tablet may have closed
  if (!shown) return;
  if (dialog) {
    dialog->OpenAgain();
    main.ActivateChildWindow(dialog);
    return;
  }
  auto* form = new frmItemProperty(app, main.Ui(), window);
  dialog = form;
  QMdiSubWindow* sub = main.AddChildWindow(form);
  // Fixed border, a close box, no minimise or maximise button.
  sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowCloseButtonHint);
  form->Open();
  sub->setFixedSize(sub->sizeHint());
  QObject::connect(form, &QObject::destroyed, sub, &QMdiSubWindow::close);
  if (window) QObject::connect(window, &frmDataEdit::closed, sub, &QMdiSubWindow::close);
  sub->show();
  main.ActivateChildWindow(form);
}

}  // namespace

void AttachItemProperty(mdiMain& main) {
  auto dialog = std::make_shared<QPointer<frmItemProperty>>();
  main.SetCommand("ItemProperty", [&main, dialog] { Open(main, *dialog); });
}

}  // namespace talo
