#pragma once
// A fresh folder under /tmp for one test, removed afterwards, with helpers
// to write CP932 fixtures into it.
#include <string>
#include <string_view>

namespace talo {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Folder path with a trailing "/".
  const std::string& Path() const { return path_; }
  std::string File(std::string_view name) const { return path_ + std::string(name); }
  // Writes UTF-8 text as CP932; "\n" becomes CR LF.
  void WriteCp932(std::string_view name, std::string_view utf8) const;
  // Writes bytes as they are.
  void WriteBytes(std::string_view name, std::string_view bytes) const;
  std::string ReadBytes(std::string_view name) const;
  bool Exists(std::string_view name) const;
  // Copies a file of the source tree's programdir/ into this folder.
  void CopyFromProgramDir(std::string_view name) const;

 private:
  std::string path_;
};

}  // namespace talo
