#pragma once
// Attaches "検索(&S)" (SearchTxt, also the toolbar button "検索") and
// "置換(&R)" (ReplaceTxt) to the main window.
class mdiMain;

namespace talo {

void AttachSearch(mdiMain& main);

}  // namespace talo
