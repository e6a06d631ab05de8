#pragma once
// Menu ids by the names the tests' tables use: an entry's, menu's or
// separator's name ("OverWriteSave", "sepItem") or a toolbar key ("検索").
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/MenuLayout.h"

namespace talo::test {

inline MenuId MenuNamed(std::string_view name) {
  for (std::size_t i = 0; i < kMenuIdCount; ++i)
    if (MenuIdName(static_cast<MenuId>(i)) == name) return static_cast<MenuId>(i);
  throw std::invalid_argument("no menu entry named " + std::string(name));
}

}  // namespace talo::test
