#include "fitness/ui/SolkHost.h"

#include "app/ui/mdiMain.h"
#include "fitness/EvalFunction.h"

namespace talo {

void AttachSolkCommands(mdiMain& main) {
  main.SetCommand("SolkResetEvaFunc", [&main] { ResetEvalFunction(main.App(), main.Ui()); });
}

}  // namespace talo
