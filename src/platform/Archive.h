#pragma once
// The archive facility of the grid component: a ZIP file (libzip) of named
// members. Members are built and read in memory; member names are only
// compared, never used to build a path.
#include <cstdint>
#include <functional>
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
  // Reads the member in pieces as it inflates and hands each to `sink`, so
  // that a large member is never held whole. The same size limit as Read;
  // the last piece has passed when the member's checksum is verified, so a
  // reader keeps what it built until this returns without error. Returns an
  // error text of the archive, empty on success.
  std::string ReadPieces(std::string_view name, std::uint64_t maxBytes,
                         const std::function<void(std::string_view)>& sink) const;
  // The size of the member as its directory entry states it (UINT64_MAX
  // when unknown).
  std::uint64_t StatedSize(std::string_view name) const;
  // Reads at most the first `count` bytes of the member, whatever its size.
  std::string ReadPrefix(std::string_view name, std::string& out, std::size_t count) const;

 private:
  struct Impl;
  explicit ArchiveReader(std::unique_ptr<Impl> impl);
  std::int64_t IndexOf(std::string_view name) const;
  std::string ReadUpTo(std::string_view name, std::string& out, std::uint64_t limit, bool refuseLarger) const;
  std::unique_ptr<Impl> impl_;
};

}  // namespace talo
