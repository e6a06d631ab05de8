/*
 * Wraps libzip to write a ZIP archive wholly in memory and to read members of an archive on disk.
 * BuildArchive adds each member as a buffer source to an archive over a growable memory source,
 * closes it to write the bytes, then reads that source back into the output string. ArchiveReader
 * owns one open zip_t through Impl, which discards it on destruction. Every read looks the member
 * up by exact name and opens it through OpenMember. It then either collects the member under a
 * size cap (ReadUpTo) or streams fixed-size pieces to a callback (ReadPieces).
 */
#include "platform/Archive.h"

#include <zip.h>

#include <algorithm>

namespace talo {
namespace {

// Message text for the numeric error code that zip_open reports.
std::string ZipErrorText(int code) {
  zip_error_t e;
  zip_error_init_with_code(&e, code);
  std::string text = zip_error_strerror(&e);
  zip_error_fini(&e);
  return text;
}

// Reads the text and then releases the error structure, so each zip_error_t is passed here once.
std::string ZipErrorText(zip_error_t* e) {
  std::string text = zip_error_strerror(e);
  zip_error_fini(e);
  return text;
}

// Deflate level: fast, the members are plain text that compresses well.
constexpr zip_uint32_t kCompressionLevel = 1;

}  // namespace

std::string BuildArchive(const std::vector<ArchiveMember>& members, std::string& archive) {
  archive.clear();
  zip_error_t err;
  zip_error_init(&err);
  // An empty writable buffer source; zip_close writes the archive bytes into it.
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &err);
  if (!buffer) return "アーカイブを作成できません (" + ZipErrorText(&err) + ")";
  // On success the archive owns the source; on failure it does not, hence the explicit free below.
  zip_t* za = zip_open_from_source(buffer, ZIP_TRUNCATE, &err);
  if (!za) {
    zip_source_free(buffer);
    return "アーカイブを作成できません (" + ZipErrorText(&err) + ")";
  }
  zip_error_fini(&err);
  // The extra reference is dropped by the zip_source_free calls below, on every path after this
  // point.
  zip_source_keep(buffer);  // its content is read after zip_close
  // The error text is taken from the archive before zip_discard frees it, and the kept reference
  // on the buffer is released with it.
  auto fail = [&](const std::string& what) {
    std::string e = what + " (" + zip_strerror(za) + ")";
    zip_discard(za);
    zip_source_free(buffer);
    return e;
  };
  for (const ArchiveMember& m : members) {
    // With a last argument of 0 the source only references the member bytes, so they stay alive
    // until zip_close; an empty view is given a non-null pointer.
    zip_source_t* src = zip_source_buffer(za, m.bytes.empty() ? "" : m.bytes.data(), m.bytes.size(), 0);
    if (!src) return fail("アーカイブに追加できません: " + m.name);
    // ZIP_FL_OVERWRITE makes a repeated name replace the earlier member, so the last of duplicate
    // names wins.
    zip_int64_t idx = zip_file_add(za, m.name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (idx < 0) {
      // When zip_file_add fails, the source is still this function's to free.
      zip_source_free(src);
      return fail("アーカイブに追加できません: " + m.name);
    }
    zip_set_file_compression(za, static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, kCompressionLevel);
  }
  // zip_close writes the whole archive into the buffer source; on failure the archive stays open
  // and fail discards it.
  if (zip_close(za) != 0) return fail("アーカイブを作成できません");

  std::string error;
  zip_stat_t st;
  zip_stat_init(&st);
  // The kept source is reopened to read out what zip_close wrote.
  if (zip_source_open(buffer) != 0) {
    error = "アーカイブを作成できません (" + std::string(zip_error_strerror(zip_source_error(buffer))) + ")";
  } else {
    if (zip_source_stat(buffer, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) {
      // The output is sized from the source's stated size and filled in one read; a short read
      // counts as failure.
      archive.resize(st.size);
      zip_int64_t n = zip_source_read(buffer, archive.data(), st.size);
      if (n < 0 || static_cast<zip_uint64_t>(n) != st.size) error = "アーカイブを作成できません";
    } else {
      error = "アーカイブを作成できません";
    }
    zip_source_close(buffer);
  }
  zip_source_free(buffer);
  // Whenever an error text is returned, archive is left empty.
  if (!error.empty()) archive.clear();
  return error;
}

struct ArchiveReader::Impl {
  zip_t* za = nullptr;
  ~Impl() {
    if (za) zip_discard(za);
  }
};

ArchiveReader::ArchiveReader(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ArchiveReader::~ArchiveReader() = default;
ArchiveReader::ArchiveReader(ArchiveReader&&) noexcept = default;
ArchiveReader& ArchiveReader::operator=(ArchiveReader&&) noexcept = default;

std::optional<ArchiveReader> ArchiveReader::Open(const std::string& path, std::string& error) {
  int code = 0;
  // ZIP_CHECKCONS runs the consistency checks at open, so a damaged archive is refused here rather
  // than on a later read.
  zip_t* za = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!za) {
    error = "アーカイブを開けません: " + path + " (" + ZipErrorText(code) + ")";
    return std::nullopt;
  }
  auto impl = std::make_unique<Impl>();
  impl->za = za;
  return ArchiveReader(std::move(impl));
}

int ArchiveReader::MemberCount() const {
  zip_int64_t n = zip_get_num_entries(impl_->za, 0);
  // An error count reads as no members, and a huge count is capped at 2^30 to fit an int.
  return n < 0 ? 0 : static_cast<int>(std::min<zip_int64_t>(n, 1 << 30));
}

std::string ArchiveReader::MemberName(int k) const {
  const char* name = zip_get_name(impl_->za, static_cast<zip_uint64_t>(k), ZIP_FL_ENC_RAW);
  return name ? std::string(name) : std::string();
}

std::string ArchiveReader::Read(std::string_view name, std::string& out, std::uint64_t maxBytes) const {
  return ReadUpTo(name, out, maxBytes, true);
}

std::string ArchiveReader::ReadPrefix(std::string_view name, std::string& out, std::size_t count) const {
  return ReadUpTo(name, out, count, false);
}

// The scan keeps the last match, so with duplicate names the later entry is the one read.
std::int64_t ArchiveReader::IndexOf(std::string_view name) const {
  zip_int64_t idx = -1;
  for (int k = 0; k < MemberCount(); ++k)
    if (MemberName(k) == name) idx = k;
  return idx;
}

std::uint64_t ArchiveReader::StatedSize(std::string_view name) const {
  const zip_int64_t idx = IndexOf(name);
  zip_stat_t st;
  zip_stat_init(&st);
  // Both a missing member and a size the directory does not give yield UINT64_MAX.
  if (idx < 0 || zip_stat_index(impl_->za, static_cast<zip_uint64_t>(idx), 0, &st) != 0) return UINT64_MAX;
  return (st.valid & ZIP_STAT_SIZE) ? st.size : UINT64_MAX;
}

namespace {

std::string TooLarge(std::string_view name) { return "メンバーが大きすぎます: " + std::string(name); }

// Opens member `idx` (`name` for messages) for reading, refusing it when
// its stated size is over `limit` and `refuseLarger` is set.
std::string OpenMember(zip_t* za, zip_int64_t idx, std::string_view name, std::uint64_t limit, bool refuseLarger,
                       zip_stat_t& st, zip_file_t*& zf) {
  if (idx < 0) return "アーカイブにメンバーがありません: " + std::string(name);
  zip_stat_init(&st);
  if (zip_stat_index(za, static_cast<zip_uint64_t>(idx), 0, &st) != 0)
    return "メンバーを読めません: " + std::string(name);
  // The stated size is checked only when the entry has one; ReadPrefix passes refuseLarger false,
  // so a member of any size opens.
  if (refuseLarger && (st.valid & ZIP_STAT_SIZE) && st.size > limit) return TooLarge(name);
  zf = zip_fopen_index(za, static_cast<zip_uint64_t>(idx), 0);
  if (!zf) return "メンバーを読めません: " + std::string(name) + " (" + zip_strerror(za) + ")";
  return {};
}

}  // namespace

std::string ArchiveReader::ReadPieces(std::string_view name, std::uint64_t maxBytes,
                                      const std::function<void(std::string_view)>& sink) const {
  zip_stat_t st;
  zip_file_t* zf = nullptr;
  if (std::string e = OpenMember(impl_->za, IndexOf(name), name, maxBytes, true, st, zf); !e.empty()) return e;
  const std::string tooLarge = TooLarge(name);
  // Pieces small enough to stay in the processor's cache while they are used.
  std::string piece(256u << 10, '\0');
  std::uint64_t total = 0;
  std::string error;
  while (true) {
    const zip_int64_t n = zip_fread(zf, piece.data(), piece.size());
    if (n < 0) {
      error = "メンバーを読めません: " + std::string(name) + " (" + zip_file_strerror(zf) + ")";
      break;
    }
    if (n == 0) break;
    // The running total, not the stated size, enforces maxBytes, so a member that inflates past
    // its directory entry stops before the piece over the limit reaches sink.
    total += static_cast<std::uint64_t>(n);
    if (total > maxBytes) {
      error = tooLarge;
      break;
    }
    sink(std::string_view(piece.data(), static_cast<std::size_t>(n)));
  }
  // After a successful open, every exit from the loop reaches zip_fclose.
  zip_fclose(zf);
  return error;
}

std::string ArchiveReader::ReadUpTo(std::string_view name, std::string& out, std::uint64_t limit,
                                    bool refuseLarger) const {
  out.clear();
  zip_stat_t st;
  zip_file_t* zf = nullptr;
  if (std::string e = OpenMember(impl_->za, IndexOf(name), name, limit, refuseLarger, st, zf); !e.empty()) return e;
  const std::string tooLarge = TooLarge(name);
  std::string error;
  // The stated size is only a hint: the inflated bytes are counted as well.
  std::uint64_t expected = (st.valid & ZIP_STAT_SIZE) ? std::min<std::uint64_t>(st.size, limit) : 0;
  // The start size is the expected size capped at 64 MiB, plus one byte that lets a read past the
  // limit be seen. For example, a stated size of 10 with limit 100 gives 11 bytes; if a read fills
  // all 11, the buffer doubles to 22 before reading on.
  out.resize(static_cast<std::size_t>(std::min<std::uint64_t>(expected, 64ull << 20)) + 1);
  std::size_t total = 0;
  while (true) {
    if (total == out.size()) {
      // The buffer already holds limit + 1 bytes, which is enough to know the member is over the
      // limit.
      if (total > limit) break;
      // The buffer doubles but never past limit + 1.
      out.resize(std::min<std::uint64_t>(static_cast<std::uint64_t>(out.size()) * 2, limit + 1));
    }
    zip_int64_t n = zip_fread(zf, out.data() + total, out.size() - total);
    if (n < 0) {
      error = "メンバーを読めません: " + std::string(name) + " (" + zip_file_strerror(zf) + ")";
      break;
    }
    if (n == 0) break;
    total += static_cast<std::size_t>(n);
    if (total > limit) break;
  }
  zip_fclose(zf);
  if (error.empty() && total > limit) {
    // Read fails on an oversize member; ReadPrefix keeps its first limit bytes and drops the extra
    // byte.
    if (refuseLarger) error = tooLarge;
    else total = static_cast<std::size_t>(limit);
  }
  // On error out ends empty.
  out.resize(error.empty() ? total : 0);
  return error;
}

}  // namespace talo
