#pragma once
// Realistic sample records for the analysis systems, written into the grid
// of an App whose template (solk.ifp or kembo.ifp, with the system's own
// tables) is loaded. Deterministic for a given seed.
#include <cstdint>

#include "app/App.h"

namespace talo::sample {

// Sets up the grid as a loaded data file has it (heading row, record
// numbers, NEntItem + 1 columns) and sets NEntRec.
void PrepareGrid(App& app, int records);

// SOLK persons: sex, ages 18 to 70, departments 1 to 5, questionnaire
// answers that go with a latent health habit, and test results drawn
// around the reference curves shifted by the answers' effects, so that the
// scores centre near 50 and correlate with the answers; a few values are
// missing. Needs app.Solk.Eval and the comment list.
void FillSolkPersons(App& app, int persons, std::uint32_t seed);

// KEMBO observations every 30 seconds over `minutes` minutes, in the work
// phases of an assembly workplace, with action categories judged from the
// loaded table. Sets the sampling interval in FileComment 1.
void FillKemboObservations(App& app, int minutes, std::uint32_t seed);

}  // namespace talo::sample
