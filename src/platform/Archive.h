#pragma once
// The archive facility of the grid component: a ZIP file (libzip) of named
// members. Member names are only compared, never used to build a path.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talo {

// Members larger than this (uncompressed) are refused when extracting.
inline constexpr std::uint64_t kMaxMemberBytes = 512ull * 1024 * 1024;

struct ArchiveMember {
  std::string name;        // name inside the archive
  std::string sourcePath;  // file whose content becomes the member
};

// Writes a new archive at `path` (replacing any file of that name) with the
// members in the given order, and flushes it to disk. Returns an error text,
// empty on success; on failure no archive is left at `path`.
std::string CreateArchive(const std::string& path, const std::vector<ArchiveMember>& members);

class ArchiveReader {
 public:
  ~ArchiveReader();
  ArchiveReader(ArchiveReader&&) noexcept;
  ArchiveReader& operator=(ArchiveReader&&) noexcept;

  // Opens an archive for reading; nullopt with `error` set when the file is
  // missing, not a ZIP archive or damaged.
  static std::optional<ArchiveReader> Open(const std::string& path, std::string& error);

  int MemberCount() const;
  std::string MemberName(int k) const;  // k from 0
  // Extracts the member of that name into `destPath`. Refuses a member
  // larger than `maxBytes`. Returns an error text, empty on success.
  std::string ExtractTo(std::string_view name, const std::string& destPath,
                        std::uint64_t maxBytes = kMaxMemberBytes) const;

 private:
  struct Impl;
  explicit ArchiveReader(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace talo
