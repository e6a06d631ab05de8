#include "posture/ui/KemboHost.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "app/ui/WindowHost.h"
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
class TabletHost : public TabletWindowHost {
 public:
  explicit TabletHost(mdiMain& main) : TabletWindowHost(main, "TabletHost"), main_(main) {
    main.SetTabletHost(this);
    Command(MenuId::KemboTablet, [this] { Handle(KemboTabletMenu(main_.App(), main_.Ui())); });
    Command(MenuId::OTWin, [this] { Handle(OTWinMenu(main_.App(), main_.Ui())); });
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
    frmDataEdit* data = main_.DataWindow();
    auto* window = new frmKemboTablet(main_.App(), main_.Ui(), data ? &data->Rules() : nullptr, &main_);
    QMdiSubWindow* sub = main_.AddChildWindow(window);
    sub->setWindowTitle(window->windowTitle());
    sub->resize(window->size() + (sub->size() - sub->contentsRect().size()));
    tablet_ = window;
    main_.SetWindowForEntry(MenuId::OTWin, window);
    connect(window, &frmKemboTablet::closed, this, [this] { main_.MirrorMenus(); });
    // The tablet works on the grid's cells: it cannot outlive the data window.
    if (data) connect(data, &frmDataEdit::closed, this, [this] { Close(); });
    sub->show();
    main_.ActivateChildWindow(window);
  }

  void Close() override {
    if (!tablet_) return;
    if (QWidget* frame = tablet_->parentWidget()) frame->close();
    else tablet_->close();
    main_.MirrorMenus();
  }

  mdiMain& main_;
  QPointer<frmKemboTablet> tablet_;
};

// The analysis menu's posture evaluation and category judging.
class KemboAnalysisHost : public WindowHost {
 public:
  explicit KemboAnalysisHost(mdiMain& main) : WindowHost(main, "KemboAnalysisHost") {
    Command(MenuId::KemboEva, [&main] {
      // A value still in a cell editor counts as the user sees it.
      if (frmDataEdit* w = main.DataWindow(); w && !w->Commit()) return;
      KemboEva(main.App(), main.Ui());
    });
    Command(MenuId::KemboACJudge, [&main] {
      frmDataEdit* w = main.DataWindow();
      if (w && !w->Commit()) return;
      KemboACJudge(main.App(), main.Ui());
      if (w) w->RefreshGrid();
    });
  }
};

}  // namespace

void AttachKemboCommands(mdiMain& main) {
  new KemboAnalysisHost(main);
  new TabletHost(main);
}

}  // namespace talo
