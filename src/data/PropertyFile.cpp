#include "data/PropertyFile.h"

#include <algorithm>
#include <filesystem>

#include "app/Menus.h"
#include "data/ItemRecord.h"
#include "fitness/CommentList.h"
#include "platform/FieldReader.h"
#include "platform/Text.h"
#include "platform/TextLimits.h"
#include "posture/AcTable.h"

namespace talo {
namespace {

constexpr int kMaxTemplateItems = 512;
// 512 items with their code tables need far less.
constexpr std::uint64_t kMaxTemplateFileBytes = 8ull << 20;

bool FileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Where the field part starts: after the seventh line end.
std::size_t AfterLine7(std::string_view text, int& linesFound) {
  std::size_t pos = 0;
  linesFound = 0;
  while (linesFound < 7 && pos < text.size()) {
    std::size_t e = text.find_first_of("\r\n", pos);
    if (e == std::string_view::npos) {
      pos = text.size();
      ++linesFound;
      break;
    }
    if (text[e] == '\r' && e + 1 < text.size() && text[e + 1] == '\n') ++e;
    pos = e + 1;
    ++linesFound;
  }
  return pos;
}

struct Parsed {
  FilePropertyData props;
  std::vector<ItemDef> items;  // items 1..N at [0..N-1]
};

// Reads the template; returns an empty text on success or why it is damaged.
// `tooMany` receives the item count (as written) when it exceeds the limit.
std::string Parse(std::string_view text, Parsed& out, std::string& tooMany) {
  int lines = 0;
  std::size_t fieldsStart = AfterLine7(text, lines);
  if (lines < 7) return "7行目までの見出し行が足りません";
  std::vector<std::string> head = SplitLines(text.substr(0, fieldsStart));
  head.resize(7);
  out.props.SystemName = Trim(head[0]);
  if (out.props.SystemName.empty()) out.props.SystemName = "TALO";
  const std::string type = AsciiUpper(Trim(head[1]));
  out.props.FileType = (type == "KEMBO" || type == "NORMAL" || type == "SOLK") ? type : "NORMAL";
  out.props.UserName = Trim(head[2]);
  for (int k = 0; k < 4; ++k) out.props.FileComment[static_cast<std::size_t>(k)] = Trim(head[static_cast<std::size_t>(3 + k)]);

  FieldReader r(text.substr(fieldsStart));
  // Messages name the line where the count or the item record begins.
  int line = r.Line();
  auto where = [&](const std::string& what) { return std::to_string(line + 7) + "行目: " + what; };
  auto countField = r.Next();
  auto count = countField ? ParseInteger(*countField) : std::nullopt;
  if (!count) {
    // A count too long for a number is still a count over the limit.
    std::string digits = countField ? Trim(*countField) : std::string();
    if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos) {
      tooMany = digits;
      return {};
    }
    return where("項目数が数値ではありません");
  }
  if (*count > kMaxTemplateItems) {
    tooMany = std::to_string(*count);
    return {};
  }
  if (*count < 0) return where("項目数が負です");
  out.items.resize(static_cast<std::size_t>(*count));
  for (long long i = 0; i < *count; ++i) {
    line = r.Line();
    std::string e = ReadItemRecord(r, i + 1, ItemRecordRules::Template(), out.items[static_cast<std::size_t>(i)]);
    if (!e.empty()) return where(e);
  }
  return {};
}

}  // namespace

std::string TemplateOfSystem(const App& app, std::string_view system) {
  const std::string path = app.ProgramFile(system == "KEMBO" ? "kembo.ifp" : system == "SOLK" ? "solk.ifp" : "normal.ifp");
  return FileExists(path) ? path : std::string();
}

namespace {

// The first of the program folder's templates that exists and is not `path`.
std::string FirstTemplateOtherThan(const App& app, const std::string& path) {
  std::error_code ec;
  for (const char* name : {"normal.ifp", "kembo.ifp", "solk.ifp"}) {
    std::string candidate = app.ProgramFile(name);
    if (FileExists(candidate) && !std::filesystem::equivalent(candidate, path, ec)) return candidate;
  }
  return {};
}

}  // namespace

void LoadPropertyFile(App& app, Ui& ui) {
  // 1. Limits and cleared properties.
  app.NMaxRec = 9999;
  app.NMaxItem = 512;
  app.NMaxCode = 50;
  app.NMinRow = 50;
  for (auto& item : app.Doc.ItemTable) item.Hidden = false;
  app.Doc.FileProperty = FilePropertyData{};

  // 2. The named file, else the fallbacks.
  if (!FileExists(app.Settings.PropFilePath)) {
    bool found = false;
    for (const char* name : {"normal.ifp", "kembo.ifp", "solk.ifp"}) {
      if (FileExists(app.ProgramFile(name))) {
        app.Settings.PropFilePath = app.ProgramFile(name);
        found = true;
        break;
      }
    }
    if (!found) {
      ui.Message("ファイルプロパティファイルが存在しません", kSystemErrorTitle, Icon::Warning);
      return;
    }
  }

  // 3.-5. Read the whole template before changing anything. A damaged
  // template is reported and then passed over like a missing one, so that a
  // settings file naming it does not stop every start.
  Parsed parsed;
  for (bool fallback = false;; fallback = true) {
    const std::string path = app.Settings.PropFilePath;
    TextFile file = ReadCp932File(path, kMaxTemplateFileBytes);
    parsed = Parsed{};
    std::string tooMany;
    std::string damage = file.ok ? Parse(file.text, parsed, tooMany) : file.error;
    if (!tooMany.empty()) {
      ui.Message("ファイルプロパティファイルの項目数が" + tooMany + "と" +
                     std::to_string(kMaxTemplateItems) + "を越えています",
                 kSystemErrorTitle, Icon::Warning);
      ui.EndProgramNow();
      return;
    }
    if (damage.empty()) break;
    ui.Message("ファイルプロパティファイルが読み込めません\n" + path + "\n" + damage, kSystemErrorTitle,
               Icon::Warning);
    std::string next = fallback ? std::string() : FirstTemplateOtherThan(app, path);
    if (next.empty()) return;
    app.Settings.PropFilePath = next;
  }

  const int n = static_cast<int>(parsed.items.size());
  // Items beyond the template's exist with blank definitions.
  for (int i = 1; i < kItemStorage; ++i)
    app.Doc.ItemTable[static_cast<std::size_t>(i)] =
        i <= n ? std::move(parsed.items[static_cast<std::size_t>(i) - 1]) : BlankItem();
  // 6. Item 0, the record-number column.
  app.Doc.ItemTable[0] = RecordNumberItem();

  // 9. Counts and buffers.
  app.Doc.NEntItem = n;
  app.Doc.NEntRec = 0;
  app.View.SetCurrent(1, std::max(app.View.Col(), 1));
  app.CopyBuf.Clear();
  app.SearchText.clear();
  app.ReplaceFrom.clear();
  app.ReplaceTo.clear();
  app.Doc.FileProperty = parsed.props;

  // 10. Limits of the system.
  if (app.Doc.FileProperty.SystemName == "KEMBO") {
    app.NMaxItem = 8;
    app.NMaxCode = 20;
  } else if (app.Doc.FileProperty.SystemName == "SOLK") {
    app.NMaxItem = 48;
    app.NMaxCode = 50;
  } else {
    app.NMaxItem = 512;
    app.NMaxCode = 50;
  }

  // 11. The system's own tables.
  if (app.Doc.FileProperty.SystemName == "KEMBO") LoadAcTable(app, ui);
  else if (app.Doc.FileProperty.SystemName == "SOLK") LoadCommentList(app, ui);
  if (app.Doc.FileProperty.SystemName.empty()) return;

  // 12.-13. Caption and menus.
  ui.SetMainCaption(MainCaption(app));
  SetMenusNoFile(app, ui);
}

}  // namespace talo
