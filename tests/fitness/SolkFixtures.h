#pragma once
// Small comment lists and evaluation functions for the fitness tests.
#include <string>
#include <vector>

namespace talo::solktest {

// A comment list of `blocks` factors (default 23), all with 2 categories,
// reference 1 and group 1 unless `head` replaces the block's second line;
// names are "F1", "F2", ... unless given.
inline std::string CommentListText(const std::vector<std::string>& names = {}, int blocks = 23,
                                   const std::string& preamble = "見出し\n<start>\n",
                                   int headFor = 0, const std::string& head = "") {
  std::string t = preamble;
  for (int f = 1; f <= blocks; ++f) {
    std::string name = f <= static_cast<int>(names.size()) ? names[static_cast<std::size_t>(f - 1)]
                                                            : "F" + std::to_string(f);
    t += "---- " + std::to_string(f) + "\n";
    t += f == headFor ? head + "\n" : std::to_string(f) + ",\"" + name + "\",2,1,1\n";
    t += "\"はい\",\"いいえ\"\n";
    for (int s = 1; s <= 3; ++s)
      for (int c = 1; c <= 2; ++c)
        t += "助言" + std::to_string(f) + "-" + std::to_string(s) + "-" + std::to_string(c) + "\n";
  }
  return t;
}

// 216 numbers k/100 for k = 1..216, `perLine` to a line.
inline std::string EvalNumbers(int perLine, int count = 216) {
  std::string t;
  for (int k = 1; k <= count; ++k) {
    t += std::to_string(k / 100) + "." + (k % 100 < 10 ? "0" : "") + std::to_string(k % 100);
    t += (k % perLine == 0 || k == count) ? "\n" : ",";
  }
  return t;
}

}  // namespace talo::solktest
