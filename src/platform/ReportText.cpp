// Text export of a page document, for scripts, spreadsheets and word
// processors.
#include <cstdio>
#include <string>

#include "platform/PageDocument.h"
#include "platform/SafeFile.h"

namespace talo {

namespace {

// A cell text on one line: its own line breaks become blanks.
std::string OneLine(const std::string& text) {
  // Each line end becomes one blank, and CR LF counts as a single line end, so "a\r\nb" becomes "a
  // b" and a TAB-separated row stays on one line.
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += ' ';
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

// Runs and their gaps collect in `line` until a LineEnd, a placed text, a table row, a page change
// or the end writes it out.
std::string ExportText(const PageDocument& doc, std::string_view newline) {
  std::string out;
  std::string line;
  bool open = false;  // `line` holds text that no break has ended yet
  auto flush = [&] {
    if (!open) return;
    out += line;
    out += newline;
    line.clear();
    open = false;
  };
  for (std::size_t p = 0; p < doc.Pages.size(); ++p) {
    // Any open line is ended before the form-feed line, so the next page begins on a fresh line.
    if (p > 0) {
      flush();
      out += '\f';
      out += newline;
    }
    const ReportPage& page = doc.Pages[p];
    for (const ReadingStep& step : page.reading) {
      switch (step.kind) {
        // A placed text ends the pending line and then starts a new one, the same way a run does.
        case ReadingStep::Kind::Placed:
          flush();
          [[fallthrough]];
        case ReadingStep::Kind::Run:
          // Only an index that names an existing item adds text; the gap is added either way.
          if (step.item < page.items.size()) line += page.items[step.item].text;
          line += step.gap;
          open = true;
          break;
        case ReadingStep::Kind::LineEnd:
          // Unlike flush, this writes the line even when it is empty, so two breaks in a row give
          // a blank line.
          out += line;
          out += newline;
          line.clear();
          open = false;
          break;
        case ReadingStep::Kind::TableRow:
          flush();
          for (std::size_t c = 0; c < step.cells.size(); ++c) {
            if (c > 0) out += '\t';
            out += OneLine(step.cells[c]);
          }
          out += newline;
          break;
      }
    }
  }
  flush();
  return out;
}

OutputResult SaveReportText(const PageDocument& doc, const std::string& path) {
  // The UTF-8 byte-order mark goes in front of the text. A non-empty error string means the write
  // failed and becomes the failure message.
  std::string error =
      ReplaceFileContents(path, "\xEF\xBB\xBF" + ExportText(doc, "\r\n"), ReplaceLastThree(path, "tmp"), "");
  if (!error.empty()) return OutputResult::Failed(error);
  return OutputResult::Done();
}

}  // namespace talo
