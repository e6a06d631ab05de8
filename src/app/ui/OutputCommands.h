#pragma once
// Menu commands of the output side: the help menu's "概要説明" and
// "本ソフトについて(&A)".
class mdiMain;

namespace talo {

void AttachOutputCommands(mdiMain& main);

}  // namespace talo
