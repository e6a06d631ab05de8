#pragma once
// State of the fitness system (SOLK).

namespace talo {

struct SolkState {
  bool CommentListLoaded = false;
};

}  // namespace talo
