#pragma once
// Reads the comma-separated fields of the template and data-file text:
// commas and line ends separate fields, a field that begins with a double
// quote runs to the next double quote and may hold commas, blanks around a
// field outside quotes are dropped.
#include <optional>
#include <string>
#include <string_view>

namespace talo {

class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : text_(text) {}

  // The next field; nullopt at the end of the text.
  std::optional<std::string> Next();
  // The next field read as a whole number; nullopt at the end or when the
  // field is not a whole number (the field is consumed either way).
  std::optional<long long> NextInteger();
  bool AtEnd();
  // 1-based line number of the position (for messages).
  int Line() const { return line_; }

 private:
  void SkipBlanks();
  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace talo
