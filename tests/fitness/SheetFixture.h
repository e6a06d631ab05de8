#pragma once
// A SOLK program state for the sheet tests: a comment list with short
// names and advice lines, an evaluation function set per test, and persons
// typed into the grid record by record.
#include <map>
#include <string>
#include <vector>

#include "app/App.h"
#include "fitness/SheetFormat.h"
#include "platform/ReportView.h"

namespace talo::solktest {

// Factor groups as in the delivered list: 1-9 and 13 health, 10-12 and
// 14-19 work, 20-23 exercise. Every factor has 2 answer categories and the
// reference 1, unless a test changes it. Names "要因f" and labels "はい",
// "いいえ" are padded as the loader pads them; advice lines "助言f-s-c".
struct SheetApp {
  App app;
  explicit SheetApp(int records = 0) {
    app.FileOpened = true;
    app.Doc.Cells.SetRows(records + 51);
    app.Doc.Cells.SetCols(49);
    app.Doc.NEntRec = records;
    app.Doc.NEntItem = 48;
    SolkState& s = app.Solk;
    for (int f = 1; f <= 23; ++f) {
      s.Comments.FactorGroup(f) = f >= 20 ? 3 : (f >= 10 && f != 13) ? 2 : 1;
      s.Comments.CatCount(f) = 2;
      s.Comments.RefCat(f) = 1;
      s.Comments.FactorName(f) = "要因" + std::to_string(f);
      if (f < 10) s.Comments.FactorName(f) += "　";
      s.Comments.CatLabel(1, f) = "はい　";
      s.Comments.CatLabel(2, f) = "いいえ";
      for (int sk = 1; sk <= 3; ++sk)
        for (int c = 1; c <= 3; ++c)
          s.Comments.AdviceText(c, sk, f) =
              "助言" + std::to_string(f) + "-" + std::to_string(sk) + "-" + std::to_string(c);
    }
    for (int sk = 1; sk <= 3; ++sk) {
      s.Eval.ViaHealth(1, sk) = 0.25;
      s.Eval.ViaHealth(2, sk) = 0.2;
    }
  }
  SheetApp& Set(int record, int item, const std::string& text) {
    app.Doc.Cells.SetText(record, item, text);
    return *this;
  }
  // Sets every effect of factor f on all three score kinds.
  SheetApp& Effect(int f, int c, double e) {
    for (int sk = 1; sk <= 3; ++sk) app.Solk.Eval.CatEffect(f, sk, c) = e;
    return *this;
  }
};

// The texts of one page (or of all pages, -1) in the order written.
// (a writer or a finished document)
template <class Doc>
std::vector<std::string> Texts(const Doc& doc, int page = -1) {
  std::vector<std::string> out;
  for (int p = 0; p < doc.PageCount(); ++p) {
    if (page >= 0 && p != page) continue;
    for (const ReportItem& item : doc.Page(p).items)
      if (item.kind == ReportItem::Kind::Text) out.push_back(item.text);
  }
  return out;
}

// All texts of a page run together (wrapped lines join up again).
template <class Doc>
std::string JoinedText(const Doc& doc, int page = -1) {
  std::string out;
  for (const std::string& t : Texts(doc, page)) out += t;
  return out;
}

// The text placed with its top-left corner at (x, y), or "(none)".
template <class Doc>
std::string TextAt(const Doc& doc, int page, double x, double y) {
  for (const ReportItem& item : doc.Page(page).items)
    if (item.kind == ReportItem::Kind::Text && item.x1 == x && item.y1 == y) return item.text;
  return "(none)";
}

// Solid rectangles (the bars) of a page, as "x1 y1 x2 y2".
inline std::vector<std::string> Bars(const ReportView& doc, int page) {
  std::vector<std::string> out;
  for (const ReportItem& item : doc.Page(page).items)
    if (item.kind == ReportItem::Kind::Rect && item.brush == BrushStyle::Solid)
      out.push_back(FormatFixed(item.x1, 0) + " " + FormatFixed(item.y1, 0) + " " + FormatFixed(item.x2, 1) + " " +
                    FormatFixed(item.y2, 0));
  return out;
}

}  // namespace talo::solktest
