#include "posture/ui/KemboHost.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "app/ui/mdiMain.h"
#include "editor/ui/DataEditHost.h"
#include "editor/ui/frmDataEdit.h"
#include "posture/KemboCommands.h"
#include "posture/KemboTablet.h"
#include "posture/ui/frmKemboTablet.h"

namespace talo {

namespace {

// Opens, focuses and closes the posture tablet for the menu entries
// KemboTablet and OTWin and for the commands that close it.
class TabletHost : public QObject {
 public:
  explicit TabletHost(mdiMain& main) : QObject(&main), main_(main) {
    main.SetCommand("KemboTablet", [this] { Handle(KemboTabletMenu(main_.App(), main_.Ui())); });
    main.SetCommand("OTWin", [this] { Handle(OTWinMenu(main_.App(), main_.Ui())); });
    main.Ui().closeTabletWindow = [this] { Close(); };
    connect(main.MdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
      if (sub && tablet_ && sub->widget() == tablet_) tablet_->Activated();
    });
  }

 private:
  void Handle(TabletRequest request) {
    switch (request) {
      case TabletRequest::Open: Open(); break;
      case TabletRequest::Focus:
        if (tablet_) main_.ActivateChildWindow(tablet_);
        break;
      case TabletRequest::Close: Close(); break;
      case TabletRequest::None: break;
    }
    main_.MirrorMenus();
  }

  void Open() {
    if (tablet_) {
      main_.ActivateChildWindow(tablet_);
      return;
    }
    frmDataEdit* data = DataEditWindow(main_);
    auto* window = new frmKemboTablet(main_.App(), main_.Ui(), data ? &data->Rules() : nullptr, &main_);
    QMdiSubWindow* sub = main_.AddChildWindow(window);
    sub->setWindowTitle(window->windowTitle());
    sub->resize(window->size() + (sub->size() - sub->contentsRect().size()));
    tablet_ = window;
    main_.SetWindowForEntry("OTWin", window);
    connect(window, &frmKemboTablet::closed, this, [this] { main_.MirrorMenus(); });
    // The tablet works on the grid's cells: it cannot outlive the data window.
    if (data) connect(data, &frmDataEdit::closed, this, [this] { Close(); });
    sub->show();
    main_.ActivateChildWindow(window);
  }

  void Close() {
    if (!tablet_) return;
    if (QWidget* frame = tablet_->parentWidget()) frame->close();
    else tablet_->close();
    main_.MirrorMenus();
  }

  mdiMain& main_;
  QPointer<frmKemboTablet> tablet_;
};

}  // namespace

void AttachKemboCommands(mdiMain& main) {
  main.SetCommand("KemboEva", [&main] {
    // A value still in a cell editor counts as the user sees it.
    if (frmDataEdit* w = DataEditWindow(main); w && !w->Commit()) return;
    KemboEva(main.App(), main.Ui());
  });
  main.SetCommand("KemboACJudge", [&main] {
    frmDataEdit* w = DataEditWindow(main);
    if (w && !w->Commit()) return;
    KemboACJudge(main.App(), main.Ui());
    if (w) w->RefreshGrid();
  });
  new TabletHost(main);
}

}  // namespace talo
