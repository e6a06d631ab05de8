#include "fitness/CommentList.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/FieldReader.h"
#include "platform/Text.h"
#include "platform/TextLimits.h"

namespace talo {
namespace {

constexpr std::string_view kFullWidthSpace = "　";
// The list is a few kilobytes of texts: a larger file is no comment list.
constexpr std::uint64_t kMaxListFileBytes = 1ull << 20;

// Reads the list line by line: whole lines for the heading and the advice,
// comma-separated fields for the numbers and labels of a block, read as one
// stream over as many lines as they take (the labels may share the line of
// the numbers).
class LineCursor {
 public:
  explicit LineCursor(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  bool AtEnd() const { return next_ >= lines_.size(); }
  // 1-based number of the line read next.
  int LineNo() const { return static_cast<int>(next_) + 1; }
  const std::string& NextLine() {
    fields_.reset();
    return lines_[next_++];
  }
  // Reads n fields, going on where the last fields of the block ended. False
  // when the text ends first.
  bool Fields(std::size_t n, std::vector<std::string>& out) {
    out.clear();
    while (out.size() < n) {
      if (!fields_) {
        if (AtEnd()) return false;
        fields_.emplace(lines_[next_++]);
      }
      auto f = fields_->Next();
      if (f) out.push_back(*f);
      else fields_.reset();
    }
    return true;
  }
  // Ends the stream of fields: the rest of its last line is not read.
  void EndFields() { fields_.reset(); }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  std::optional<FieldReader> fields_;  // over the line of the last field read
};

std::string At(int line, const std::string& what) { return std::to_string(line) + "行目: " + what; }

void PadTo(std::string& s, std::size_t width) {
  for (std::size_t n = CodePointCount(s); n < width; ++n) s += kFullWidthSpace;
}

}  // namespace

std::string ParseCommentList(std::string_view text, CommentList& out) {
  LineCursor in(SplitLines(text));
  // Free lines up to the marker, compared as the whole line.
  bool started = false;
  while (!in.AtEnd()) {
    if (in.NextLine() == "<start>") {
      started = true;
      break;
    }
  }
  if (!started) return "\"<start>\" の行がありません";

  std::vector<std::string> fields;
  for (int f = 1; f <= kSolkFactors; ++f) {
    const std::string factor = "第" + std::to_string(f) + "要因";
    auto shortList = [&] { return At(in.LineNo(), factor + "の途中でファイルが終わっています（23要因が必要です）"); };
    if (in.AtEnd()) return shortList();
    in.NextLine();  // separator or heading line

    int headLine = in.LineNo();
    if (!in.Fields(5, fields)) return shortList();
    out.FactorName(f) = Trim(fields[1]);
    auto catCount = ParseInteger(fields[2]);
    auto refCat = ParseInteger(fields[3]);
    auto group = ParseInteger(fields[4]);
    if (!catCount || *catCount < 2 || *catCount > kSolkMaxCats)
      return At(headLine, factor + "のカテゴリ数 [" + Excerpt(fields[2]) + "] が2～3ではありません");
    if (!refCat || *refCat < 1 || *refCat > *catCount)
      return At(headLine, factor + "の基準カテゴリ [" + Excerpt(fields[3]) + "] がカテゴリの範囲外です");
    if (!group || *group < 1 || *group > kSolkGroups)
      return At(headLine, factor + "の要因グループ [" + Excerpt(fields[4]) + "] が1～3ではありません");
    const int nCat = static_cast<int>(*catCount);
    out.CatCount(f) = nCat;
    out.RefCat(f) = static_cast<int>(*refCat);
    out.FactorGroup(f) = static_cast<int>(*group);

    if (!in.Fields(static_cast<std::size_t>(nCat), fields)) return shortList();
    in.EndFields();
    for (int c = 1; c <= kSolkMaxCats; ++c)
      out.CatLabel(c, f) = c <= nCat ? Trim(fields[static_cast<std::size_t>(c - 1)]) : std::string();

    for (int s = 1; s <= kSolkKinds; ++s) {
      for (int c = 1; c <= kSolkMaxCats; ++c) {
        if (c > nCat) {
          out.AdviceText(c, s, f).clear();
          continue;
        }
        if (in.AtEnd()) return shortList();
        out.AdviceText(c, s, f) = Trim(in.NextLine());
      }
    }
  }

  // Common widths, so that the tables built from names and labels line up.
  std::size_t nameWidth = 0, labelWidth = 0;
  for (int f = 1; f <= kSolkFactors; ++f) {
    nameWidth = std::max(nameWidth, CodePointCount(out.FactorName(f)));
    for (int c = 1; c <= out.CatCount(f); ++c) labelWidth = std::max(labelWidth, CodePointCount(out.CatLabel(c, f)));
  }
  for (int f = 1; f <= kSolkFactors; ++f) {
    PadTo(out.FactorName(f), nameWidth);
    for (int c = 1; c <= out.CatCount(f); ++c) PadTo(out.CatLabel(c, f), labelWidth);
  }
  return {};
}

void LoadCommentList(App& app, Ui& ui) {
  const std::string path = app.ProgramFile(kCommentListFile);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    ui.Message("コメントリストファイルが存在しません", kSolkSystemErrorTitle, Icon::Warning);
    app.Doc.FileProperty.SystemName.clear();
    return;
  }
  TextFile file = ReadCp932File(path, kMaxListFileBytes);
  CommentList list;
  std::string damage = file.ok ? ParseCommentList(file.text, list) : file.error;
  if (!damage.empty()) {
    ui.Message("コメントリストファイルが読み込めません\n" + path + "\n" + damage, kSolkSystemErrorTitle,
               Icon::Warning);
    app.Doc.FileProperty.SystemName.clear();
    return;
  }
  app.Solk.Comments = std::move(list);
  app.Solk.CommentListLoaded = true;
}

}  // namespace talo
