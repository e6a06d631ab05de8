#include "fitness/ui/SolkHost.h"

#include <QMdiSubWindow>
#include <QPointer>

#include "app/ui/WindowHost.h"
#include "app/ui/mdiMain.h"
#include "fitness/AnaCondition.h"
#include "fitness/EvalFunction.h"
#include "fitness/MakeEvalFunction.h"
#include "fitness/ui/frmSolkAnaCondition.h"

namespace talo {
namespace {

class SolkHost : public WindowHost {
 public:
  explicit SolkHost(mdiMain& main) : WindowHost(main, "SolkHost") {
    Command(MenuId::SolkEvaFuncCalc, [&main] { SolkEvaFuncCalc(main.App(), main.Ui()); });
    Command(MenuId::SolkResetEvaFunc, [&main] { ResetEvalFunction(main.App(), main.Ui()); });
    Command(MenuId::SolkEvaDisp, [this] { ShowAnaCondition(Main(), open_); });
  }

 private:
  static void ShowAnaCondition(mdiMain& main, QPointer<QMdiSubWindow>& open);
  QPointer<QMdiSubWindow> open_;  // the analysis condition dialog's frame
};

// "SOLK評価": loads the evaluation function, then shows the analysis
// condition dialog in the frame (or brings the open one forward).
void SolkHost::ShowAnaCondition(mdiMain& main, QPointer<QMdiSubWindow>& open) {
  if (!SolkEvaDisp(main.App(), main.Ui())) return;
  if (open && !open->isHidden()) {
    main.ActivateChildWindow(open->widget());
    return;
  }
  auto* dialog = new frmSolkAnaCondition(main.App(), main.Ui());
  QMdiSubWindow* sub = main.AddChildWindow(dialog);
  // Fixed dialog border: a close box, no resizing, no minimise or maximise.
  sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowCloseButtonHint);
  sub->setFixedSize(sub->sizeHint().expandedTo(frmSolkAnaCondition::FrameGeometry().size()));
  sub->move(frmSolkAnaCondition::FrameGeometry().topLeft());
  QObject::connect(dialog, &QDialog::finished, sub, &QMdiSubWindow::close);
  open = sub;
  sub->show();
  dialog->setFocus();
}

}  // namespace

void AttachSolkCommands(mdiMain& main) { new SolkHost(main); }

}  // namespace talo
