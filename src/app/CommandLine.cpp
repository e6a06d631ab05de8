/*
 * Holds the talo-cli command table, from which the parser checks options and the help texts are
 * written. ParseCliArgs first sorts the arguments into positionals and name/value pairs, accepting
 * any option that any command knows. It then chooses Help, Version or Run, and checks the options
 * and argument count against the chosen command's entry. Each error names the command when it is a
 * real one and ends with a hint to the matching help.
 */
#include "app/CommandLine.h"

#include <Version.h>

namespace talo {
namespace {

constexpr CliOption kIfp{"--ifp", "FILE.ifp", "このテンプレート(ファイルプロパティファイル)で読む"};
constexpr CliOption kCp932{"--cp932", nullptr, "出力をシフトJIS(CP932)・CR LFで書く (既定はUTF-8)"};

const char* const kExitCodes =
    "終了コード: 0 完了, 2 引数の誤り・ファイルを読めない・書けない (理由はエラー出力に1行)";

// These are the options every command accepts; the parser matches --help and --version by name
// before any table lookup, and keeps --home apart from the command's options.
const CliOption kGlobal[] = {
    {"--home", "DIR", "プログラムフォルダ (既定は環境変数 TALO_HOME, なければ利用者ごとのフォルダか実行ファイルのフォルダ)"},
    {"--help", nullptr, "使い方を表示する (-h も同じ)"},
    {"--version", nullptr, "バージョンを表示する"},
};

// A lone "-" counts as a positional, since an option needs at least one character after the dash.
bool IsOption(const std::string& a) { return a.size() > 1 && a[0] == '-'; }

// Whether an option takes a value, over every command (the command may come
// after its options).
const CliOption* AnyOption(const std::string& name) {
  for (const CliOption& o : kGlobal)
    if (name == o.name) return &o;
  for (const CliCommandSpec& c : CliCommands())
    for (const CliOption& o : c.options)
      if (name == o.name) return &o;
  return nullptr;
}

const CliOption* OptionOf(const CliCommandSpec& c, const std::string& name) {
  for (const CliOption& o : c.options)
    if (name == o.name) return &o;
  return nullptr;
}

std::string HelpHint(const std::string& command) {
  return command.empty() ? " (talo-cli --help)" : " (talo-cli help " + command + ")";
}

// For example, command "check" with text T gives "talo-cli check: T (talo-cli help check)"; an
// empty command drops the name and points to --help.
CliRequest Error(const std::string& command, const std::string& text) {
  CliRequest r;
  r.kind = CliRequest::Kind::Error;
  r.command = command;
  r.error = "talo-cli" + (command.empty() ? "" : " " + command) + ": " + text + HelpHint(command);
  return r;
}

// Pads the name and value to 22 columns so the help texts line up, and a longer left part gets two
// spaces instead. For example, "  --ifp FILE.ifp" has 16 characters and is followed by six spaces.
std::string OptionLine(const CliOption& o) {
  std::string left = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
  if (left.size() < 22) left.resize(22, ' ');
  else left += "  ";
  return left + o.help + "\n";
}

std::string UsageLine(const CliCommandSpec& c) {
  std::string line = std::string("talo-cli ") + c.name + " " + c.arguments;
  for (const CliOption& o : c.options) line += std::string(" [") + o.name + (o.value ? std::string(" ") + o.value : "") + "]";
  return line;
}

}  // namespace

const std::vector<CliCommandSpec>& CliCommands() {
  // Built once on first use and returned by reference, so the pointers that FindCliCommand and the
  // parser hand out stay valid. minArgs and maxArgs count the positionals after the command name.
  static const std::vector<CliCommandSpec> commands = {
      {"check", "FILE", "データファイルの内容をチェックし, 結果を表示する", {kIfp, kCp932}, 1, 1,
       "FILE は .crd (データファイル) か .csv/.txt (CSVファイル, UTF-8 か CP932).\n"
       "CSVファイルは --ifp のテンプレート, なければプログラムフォルダの talo.ini にあるテンプレート,\n"
       "それもなければ normal.ifp で読む. データファイルは書いたシステムのテンプレートで読む.\n"
       "終了コード: 0 エラーなし, 1 データエラーあり, 2 引数の誤り・ファイルを読めない"},
      {"info", "FILE", "ファイルプロパティと項目の一覧を表示する", {kIfp, kCp932}, 1, 1,
       "FILE とテンプレートは check と同じ.\n" "終了コード: 0 完了, 2 引数の誤り・ファイルを読めない"},
      {"convert", "INPUT OUTPUT", "データファイルとCSVファイルを相互に変換する",
       {kIfp, {"--encoding", "ENC", "CSVの出力の文字コード: cp932 (既定), utf-8, utf-8-bom"}}, 2, 2,
       "INPUT, OUTPUT は .crd か .csv/.txt. INPUT のテンプレートは check と同じ.\n"
       "CP932で書けない文字があると, その最初のセルを示して何も書かない.\n"
       "上書きする出力の元のファイルは .bak を付けた名前で残る (a.csv.bak, データファイルは a.bak).\n"
       "終了コード: 0 完了, 2 引数の誤り・ファイルを読めない・書けない"},
      {"scores", "FILE", "SOLKの各レコードの得点をCSVで出力する", {kIfp, kCp932}, 1, 1,
       "FILE は .crd か .csv/.txt. テンプレートの既定は solk.ifp, 評価関数はプログラムフォルダの SolkPara.csv.\n"
       "終了コード: 0 完了, 2 引数の誤り・ファイルを読めない"},
      {"fit", "FILE", "SOLKの評価関数を作成し, 計算の記録を表示する",
       {kIfp, {"--out", "FILE.csv", "評価関数の書き出し先 (既定はプログラムフォルダの SolkPara.csv)"}}, 1, 1,
       "FILE は .crd か .csv/.txt. テンプレートの既定は solk.ifp.\n"
       "終了コード: 0 書き出した, 1 計算できない (何も書かない), 2 引数の誤り・ファイルを読めない"},
      {"report", "KIND FILE", "結果ウィンドウのレポートをテキスト・PDFで出力する",
       {kIfp,
        {"--pdf", "OUT.pdf", "PDFファイルに書く"},
        {"--text", nullptr, "テキストを標準出力に書く (--pdf も --dump もなければ既定)"},
        {"--dump", nullptr, "描画の命令を標準出力に書く"},
        {"--first", "N", "SOLK: 最初のレコード番号 (既定は分析条件ダイアログの初期値)"},
        {"--last", "M", "SOLK: 最後のレコード番号 (既定は分析条件ダイアログの初期値)"},
        {"--depts", "TEXT", "solk-overall: 集計する部署コード (既定は分析条件ダイアログの初期値)"},
        {"--detailed", nullptr, "SOLK: 詳細の出力"},
        {"--simple", nullptr, "SOLK: 簡易の出力 (既定は分析条件ダイアログの初期値)"}},
       2, 2,
       "KIND は kembo (OWAS評価), solk-individual (個人票), solk-overall (総合票).\n"
       "CSVファイルのテンプレートの既定は kembo では kembo.ifp, solk-* では solk.ifp. ファイルは変更しない.\n"
       "終了コード: 0 完了, 2 引数の誤り・ファイルを読めない・書けない"},
  };
  return commands;
}

const CliCommandSpec* FindCliCommand(const std::string& name) {
  for (const CliCommandSpec& c : CliCommands())
    if (name == c.name) return &c;
  return nullptr;
}

CliRequest ParseCliArgs(const std::vector<std::string>& argv) {
  CliRequest r;
  bool help = false, version = false, helpCommand = false, endOfOptions = false;
  std::vector<std::string> positionals;
  std::vector<std::pair<std::string, std::string>> options;  // name, value ("" for a switch)
  std::vector<bool> hasValue;
  // In this first pass each argument is only classified, because options may come before the
  // command they belong to.
  for (std::size_t i = 0; i < argv.size(); ++i) {
    const std::string& a = argv[i];
    if (endOfOptions || !IsOption(a)) {
      // A first positional "help" that does not follow "--" turns on help mode and is dropped, so
      // "help check" describes check.
      if (!helpCommand && r.command.empty() && positionals.empty() && a == "help" && !endOfOptions) {
        helpCommand = true;
        continue;
      }
      positionals.push_back(a);
      continue;
    }
    if (a == "--") {
      endOfOptions = true;
      continue;
    }
    if (a == "--help" || a == "-h") {
      help = true;
      continue;
    }
    if (a == "--version" || a == "-V") {
      version = true;
      continue;
    }
    // "--name=VALUE" splits at the first '='; without '=', eq is npos and name is the whole
    // argument.
    const std::size_t eq = a.find('=');
    const std::string name = a.substr(0, eq);
    const CliOption* o = AnyOption(name);
    // The command used for error messages is the first positional so far, and none in help mode;
    // an error names it only when it is a real command.
    const std::string command = positionals.empty() || helpCommand ? "" : positionals.front();
    if (!o) return Error(FindCliCommand(command) ? command : "", "不明なオプションです: " + name);
    std::string value;
    if (o->value) {
      if (eq != std::string::npos) {
        value = a.substr(eq + 1);
      } else if (i + 1 < argv.size()) {
        // A separate value takes the next argument whatever it looks like, so "--ifp --cp932"
        // gives --ifp the value "--cp932".
        value = argv[++i];
      } else {
        return Error(FindCliCommand(command) ? command : "", name + " に値 " + o->value + " がありません");
      }
      if (value.empty()) return Error(FindCliCommand(command) ? command : "", name + " の値が空です");
    } else if (eq != std::string::npos) {
      return Error(FindCliCommand(command) ? command : "", name + " は値を取りません");
    }
    // --home is stored on its own and never checked against the command, so every command accepts
    // it.
    if (name == "--home") r.home = value;
    else options.emplace_back(name, value);
  }

  // Help wins over --version; in help mode only the first positional is checked, and any further
  // positionals are ignored.
  if (helpCommand || help) {
    r.kind = CliRequest::Kind::Help;
    if (!positionals.empty()) {
      if (!FindCliCommand(positionals.front())) return Error("", "不明なコマンドです: " + positionals.front());
      r.command = positionals.front();
    }
    return r;
  }
  if (version) {
    r.kind = CliRequest::Kind::Version;
    return r;
  }
  if (positionals.empty()) return Error("", "コマンドが指定されていません");
  const CliCommandSpec* spec = FindCliCommand(positionals.front());
  if (!spec) return Error("", "不明なコマンドです: " + positionals.front());
  r.command = spec->name;
  // Options are checked only now against the chosen command, so --out given to check is rejected
  // even though fit knows it.
  for (const auto& [name, value] : options)
    if (!OptionOf(*spec, name)) return Error(r.command, "このコマンドにないオプションです: " + name);
  // n counts the positionals after the command name; for example, "convert a.crd" gives n = 1,
  // which is below convert's minimum of 2.
  const int n = static_cast<int>(positionals.size()) - 1;
  if (n < spec->minArgs)
    return Error(r.command, std::string("引数が足りません (") + spec->arguments + ")");
  // The first extra argument sits at index maxArgs + 1, because index 0 holds the command name.
  if (n > spec->maxArgs) return Error(r.command, "余分な引数があります: " + positionals[static_cast<std::size_t>(spec->maxArgs) + 1]);
  // Options follow the positionals in the order they were given, and a switch contributes only its
  // name.
  r.args.assign(positionals.begin() + 1, positionals.end());
  for (const auto& [name, value] : options) {
    r.args.push_back(name);
    if (OptionOf(*spec, name)->value) r.args.push_back(value);
  }
  return r;
}

std::string CliHelpText(const std::string& command) {
  if (const CliCommandSpec* c = FindCliCommand(command)) {
    std::string t = "使い方: " + UsageLine(*c) + "\n\n" + c->summary + "\n\nオプション:\n";
    for (const CliOption& o : c->options) t += OptionLine(o);
    for (const CliOption& o : kGlobal) t += OptionLine(o);
    return t + "\n" + c->details + "\n";
  }
  std::string t = "使い方: talo-cli [--home DIR] COMMAND [オプション] 引数...\n"
                  "       talo-cli help COMMAND | COMMAND --help | --help | --version\n\n"
                  "TALO/KEMBO/SOLK のデータファイルを画面なしで扱う.\n"
                  "オプションはコマンド名の前にも後にも書ける (--name VALUE または --name=VALUE).\n\n"
                  "コマンド:\n";
  for (const CliCommandSpec& c : CliCommands()) {
    std::string left = std::string("  ") + c.name;
    left.resize(12, ' ');
    t += left + c.summary + "\n";
  }
  t += "\n共通のオプション:\n";
  for (const CliOption& o : kGlobal) t += OptionLine(o);
  t += "\n";
  t += kExitCodes;
  t += " (check は 1 でデータエラーあり, fit は 1 で計算できない)\n";
  return t;
}

std::string CliVersionText() {
  return "talo-cli " + std::to_string(VersionMajor) + "." + std::to_string(VersionMinor) + "." +
         std::to_string(VersionRevision);
}

}  // namespace talo
