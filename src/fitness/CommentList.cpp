#include "fitness/CommentList.h"

namespace talo {

void LoadCommentList(App& app, Ui& ui) {
  (void)app;
  (void)ui;
}

}  // namespace talo
