#pragma once
// The SOLK comment list "SolkCmtLst.csv".
#include <string>
#include <string_view>

#include "app/App.h"
#include "app/Ui.h"
#include "fitness/SolkState.h"

namespace talo {

inline constexpr const char* kSolkSystemErrorTitle = "SOLKシステムエラー";
inline constexpr const char* kCommentListFile = "SolkCmtLst.csv";

// Reads a comment list from its text (UTF-8): free lines up to the line
// "<start>", then 23 factor blocks; names and labels are padded with "　"
// to the longest of each. Returns an empty text on success, otherwise where
// and why the text is damaged ("12行目: ..."); `out` is then unspecified.
std::string ParseCommentList(std::string_view text, CommentList& out);

// Loads the list from the program folder into app.Solk; on failure shows
// the message and clears SystemName, and the previous list stays in force.
void LoadCommentList(App& app, Ui& ui);

}  // namespace talo
