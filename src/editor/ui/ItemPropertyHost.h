#pragma once
// Attaches "項目プロパティ" (ItemProperty) to the main window: the item
// property dialog as a child window of the frame, one at a time, closed
// with the data window.
class mdiMain;

namespace talo {

void AttachItemProperty(mdiMain& main);

}  // namespace talo
