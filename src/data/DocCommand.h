#pragma once
// A change of the document as an object: Apply makes it, Revert takes it
// back exactly (each command keeps what it replaced). The notices say what
// each direction touches, so that views repaint only that.
#include <cstddef>
#include <memory>
#include <vector>

#include "data/DocChange.h"
#include "data/Document.h"

namespace talo {

class DocCommand {
 public:
  virtual ~DocCommand() = default;
  virtual void Apply(Document& doc) = 0;
  virtual void Revert(Document& doc) = 0;
  // What Apply (reverting = false) or Revert touches.
  virtual DocChange Notice(bool reverting) const = 0;
  // True when Apply would change nothing (the command still counts as an edit).
  virtual bool Empty() const { return false; }
  // Memory the command holds, for bounding the undo history.
  virtual std::size_t Bytes() const { return sizeof(*this); }
};

// Applied commands, newest last, and the ones taken back for redoing.
class CommandHistory {
 public:
  void Clear() { done_.clear(); undone_.clear(); }
  bool CanUndo() const { return !done_.empty(); }
  bool CanRedo() const { return !undone_.empty(); }
  // Takes an applied command; drops what could be redone.
  void Push(std::unique_ptr<DocCommand> command);
  DocCommand* PopUndo();   // null when empty; moves it to the redo side
  DocCommand* PopRedo();   // null when empty; moves it back to the undo side
  std::size_t UndoCount() const { return done_.size(); }

 private:
  std::vector<std::unique_ptr<DocCommand>> done_;
  std::vector<std::unique_ptr<DocCommand>> undone_;
};

}  // namespace talo
