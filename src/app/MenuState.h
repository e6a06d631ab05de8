#pragma once
// Enabled, visible and checked state of every menu entry and toolbar
// button, kept in core so that the rules are tested without a display.
#include <array>

#include "app/MenuId.h"

namespace talo {

struct MenuFlags {
  bool enabled = true;
  bool visible = true;
  bool checked = false;
};

class MenuState {
 public:
  // Every entry, menu, named separator and toolbar button in its start
  // state: enabled and visible, ToolBarDisp and StatusBarDisp checked, Tpc
  // and the button "印刷" disabled for good.
  MenuState();
  MenuFlags& operator[](MenuId id) { return flags_[static_cast<std::size_t>(id)]; }
  const MenuFlags& operator[](MenuId id) const { return flags_[static_cast<std::size_t>(id)]; }
  bool Enabled(MenuId id) const { return (*this)[id].enabled; }
  bool Visible(MenuId id) const { return (*this)[id].visible; }
  bool Checked(MenuId id) const { return (*this)[id].checked; }

 private:
  std::array<MenuFlags, kMenuIdCount> flags_{};
};

}  // namespace talo
