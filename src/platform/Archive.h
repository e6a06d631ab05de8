#pragma once
// The archive facility of the grid component: a ZIP file (libzip) of named
// members. Members are built and read in memory; member names are only
// compared, never used to build a path.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talo {

struct ArchiveMember {
  std::string name;        // name inside the archive
  std::string_view bytes;  // its content
};

// The bytes of a new archive with the members in the given order. Returns an
// error text, empty on success.
std::string BuildArchive(const std::vector<ArchiveMember>& members, std::string& archive);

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
  // Reads the member of that name into `out`. A member larger than
  // `maxBytes` (as its directory entry states it, or as it inflates) is
  // refused before it is read. Returns an error text, empty on success.
  std::string Read(std::string_view name, std::string& out, std::uint64_t maxBytes) const;
  // Reads at most the first `count` bytes of the member, whatever its size.
  std::string ReadPrefix(std::string_view name, std::string& out, std::size_t count) const;

 private:
  struct Impl;
  explicit ArchiveReader(std::unique_ptr<Impl> impl);
  std::string ReadUpTo(std::string_view name, std::string& out, std::uint64_t limit, bool refuseLarger) const;
  std::unique_ptr<Impl> impl_;
};

}  // namespace talo
