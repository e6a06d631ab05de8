#pragma once
// Commands of the result window that need no display: saving the document
// on screen as text.
#include "app/App.h"
#include "app/Ui.h"

namespace talo {

// "テキスト保存": asks for a file name (".txt" added when the name has no
// extension of that kind) and writes the text export of the shown
// document, UTF-8 with a byte-order mark and CR LF. A failure is reported
// and leaves an existing file as it was.
void SaveShownReportText(App& app, Ui& ui);

}  // namespace talo
