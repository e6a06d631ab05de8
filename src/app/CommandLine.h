#pragma once
// The command line of talo-cli: "--home DIR", "--help" and "--version"
// anywhere, the command name, its options before or after it and its
// arguments. Every command is described by one table entry, from which the
// parser checks the options and the help texts are written.
#include <string>
#include <vector>

namespace talo {

struct CliOption {
  const char* name;   // "--ifp"
  const char* value;  // "FILE" for an option that takes a value, nullptr for a switch
  const char* help;   // one line, the default included
};

struct CliCommandSpec {
  const char* name;
  const char* arguments;  // the positional arguments as the usage line shows them
  const char* summary;    // one line for the overview
  std::vector<CliOption> options;
  int minArgs = 0;        // positional arguments after the name
  int maxArgs = 0;
  const char* details;    // templates, output and exit codes
};

// Every command, in the order of the overview.
const std::vector<CliCommandSpec>& CliCommands();
const CliCommandSpec* FindCliCommand(const std::string& name);

struct CliRequest {
  enum class Kind { Run, Help, Version, Error };
  Kind kind = Kind::Run;
  std::string command;            // to run, or to describe (empty: the overview)
  std::vector<std::string> args;  // positionals first, then each option as "--name" [value]
  std::string home;               // "--home DIR", empty when not given
  std::string error;              // one line, for Kind::Error
};

// Parses the arguments after the program name. Exit code 2 goes with
// Kind::Error, 0 with Help and Version.
CliRequest ParseCliArgs(const std::vector<std::string>& argv);

// The help text of one command, or of the program when `command` is empty.
std::string CliHelpText(const std::string& command);
// "talo-cli 0.92.1".
std::string CliVersionText();

}  // namespace talo
