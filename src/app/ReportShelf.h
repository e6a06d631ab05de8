#pragma once
// The finished documents of the result window, kept by name ("OWAS評価",
// "概要説明", the evaluation sheets); the window shows the one put last.
// A report is built by its own writer (ReportView) and put here whole, so
// a report that is being written never disturbs the one on screen.
#include <map>
#include <string>
#include <string_view>

#include "platform/PageDocument.h"

namespace talo {

class ReportShelf {
 public:
  // Stores the document under its name, replacing one of that name, and
  // makes it the one shown.
  void Put(const std::string& name, PageDocument doc);
  // nullptr when no document has that name.
  const PageDocument* Find(std::string_view name) const;
  // The document shown; an empty document (no pages) when there is none.
  const PageDocument& Shown() const;
  const std::string& ShownName() const { return shown_; }
  bool Empty() const { return docs_.empty(); }
  void Clear();

 private:
  std::map<std::string, PageDocument, std::less<>> docs_;
  std::string shown_;
  unsigned revision_ = 0;  // every document put gets a new revision
  PageDocument empty_;
};

}  // namespace talo
