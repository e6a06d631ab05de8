/*
 * Stores finished result documents by name and tracks which one is shown. Each Put and Clear bumps
 * one shared revision counter, so the shown document's Revision changes whenever what is on screen
 * changes.
 */
#include "app/ReportShelf.h"

#include <utility>

namespace talo {

void ReportShelf::Put(const std::string& name, PageDocument doc) {
  doc.Revision = ++revision_;
  docs_[name] = std::move(doc);
  shown_ = name;
}

const PageDocument* ReportShelf::Find(std::string_view name) const {
  auto it = docs_.find(name);
  return it == docs_.end() ? nullptr : &it->second;
}

const PageDocument& ReportShelf::Shown() const {
  const PageDocument* doc = Find(shown_);
  return doc ? *doc : empty_;
}

void ReportShelf::Clear() {
  docs_.clear();
  shown_.clear();
  empty_.Revision = ++revision_;
}

}  // namespace talo
