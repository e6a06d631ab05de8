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
// Bounded in steps and in memory: the oldest steps are dropped first, and
// the newest step always stays, however much it holds (taking back a delete
// of every record of a full file must still work).
class CommandHistory {
 public:
  static constexpr std::size_t kDefaultMaxSteps = 1000;
  static constexpr std::size_t kDefaultMaxBytes = std::size_t{64} << 20;

  CommandHistory() = default;
  explicit CommandHistory(std::size_t maxSteps, std::size_t maxBytes = kDefaultMaxBytes)
      : maxSteps_(maxSteps < 1 ? 1 : maxSteps), maxBytes_(maxBytes) {}

  void Clear() { done_.clear(); undone_.clear(); }
  bool CanUndo() const { return !done_.empty(); }
  bool CanRedo() const { return !undone_.empty(); }
  // Takes an applied command; drops what could be redone, then the oldest
  // steps while the history holds too many or too much.
  void Push(std::unique_ptr<DocCommand> command);
  // The command that PopUndo or PopRedo would return next; null when none.
  const DocCommand* NextUndo() const { return done_.empty() ? nullptr : done_.back().get(); }
  const DocCommand* NextRedo() const { return undone_.empty() ? nullptr : undone_.back().get(); }
  DocCommand* PopUndo();   // null when empty; moves it to the redo side
  DocCommand* PopRedo();   // null when empty; moves it back to the undo side
  std::size_t UndoCount() const { return done_.size(); }
  std::size_t RedoCount() const { return undone_.size(); }
  // Memory held by every kept command, as they report it.
  std::size_t Bytes() const;

 private:
  void Trim();

  std::size_t maxSteps_ = kDefaultMaxSteps, maxBytes_ = kDefaultMaxBytes;
  std::vector<std::unique_ptr<DocCommand>> done_;
  std::vector<std::unique_ptr<DocCommand>> undone_;
};

}  // namespace talo
