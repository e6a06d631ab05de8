/*
 * Creates a unique folder in the system temp directory with mkdtemp and removes it with all its
 * contents on destruction. Every read, write and copy helper resolves its name through File,
 * relative to that folder.
 */
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <stdlib.h>

#include "platform/Text.h"

namespace talo {

TempDir::TempDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "talo-test-XXXXXX").string();
  // mkdtemp fills in the XXXXXX inside templ's own buffer, so afterwards templ holds the path of
  // the created folder.
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  path_ = templ + "/";
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

void TempDir::WriteCp932(std::string_view name, std::string_view utf8) const {
  auto bytes = EncodeCp932(std::string(utf8));
  if (!bytes) throw std::runtime_error("fixture text does not fit CP932");
  std::string crlf;
  for (char c : *bytes) {
    // The conversion runs on the encoded bytes and turns each LF into CR LF; a CR LF already in
    // the text becomes CR CR LF.
    if (c == '\n') crlf += "\r\n";
    else crlf += c;
  }
  WriteBytes(name, crlf);
}

void TempDir::WriteBytes(std::string_view name, std::string_view bytes) const {
  std::ofstream out(File(name), std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDir::ReadBytes(std::string_view name) const {
  std::ifstream in(File(name), std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool TempDir::Exists(std::string_view name) const { return std::filesystem::exists(File(name)); }

void TempDir::CopyFromProgramDir(std::string_view name) const {
  // Files come from programdir/ under TALO_SOURCE_DIR, and overwrite_existing lets the same name
  // be copied twice.
  std::filesystem::copy_file(std::string(TALO_SOURCE_DIR) + "/programdir/" + std::string(name), File(name),
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace talo
