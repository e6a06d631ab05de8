/*
 * Splits text into fields by moving one position through the view: AtEnd skips the blanks and
 * empty lines before a field, Next reads a quoted or unquoted field and then consumes one
 * separator, and NextInteger reads a field through Next. The line counter goes up at every line
 * end that is consumed, including line ends inside quoted values, so Line stays right for
 * messages.
 */
#include "platform/FieldReader.h"

#include "platform/Text.h"

namespace talo {

void FieldReader::SkipBlanks() {
  while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
}

// A comma is not skipped here, so "a,,b" still yields an empty field between "a" and "b".
bool FieldReader::AtEnd() {
  // Blank lines between records carry no field.
  while (pos_ < text_.size()) {
    char c = text_[pos_];
    if (c == ' ' || c == '\t') {
      ++pos_;
    } else if (c == '\r' || c == '\n') {
      if (c == '\n') ++line_;
      ++pos_;
    } else {
      break;
    }
  }
  return pos_ >= text_.size();
}

std::optional<std::string> FieldReader::Next() {
  if (AtEnd()) return std::nullopt;
  std::string value;
  if (text_[pos_] == '"') {
    std::size_t close = text_.find('"', pos_ + 1);
    // A quote that is never closed runs to the end of the text.
    if (close == std::string_view::npos) close = text_.size();
    value = std::string(text_.substr(pos_ + 1, close - pos_ - 1));
    // Line ends inside the quotes are kept in the value but still count toward Line.
    for (char c : value)
      if (c == '\n') ++line_;
    pos_ = close < text_.size() ? close + 1 : close;
    // Anything up to the separator after the closing quote is dropped.
    while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n')
      ++pos_;
  } else {
    std::size_t end = pos_;
    while (end < text_.size() && text_[end] != ',' && text_[end] != '\r' && text_[end] != '\n')
      ++end;
    // Leading blanks are already gone through AtEnd; Trim drops the ones before the separator.
    value = Trim(text_.substr(pos_, end - pos_));
    pos_ = end;
  }
  // Consume one separator: a comma, or one line end.
  if (pos_ < text_.size()) {
    if (text_[pos_] == ',') {
      ++pos_;
    } else if (text_[pos_] == '\r') {
      ++pos_;
      // CR LF is consumed as one line end, so it counts as one line.
      if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
      ++line_;
    } else if (text_[pos_] == '\n') {
      ++pos_;
      ++line_;
    }
  }
  return value;
}

std::optional<long long> FieldReader::NextInteger() {
  auto f = Next();
  if (!f) return std::nullopt;
  // The field is consumed even when it does not parse as a whole number.
  return ParseInteger(*f);
}

}  // namespace talo
