#include "data/DocCommand.h"

namespace talo {

void CommandHistory::Push(std::unique_ptr<DocCommand> command) {
  undone_.clear();
  done_.push_back(std::move(command));
}

DocCommand* CommandHistory::PopUndo() {
  if (done_.empty()) return nullptr;
  undone_.push_back(std::move(done_.back()));
  done_.pop_back();
  return undone_.back().get();
}

DocCommand* CommandHistory::PopRedo() {
  if (undone_.empty()) return nullptr;
  done_.push_back(std::move(undone_.back()));
  undone_.pop_back();
  return done_.back().get();
}

}  // namespace talo
