#include "fitness/ui/SolkHost.h"

#include <QMdiSubWindow>
#include <QPointer>

#include <memory>

#include "app/ui/mdiMain.h"
#include "fitness/AnaCondition.h"
#include "fitness/EvalFunction.h"
#include "fitness/MakeEvalFunction.h"
#include "fitness/ui/frmSolkAnaCondition.h"

namespace talo {
namespace {

// "SOLK評価": loads the evaluation function, then shows the analysis
// condition dialog in the frame (or brings the open one forward).
void ShowAnaCondition(mdiMain& main, QPointer<QMdiSubWindow>& open) {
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

void AttachSolkCommands(mdiMain& main) {
  main.SetCommand("SolkEvaFuncCalc", [&main] { SolkEvaFuncCalc(main.App(), main.Ui()); });
  main.SetCommand("SolkResetEvaFunc", [&main] { ResetEvalFunction(main.App(), main.Ui()); });
  auto open = std::make_shared<QPointer<QMdiSubWindow>>();
  main.SetCommand("SolkEvaDisp", [&main, open] { ShowAnaCondition(main, *open); });
}

}  // namespace talo
