#include "platform/Cp932Table.h"

#include <unicode/ucnv.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>

namespace talo {
namespace {

// One character: its UTF-8 bytes, or len 0 when the bytes are no character;
// `variant` when they hold one of kCp932Variants.
struct Entry {
  char bytes[6] = {};
  bool variant = false;
  std::uint8_t len = 0;
};
using Row = std::array<Entry, 256>;

struct ConverterDeleter {
  void operator()(UConverter* c) const { ucnv_close(c); }
};

// The converter's result for a one- or two-byte sequence as one entry.
Entry Convert(UConverter* conv, const char* in, int32_t n) {
  Entry e;
  if (!conv) return e;
  UChar u[4];
  UErrorCode status = U_ZERO_ERROR;
  ucnv_reset(conv);
  const int32_t count = ucnv_toUChars(conv, u, 4, in, n, &status);
  if (U_FAILURE(status) || count < 1) return e;
  std::int32_t len = 0;
  bool bad = false;
  for (int32_t i = 0; i < count;) {
    UChar32 c;
    U16_NEXT(u, i, count, c);
    if (U_IS_SURROGATE(c)) return Entry{};
    U8_APPEND(reinterpret_cast<std::uint8_t*>(e.bytes), len, static_cast<int32_t>(sizeof e.bytes), c, bad);
    if (bad) return Entry{};
  }
  e.len = static_cast<std::uint8_t>(len);
  for (const Cp932Variant& v : kCp932Variants)
    if (std::string_view(e.bytes, e.len).find(v.from) != std::string_view::npos) e.variant = true;
  return e;
}

std::unique_ptr<UConverter, ConverterDeleter> OpenConverter() {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UConverter, ConverterDeleter> conv(ucnv_open("windows-31j", &status));
  if (U_FAILURE(status)) return nullptr;
  ucnv_setToUCallBack(conv.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  return conv;
}

struct Tables {
  Row single;                  // characters of one byte
  bool lead[256] = {};         // bytes that are no character of one byte
  bool plain[256] = {};        // bytes that stand for themselves
  bool fieldPlain[256] = {};   // the same but a comma, double quote, CR, LF
  bool printablePlain = true;  // every byte from a blank to 0x7E stands for itself
  std::mutex fill;
  std::unique_ptr<Row> rows[256];       // by first byte, filled on first use
  std::atomic<const Row*> pair[256]{};  // the same once filled

  Tables() {
    auto conv = OpenConverter();
    for (int b = 0; b < 256; ++b) {
      const char in[1] = {static_cast<char>(b)};
      single[static_cast<std::size_t>(b)] = Convert(conv.get(), in, 1);
      const Entry& e = single[static_cast<std::size_t>(b)];
      plain[b] = e.len == 1 && static_cast<unsigned char>(e.bytes[0]) == b;
      // Any other byte can only start a character of two bytes; the row of
      // its second bytes tells which complete one.
      lead[b] = e.len == 0;
      fieldPlain[b] = plain[b] && b != ',' && b != '"' && b != '\r' && b != '\n';
      if (b >= 0x20 && b < 0x7F && !plain[b]) printablePlain = false;
    }
  }

  // A filled row is read without a lock: the readers ask for one per
  // character of two bytes.
  const Row& Pair(unsigned char first) {
    if (const Row* row = pair[first].load(std::memory_order_acquire)) return *row;
    return Fill(first);
  }

  const Row& Fill(unsigned char first) {
    std::lock_guard<std::mutex> lock(fill);
    if (const Row* row = pair[first].load(std::memory_order_relaxed)) return *row;
    auto row = std::make_unique<Row>();
    auto conv = OpenConverter();
    for (int t = 0; t < 256; ++t) {
      const char in[2] = {static_cast<char>(first), static_cast<char>(t)};
      (*row)[static_cast<std::size_t>(t)] = Convert(conv.get(), in, 2);
    }
    rows[first] = std::move(row);
    pair[first].store(rows[first].get(), std::memory_order_release);
    return *rows[first];
  }
};

[[gnu::always_inline]] inline Tables& Table() {
  static Tables tables;
  return tables;
}

// Walks the bytes; `emit` receives each run of bytes that stand for
// themselves and each character's entry.
template <class Plain, class Char>
bool Walk(std::string_view bytes, Plain plainRun, Char character) {
  Tables& t = Table();
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    std::size_t j = i;
    while (j < n && t.plain[p[j]]) ++j;
    if (j > i) plainRun(bytes.data() + i, j - i);
    i = j;
    if (i >= n) break;
    const unsigned char b = p[i];
    if (t.lead[b]) {
      if (i + 1 >= n) return false;
      const Entry& e = t.Pair(b)[p[i + 1]];
      if (e.len == 0) return false;
      character(e);
      i += 2;
    } else {
      const Entry& e = t.single[b];
      if (e.len == 0) return false;
      character(e);
      ++i;
    }
  }
  return true;
}

// Which characters of the basic plane the converter encodes, by blocks of
// 256 filled on first use. A filled block is read without a lock: the value
// check asks for every character of every text cell.
struct EncodableMap {
  std::array<std::atomic<bool>, 256> ready{};
  std::array<std::array<bool, 256>, 256> block{};
  std::mutex fill;

  bool Holds(char32_t c) {
    const std::size_t hi = c >> 8;
    if (!ready[hi].load(std::memory_order_acquire)) Fill(hi);
    return block[hi][c & 0xFF];
  }

 private:
  void Fill(std::size_t hi) {
    std::lock_guard<std::mutex> lock(fill);
    if (ready[hi].load(std::memory_order_relaxed)) return;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, ConverterDeleter> conv(ucnv_open("windows-31j", &status));
    if (U_SUCCESS(status))
      ucnv_setFromUCallBack(conv.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    for (std::size_t lo = 0; lo < 256; ++lo) {
      const UChar u = static_cast<UChar>(hi << 8 | lo);
      bool ok = false;
      if (conv && !U16_IS_SURROGATE(u) && u != 0xFFFD) {
        char out[8];
        UErrorCode s = U_ZERO_ERROR;
        ucnv_reset(conv.get());
        ucnv_fromUChars(conv.get(), out, sizeof out, &u, 1, &s);
        ok = U_SUCCESS(s);
      }
      block[hi][lo] = ok;
    }
    ready[hi].store(true, std::memory_order_release);
  }
};

EncodableMap& Map() {
  static EncodableMap map;
  return map;
}

}  // namespace

namespace {

// The code point of a character's UTF-8 (two or three bytes).
constexpr char32_t CodePointOf(std::string_view u) {
  const auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(u[i])); };
  return u.size() == 2 ? (b(0) & 0x1F) << 6 | (b(1) & 0x3F) : (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
}

constexpr std::size_t kVariantCount = std::size(kCp932Variants);
constexpr std::array<char32_t, kVariantCount> kVariantCodePoints = [] {
  std::array<char32_t, kVariantCount> a{};
  for (std::size_t i = 0; i < kVariantCount; ++i) a[i] = CodePointOf(kCp932Variants[i].from);
  return a;
}();
// Kana and kanji lie above the highest of them.
constexpr char32_t kHighestVariant = *std::max_element(kVariantCodePoints.begin(), kVariantCodePoints.end());
static_assert(kHighestVariant == 0x301C);

bool IsVariant(char32_t c) {
  return c <= kHighestVariant && std::find(kVariantCodePoints.begin(), kVariantCodePoints.end(), c) != kVariantCodePoints.end();
}

template <bool kAsWritten>
std::optional<bool> HoldsAll(std::string_view utf8) {
  EncodableMap& map = Map();
  const auto* s = reinterpret_cast<const std::uint8_t*>(utf8.data());
  const auto length = static_cast<std::int32_t>(utf8.size());
  for (std::int32_t i = 0; i < length;) {
    if (s[i] < 0x80) {
      ++i;
      continue;
    }
    UChar32 c = 0;
    U8_NEXT(s, i, length, c);
    if (c < 0 || c > 0xFFFF) return std::nullopt;
    if (!map.Holds(static_cast<char32_t>(c))) return false;
    if (kAsWritten && IsVariant(static_cast<char32_t>(c))) return false;
  }
  return true;
}

}  // namespace

std::optional<bool> Cp932HoldsAll(std::string_view utf8) { return HoldsAll<false>(utf8); }

std::optional<bool> Cp932HoldsAllAsWritten(std::string_view utf8) { return HoldsAll<true>(utf8); }

bool IsAsciiBytes(std::string_view s) {
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, s.data() + i, 8);
    if (word & 0x8080808080808080ull) return false;
  }
  for (; i < s.size(); ++i)
    if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
  return true;
}

namespace {

// Where the run of bytes that stand for themselves, from i on, ends (in a
// field also at a comma or double quote; a field's table leaves out those
// and the line ends). The printable ASCII bytes and TAB are looked through
// sixteen at a time; another control byte or a byte from 0x7F on stops
// that, and the table goes on.
template <bool kField>
std::size_t RunEnd(const Tables& t, const bool* table, const unsigned char* p, std::size_t i, std::size_t n) {
#if defined(__SSE2__)
  if (t.printablePlain && t.plain['\t']) {
    const __m128i comma = _mm_set1_epi8(','), quote = _mm_set1_epi8('"'), space = _mm_set1_epi8(' '),
                  del = _mm_set1_epi8(0x7F), tab = _mm_set1_epi8('\t');
    for (; i + 16 <= n; i += 16) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      // Below a blank as signed bytes: the control bytes and those from 0x80 on.
      __m128i stop = _mm_or_si128(_mm_andnot_si128(_mm_cmpeq_epi8(x, tab), _mm_cmplt_epi8(x, space)),
                                  _mm_cmpeq_epi8(x, del));
      if constexpr (kField) stop = _mm_or_si128(stop, _mm_or_si128(_mm_cmpeq_epi8(x, comma), _mm_cmpeq_epi8(x, quote)));
      const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(stop));
      if (mask != 0) {
        i += static_cast<std::size_t>(__builtin_ctz(mask));
        break;
      }
    }
  }
#endif
  while (i < n && table[p[i]]) ++i;
  return i;
}

bool IsFieldEnd(unsigned char b) { return b == ',' || b == '"' || b == '\r' || b == '\n'; }

// Decodes the bytes into `out`: runs of bytes that stand for themselves
// are appended as they are, the characters through the table are gathered
// in a small buffer and appended a run at a time. A field stops at its
// separator (the place is returned); npos when the bytes are not CP932,
// `out` then holding what came before.
template <bool kField>
std::size_t Decode(std::string_view bytes, std::string& out, bool& variant) {
  Tables& t = Table();
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (true) {
    const std::size_t j = RunEnd<kField>(t, kField ? t.fieldPlain : t.plain, p, i, n);
    if (j > i) out.append(bytes.data() + i, j - i);
    i = j;
    if (i >= n) return n;
    char run[256];
    std::size_t k = 0;
    std::size_t result = 0;  // 0: go on
    for (; i < n && k + sizeof Entry::bytes <= sizeof run; ) {
      const unsigned char b = p[i];
      if (t.plain[b]) {
        if (kField && IsFieldEnd(b)) result = i + 1;  // one past, to tell it from "go on"
        break;
      }
      static constexpr Entry kNone{};
      const Entry& e = !t.lead[b] ? t.single[b] : i + 1 < n ? t.Pair(b)[p[i + 1]] : kNone;
      if (e.len == 0) {
        result = std::string_view::npos;
        break;
      }
      std::memcpy(run + k, e.bytes, sizeof e.bytes);
      k += e.len;
      variant |= e.variant;
      i += t.lead[b] ? 2 : 1;
    }
    out.append(run, k);
    if (result == std::string_view::npos) return result;
    if (result != 0) return result - 1;
  }
}

}  // namespace

bool AppendCp932AsUtf8(std::string_view bytes, std::string& out, bool* variant) {
  bool seen = false;
  const bool ok = Decode<false>(bytes, out, seen) != std::string_view::npos;
  if (variant && seen) *variant = true;
  return ok;
}

std::size_t AppendCp932FieldAsUtf8(std::string_view bytes, std::string& out, bool& variant) {
  return Decode<true>(bytes, out, variant);
}

bool IsCp932(std::string_view bytes) {
  return Walk(
      bytes, [](const char*, std::size_t) {}, [](const Entry&) {});
}

}  // namespace talo
