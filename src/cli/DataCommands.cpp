/*
 * Implements the check, info and convert commands. Each one parses its arguments with
 * ParseOptions, loads one file into the shared App through Load and LoadForCli with a ConsoleUi,
 * and writes its result to standard output through Output. LoadForCli stores the template path in
 * app.Settings before it reads anything, so the template is settled first and the data file
 * second; the fit, report and scores commands use the same function. A failure prints one line to
 * the error stream and gives exit code 2.
 */
#include "cli/DataCommands.h"

#include <cstdio>
#include <filesystem>

#include "app/ConsoleUi.h"
#include "data/Csv.h"
#include "data/CsvCommands.h"
#include "data/DataFile.h"
#include "app/Settings.h"
#include "data/PropertyFile.h"
#include "editor/DataCheck.h"
#include "platform/Archive.h"
#include "platform/Text.h"

namespace talo {
namespace {

enum class Kind { Crd, Csv, Unknown };

// The kind depends only on the lowercased extension, so "DATA.CRD" is Crd; a missing or any other
// extension is Unknown.
Kind KindOf(const std::string& path) {
  const std::string ext = AsciiLower(std::filesystem::path(path).extension().string());
  if (ext == ".crd") return Kind::Crd;
  if (ext == ".csv" || ext == ".txt") return Kind::Csv;
  return Kind::Unknown;
}

// When the absolute form can't be made, the path is returned as given; otherwise "a/../b.crd"
// becomes the normalised full path of b.crd.
std::string Absolute(const std::string& path) {
  std::error_code ec;
  auto p = std::filesystem::absolute(path, ec);
  return ec ? path : p.lexically_normal().string();
}

void Print(std::FILE* f, std::string_view text) { std::fwrite(text.data(), 1, text.size(), f); }

// Every caller returns this value, so each failure here means exit code 2.
int Fail(const std::string& text) {
  Print(stderr, text + "\n");
  return 2;
}

// Options common to the commands: "--ifp FILE" names the template, "--cp932"
// writes the output in the code page. The rest are the positional arguments.
struct Options {
  // Positional arguments in order; each command checks their count itself.
  std::vector<std::string> files;
  std::string ifp;
  // Only convert reads this; check and info accept it and ignore it.
  std::string encoding;
  bool cp932 = false;
  // Cleared by any unrecognised "--" option; the command then prints its usage.
  bool ok = true;
};

// A trailing "--ifp" or "--encoding" has no value to take, so it falls to the "--" branch and
// clears ok; "--encoding=x" is refused the same way. A later --ifp replaces an earlier one.
Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--cp932") {
      o.cp932 = true;
    } else if (a == "--ifp" && i + 1 < args.size()) {
      o.ifp = args[++i];
    } else if (a == "--encoding" && i + 1 < args.size()) {
      o.encoding = args[++i];
    } else if (a.starts_with("--ifp=")) {
      o.ifp = a.substr(6);
    } else if (a.starts_with("--")) {
      o.ok = false;
    } else {
      o.files.push_back(a);
    }
  }
  return o;
}

// Text that can't be encoded in the code page is still written, unchanged, rather than dropped.
void Output(const Options& o, std::string_view text) {
  if (o.cp932) {
    if (auto bytes = EncodeCp932(text)) {
      Print(stdout, *bytes);
      return;
    }
  }
  Print(stdout, text);
}

}  // namespace

// Loads the template and then the file as the program opens it: a .crd as a
// data file, a .csv or .txt as the CSV import does (the template's items,
// the names from the heading line). Returns an error text, empty when read.
std::string LoadForCli(App& app, Ui& ui, const std::string& ifp, const std::string& file) {
  // An explicit template always wins. For a .crd without one, the template comes from the system
  // recorded in the file, and an empty system clears the path. A CSV without a template keeps
  // whatever path is already set.
  if (!ifp.empty()) app.Settings.PropFilePath = Absolute(ifp);
  else if (KindOf(file) == Kind::Crd) {
    const std::string system = SystemOfDataFile(file);
    app.Settings.PropFilePath = system.empty() ? std::string() : TemplateOfSystem(app, system);
  }
  std::error_code ec;
  // This check comes after the template path is set, so a missing file still leaves that path
  // changed.
  if (!std::filesystem::is_regular_file(file, ec)) return kDataFileLoadError + std::string(": ") + file + " (ファイルがありません)";
  Kind kind = KindOf(file);
  if (kind == Kind::Unknown) return kDataFileLoadError + std::string(": ") + file + " (拡張子は .crd, .csv, .txt)";
  if (kind == Kind::Csv) {
    // A CSV needs the template's items before it can be read; an empty system name after loading
    // counts as a failed load.
    LoadPropertyFile(app, ui);
    if (app.Doc.FileProperty.SystemName.empty()) return "ファイルプロパティファイルを読み込めません";
    app.DataFileKind = "csv";
    app.CsvFilePath = Absolute(file);
  } else {
    app.DataFileKind = "crd";
    app.DataFilePath = Absolute(file);
  }
  std::string why = ReadDataFileWithReason(app, ui);
  // Success is judged by app.LoadOk alone; the reason text is only appended to the message.
  if (!app.LoadOk) return kDataFileLoadError + std::string(": ") + file + " (" + why + ")";
  app.FileOpened = true;
  return {};
}

namespace {

// A CSV file is read with the template named in the program folder's
// talo.ini (the one the program last used), else with normal.ifp.
std::string Load(App& app, Ui& ui, const Options& o, const std::string& file) {
  std::string ifp = o.ifp;
  // For a CSV without --ifp, the talo.ini entry is used only when it names an existing regular
  // file; a .crd is left for LoadForCli to match to its system.
  if (ifp.empty() && KindOf(file) == Kind::Csv) {
    const SettingsOnDisk ini = ReadSettingsLines(SettingsPath(app));
    std::error_code ec;
    ifp = !ini.propFile.empty() && std::filesystem::is_regular_file(ini.propFile, ec) ? ini.propFile
                                                                                     : app.ProgramFile("normal.ifp");
  }
  return LoadForCli(app, ui, ifp, file);
}

// Tabs and line breaks become spaces, so each value stays one field of one tab-separated line.
std::string OneLine(std::string s) {
  for (char& c : s)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return s;
}

// Builds the file properties first, then one row per item numbered from 1, the same way ItemTable
// is indexed. A KEMBO file gets its own captions for the three extra comments.
std::string InfoText(const App& app) {
  const FilePropertyData& p = app.Doc.FileProperty;
  const bool kembo = p.FileType == "KEMBO";
  std::string t;
  t += "ファイル: " + app.DataFilePath + "\n";
  t += "システム: " + p.SystemName + "\n";
  t += "ファイル種別: " + p.FileType + "\n";
  t += "作成者: " + OneLine(p.UserName) + "\n";
  t += "コメント: " + OneLine(p.FileComment[0]) + "\n";
  t += std::string(kembo ? "記録間隔(hh:mm:ss)" : "補足情報1") + ": " + OneLine(p.FileComment[1]) + "\n";
  t += std::string(kembo ? "補足情報A" : "補足情報2") + ": " + OneLine(p.FileComment[2]) + "\n";
  t += std::string(kembo ? "補足情報B" : "補足情報3") + ": " + OneLine(p.FileComment[3]) + "\n";
  const int n = ItemCountToWrite(app);
  t += "項目数: " + std::to_string(n) + "\n";
  t += "レコード数: " + std::to_string(app.Doc.NEntRec) + "\n";
  t += "非表示項目数: " + std::to_string(app.Doc.NHiddenItem) + "\n";
  t += "\n番号\t項目名\t型\t欠損値\t非該当\t幅\t非表示\tコード数\tコード\n";
  for (int i = 1; i <= n; ++i) {
    const ItemDef& d = app.Doc.ItemTable[static_cast<std::size_t>(i)];
    t += std::to_string(i) + "\t" + OneLine(d.Name) + "\t" + std::string(TypeCaption(d.Type)) + "\t" +
         OneLine(d.Missing) + "\t" + OneLine(d.NotAppl) + "\t" + std::to_string(d.Width) + "\t" +
         (d.Hidden ? "True" : "False") + "\t" + std::to_string(d.NCode) + "\t";
    // Coded items list their codes space-separated as value=label; an SaFree item shows its stored
    // code value, and the other coded types show the number k, e.g. "2=label".
    if (IsCodedType(d.Type)) {
      for (int k = 1; k <= d.NCode; ++k) {
        if (k > 1) t += " ";
        std::string value = d.Type == ItemType::SaFree ? d.Code(k).CodeValue : std::to_string(k);
        t += OneLine(value) + "=" + OneLine(d.Code(k).CodeLabel);
      }
    }
    t += "\n";
  }
  return t;
}

}  // namespace

int RunCheckCommand(App& app, const std::vector<std::string>& args) {
  Options o = ParseOptions(args);
  if (!o.ok || o.files.size() != 1) return Fail("使い方: talo-cli check ファイル [--ifp テンプレート] [--cp932]");
  ConsoleUi ui;
  if (std::string e = Load(app, ui, o, o.files[0]); !e.empty()) return Fail(e);
  CheckAllData(app, ui);
  Output(o, app.StatusLog);
  // The exit code depends on the log's first sentence: 0 only when it begins with the no-errors
  // sentence, 1 otherwise.
  bool clean = app.StatusLog.starts_with("データエラーは見つかりませんでした.");
  return clean ? 0 : 1;
}

int RunInfoCommand(App& app, const std::vector<std::string>& args) {
  Options o = ParseOptions(args);
  if (!o.ok || o.files.size() != 1) return Fail("使い方: talo-cli info ファイル [--ifp テンプレート] [--cp932]");
  ConsoleUi ui;
  if (std::string e = Load(app, ui, o, o.files[0]); !e.empty()) return Fail(e);
  Output(o, InfoText(app));
  return 0;
}

int RunConvertCommand(App& app, const std::vector<std::string>& args) {
  Options o = ParseOptions(args);
  // The output extension is checked before anything is loaded, so a bad output name fails without
  // reading the input.
  if (!o.ok || o.files.size() != 2 || KindOf(o.files[1]) == Kind::Unknown)
    return Fail("使い方: talo-cli convert 入力(.crd/.csv/.txt) 出力(.crd/.csv/.txt) [--ifp テンプレート] [--encoding ENC]");
  // No --encoding means cp932; an unknown name gives nullopt and a failure. The encoding only
  // matters for CSV output.
  const std::optional<CsvEncoding> encoding = o.encoding.empty() || o.encoding == "cp932" ? CsvEncoding::Cp932
                                              : o.encoding == "utf-8"                     ? CsvEncoding::Utf8
                                              : o.encoding == "utf-8-bom" ? std::optional(CsvEncoding::Utf8Bom)
                                                                          : std::nullopt;
  if (!encoding) return Fail("talo-cli convert: --encoding は cp932, utf-8, utf-8-bom のどれかです: " + o.encoding);
  ConsoleUi ui;
  if (std::string e = Load(app, ui, o, o.files[0]); !e.empty()) return Fail(e);
  const std::string out = Absolute(o.files[1]);
  // A .crd output redirects DataFilePath and DataFileKind to the output and saves it as a data
  // file, giving 2 on failure; .csv and .txt go through the CSV export.
  if (KindOf(out) == Kind::Crd) {
    app.DataFilePath = out;
    app.DataFileKind = "crd";
    return WriteDataFile(app, ui) ? 0 : 2;
  }
  // The same layout as the program's CSV export.
  if (std::string e = ExportCsv(app, out, *encoding); !e.empty()) return Fail("CSVファイルを保存できません: " + e);
  return 0;
}

}  // namespace talo
