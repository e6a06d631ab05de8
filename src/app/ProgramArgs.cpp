/*
 * Turns the command-line arguments into a system name, at most one file and an error line,
 * stopping at the first argument it cannot use.
 */
#include "app/ProgramArgs.h"

#include "platform/Text.h"

namespace talo {
namespace {

std::string SystemNamed(std::string_view name) {
  const std::string upper = AsciiUpper(name);
  // Matching ignores case and the result is upper case, so "kembo" gives "KEMBO" and any other
  // name gives an empty string.
  return upper == "TALO" || upper == "KEMBO" || upper == "SOLK" ? upper : std::string();
}

}  // namespace

ProgramArgs ParseProgramArgs(const std::vector<std::string>& args) {
  ProgramArgs out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string value;
    bool isSystem = false;
    if (a == "--system") {
      if (i + 1 >= args.size()) {
        out.error = "--system にシステム名 (talo, kembo, solk) がありません";
        return out;
      }
      value = args[++i];
      isSystem = true;
    } else if (a.rfind("--system=", 0) == 0) {
      // 9 is the length of "--system=".
      value = a.substr(9);
      isSystem = true;
    }
    if (isSystem) {
      out.system = SystemNamed(value);
      if (out.system.empty()) {
        out.error = "不明なシステム名です: " + value + " (talo, kembo, solk)";
        return out;
      }
    } else if (a.size() > 1 && a[0] == '-') {
      out.error = "不明なオプションです: " + a;
      return out;
    } else if (!out.file.empty()) {
      out.error = "開くファイルは一つだけ指定できます";
      return out;
    } else {
      out.file = a;
    }
  }
  return out;
}

}  // namespace talo
