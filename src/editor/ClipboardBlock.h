#pragma once
// Blocks of cells through the system clipboard. A copy also puts its block
// there as tab-separated text, so that it pastes into a spreadsheet or a
// text editor; text from elsewhere pastes as a block of cells from the
// current cell on, each value checked against its item.
#include <optional>
#include <string>
#include <string_view>

#include "app/App.h"
#include "app/Ui.h"
#include "editor/EditCommands.h"

namespace talo {

// The copy buffer as tab-separated text, rows in order.
std::string CopyBufferText(const App& app);

// The clipboard's text when it is not the program's own last copy (which
// pastes from the copy buffer as it stood); nullopt otherwise.
std::optional<std::string> ForeignClipboardText(const App& app, Ui& ui);

// Pastes tab-separated text over the cells from the current cell on; rows
// past the last record become new records, up to the record limit. Each
// value goes through the item's value check: an accepted one is stored in
// its canonical form (an empty one as for a typed value), a refused one as
// it stands, and the refused ones are listed in the status window as the
// data check lists them. A row shorter than the block leaves the cells
// after its end alone. False when nothing was pasted.
bool PasteBlockText(App& app, Ui& ui, EditCommandsView& view, std::string_view text);

}  // namespace talo
