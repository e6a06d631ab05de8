#pragma once
// Whether the long passes (reading a large CSV file, the data check) take a
// second thread. By default only when a core is idle at that moment: with
// more than one core for the process and fewer tasks running on the machine
// than cores (this one included). A second thread on a busy machine only
// takes time from the other processes, and a batch of processes, one per
// core, keeps the cores to itself.
namespace talo {

enum class SecondCoreUse { WhenIdle, Always, Never };

void SetSecondCoreUse(SecondCoreUse use);

// Asked before each pass (or each round of one).
bool UseSecondCore();

}  // namespace talo
