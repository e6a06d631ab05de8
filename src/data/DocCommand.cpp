/*
 * Holds applied commands for undo and taken-back ones for redo. PopUndo and PopRedo move a command
 * to the other stack, which keeps owning it, and hand it to the caller to Revert or Apply.
 */
#include "data/DocCommand.h"

namespace talo {

void CommandHistory::Push(std::unique_ptr<DocCommand> command) {
  undone_.clear();
  done_.push_back(std::move(command));
  Trim();
}

std::size_t CommandHistory::Bytes() const {
  std::size_t n = 0;
  for (const auto& c : done_) n += c->Bytes();
  for (const auto& c : undone_) n += c->Bytes();
  return n;
}

void CommandHistory::Trim() {
  // With maxBytes 100 and steps of 50, 40 and 30 bytes, oldest first, the sum passes 100 at the
  // oldest, so only it goes. The i + 1 < size test keeps the newest step whatever it holds.
  std::size_t drop = done_.size() > maxSteps_ ? done_.size() - maxSteps_ : 0;
  // Memory counts from the newest step back; what lies beyond the bound goes.
  std::size_t bytes = 0;
  for (std::size_t i = done_.size(); i-- > drop;) {
    bytes += done_[i]->Bytes();
    if (bytes > maxBytes_ && i + 1 < done_.size()) {
      drop = i + 1;
      break;
    }
  }
  if (drop > 0) done_.erase(done_.begin(), done_.begin() + static_cast<std::ptrdiff_t>(drop));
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
