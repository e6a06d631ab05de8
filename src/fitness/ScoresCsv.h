#pragma once
// The raw scores of every person as CSV lines, for users who take them into
// their own statistics: test values and scores, kind and improved scores
// and the questionnaire categories; empty fields for missing values.
#include <string>

#include "fitness/ScoreRecord.h"

namespace talo {

// "No,MeasureValue1,...,FactorCat23".
std::string ScoresCsvHeader();
// The fields of one person, without a line end.
std::string ScoresCsvLine(int record, const PersonResult& result);

}  // namespace talo
