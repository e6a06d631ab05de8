#include "fitness/ui/SolkHost.h"

#include "app/ui/mdiMain.h"
#include "fitness/EvalFunction.h"
#include "fitness/MakeEvalFunction.h"

namespace talo {

void AttachSolkCommands(mdiMain& main) {
  main.SetCommand("SolkEvaFuncCalc", [&main] { SolkEvaFuncCalc(main.App(), main.Ui()); });
  main.SetCommand("SolkResetEvaFunc", [&main] { ResetEvalFunction(main.App(), main.Ui()); });
}

}  // namespace talo
