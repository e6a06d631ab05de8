#include "platform/Archive.h"

#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "platform/SafeFile.h"

namespace talo {
namespace {

std::string ZipErrorText(int code) {
  zip_error_t e;
  zip_error_init_with_code(&e, code);
  std::string text = zip_error_strerror(&e);
  zip_error_fini(&e);
  return text;
}

// Deflate level: fast, the members are plain text that compresses well.
constexpr zip_uint32_t kCompressionLevel = 1;

}  // namespace

std::string CreateArchive(const std::string& path, const std::vector<ArchiveMember>& members) {
  int code = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!za) return "アーカイブを作成できません: " + path + " (" + ZipErrorText(code) + ")";
  for (const ArchiveMember& m : members) {
    zip_source_t* src = zip_source_file(za, m.sourcePath.c_str(), 0, -1);
    if (!src) {
      std::string e = zip_strerror(za);
      zip_discard(za);
      return "アーカイブに追加できません: " + m.sourcePath + " (" + e + ")";
    }
    zip_int64_t idx = zip_file_add(za, m.name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (idx < 0) {
      std::string e = zip_strerror(za);
      zip_source_free(src);
      zip_discard(za);
      return "アーカイブに追加できません: " + m.name + " (" + e + ")";
    }
    zip_set_file_compression(za, static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, kCompressionLevel);
  }
  if (zip_close(za) != 0) {
    std::string e = zip_strerror(za);
    zip_discard(za);
    ::unlink(path.c_str());
    return "アーカイブを書き込めません: " + path + " (" + e + ")";
  }
  if (std::string e = SyncFile(path); !e.empty()) {
    ::unlink(path.c_str());
    return e;
  }
  return {};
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
  return n < 0 ? 0 : static_cast<int>(n);
}

std::string ArchiveReader::MemberName(int k) const {
  const char* name = zip_get_name(impl_->za, static_cast<zip_uint64_t>(k), ZIP_FL_ENC_RAW);
  return name ? std::string(name) : std::string();
}

std::string ArchiveReader::ExtractTo(std::string_view name, const std::string& destPath,
                                     std::uint64_t maxBytes) const {
  zip_int64_t idx = -1;
  for (int k = 0; k < MemberCount(); ++k)
    if (MemberName(k) == name) idx = k;
  if (idx < 0) return "アーカイブにメンバーがありません: " + std::string(name);
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(impl_->za, static_cast<zip_uint64_t>(idx), 0, &st) != 0)
    return "メンバーを読めません: " + std::string(name);
  if ((st.valid & ZIP_STAT_SIZE) && st.size > maxBytes)
    return "メンバーが大きすぎます: " + std::string(name);
  zip_file_t* zf = zip_fopen_index(impl_->za, static_cast<zip_uint64_t>(idx), 0);
  if (!zf) return "メンバーを読めません: " + std::string(name) + " (" + zip_strerror(impl_->za) + ")";
  std::FILE* out = std::fopen(destPath.c_str(), "wb");
  if (!out) {
    int e = errno;
    zip_fclose(zf);
    return "作業ファイルを作成できません: " + destPath + " (" + std::strerror(e) + ")";
  }
  std::string error;
  std::vector<char> buf(1 << 16);
  std::uint64_t total = 0;
  while (true) {
    zip_int64_t n = zip_fread(zf, buf.data(), buf.size());
    if (n < 0) {
      error = "メンバーを読めません: " + std::string(name) + " (" + zip_file_strerror(zf) + ")";
      break;
    }
    if (n == 0) break;
    total += static_cast<std::uint64_t>(n);
    if (total > maxBytes) {
      error = "メンバーが大きすぎます: " + std::string(name);
      break;
    }
    if (std::fwrite(buf.data(), 1, static_cast<std::size_t>(n), out) != static_cast<std::size_t>(n)) {
      error = "作業ファイルを書き込めません: " + destPath;
      break;
    }
  }
  zip_fclose(zf);
  if (std::fclose(out) != 0 && error.empty()) error = "作業ファイルを書き込めません: " + destPath;
  if (!error.empty()) ::unlink(destPath.c_str());
  return error;
}

}  // namespace talo
