/*
 * Turns text into hex digits and back, and packs files, folders or bytes into zip archives. Hex
 * encoding measures the UTF-8 form, writes it into the front of the result's own storage, then
 * spreads it into digits from the back. Zipping stages single files and bytes under fresh names in
 * the temporary folder; the function for bytes hands its staged file to the one for paths.
 */
#include "helpers/FoundationExtensions.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/HexDigits.h"
#include "platform/FileIO.h"
#include "platform/Prefaulter.h"
#include "platform/PropertyList.h"
#include "platform/Uuid.h"
#include "platform/Zip.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// A new name in the temporary folder; empty with `error` set when there is no temporary folder.
fs::path freshTemporaryPath(std::error_code& error) {
  fs::path folder = fs::temp_directory_path(error);
  return error ? fs::path() : folder / toUtf8(platform::makeUuid());
}

}  // namespace

std::optional<size_t> utf8Length(StringView text) {
  size_t bytes = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit < 0x80) {
      bytes += 1;
    } else if (unit < 0x800) {
      bytes += 2;
    } else if (!U16_IS_SURROGATE(unit)) {
      bytes += 3;
    } else if (U16_IS_LEAD(unit) && i + 1 < text.size() && U16_IS_TRAIL(text[i + 1])) {
      // A lead and trail pair is one character beyond U+FFFF: four bytes for two units, so the
      // trail is skipped here.
      bytes += 4;
      ++i;
    } else {
      return std::nullopt;
    }
  }
  return bytes;
}

void writeUtf8(StringView text, unsigned char* out) {
  for (size_t i = 0; i < text.size();) {
    if (text[i] < 0x80) {
      *out++ = static_cast<unsigned char>(text[i++]);
      continue;
    }
    // The unsafe macros check neither bounds nor pairing, so utf8Length must have accepted the
    // text first. Reading moves i on by one or two units.
    UChar32 character;
    U16_NEXT_UNSAFE(text.data(), i, character);
    int32_t written = 0;
    U8_APPEND_UNSAFE(out, written, character);
    out += written;
  }
}

String hexDigitsOfUtf8(size_t length, const std::function<void(unsigned char* bytes)>& writeBytes) {
  static constexpr char16_t kDigits[] = u"0123456789abcdef";
  String hex;
  hex.reserve(2 * length);  // the only allocation, filled in as the bytes and then the digits need it
  const size_t capacity = hex.capacity() * sizeof(char16_t);
  platform::Prefaulter prefaulter;
  prefaulter.prepare(hex.data(), capacity, length + 1);
  // Units are two bytes wide, so 5 bytes need 3 units. writeBytes must fill exactly `length` bytes
  // and must not keep the pointer, as the digits overwrite them.
  hex.resize((length + 1) / 2);
  writeBytes(reinterpret_cast<unsigned char*>(hex.data()));
  prefaulter.prepare(hex.data(), capacity, 4 * length);
  hex.resize(2 * length);  // within the reserved room: the bytes stay where they are
  // From the last byte back: the digits of byte i take units 2i and 2i + 1, at or after the byte
  // itself, so no byte is overwritten before it is read.
  const auto* bytes = reinterpret_cast<const unsigned char*>(hex.data());
  size_t i = length;
#if defined(__SSE2__)
  // Sixteen bytes at a time, each block read whole before its 32 digits are written.
  const __m128i nibble = _mm_set1_epi8(0x0F);
  const auto digits = [](__m128i nibbles) {
    // Nibbles above 9 need 39 more to jump from the digits to the letters: 12 gives 48 + 12 + 39 =
    // 99, which is 'c'.
    const __m128i letters =
        _mm_and_si128(_mm_cmpgt_epi8(nibbles, _mm_set1_epi8(9)), _mm_set1_epi8('a' - '0' - 10));
    return _mm_add_epi8(_mm_add_epi8(nibbles, _mm_set1_epi8('0')), letters);
  };
  for (; i >= 16; i -= 16) {
    __m128i block;
    std::memcpy(&block, bytes + i - 16, sizeof block);
    // The shift works on 16-bit lanes and drags in bits of the neighbouring byte; the mask drops
    // them.
    const __m128i high = _mm_and_si128(_mm_srli_epi16(block, 4), nibble);
    const __m128i low = _mm_and_si128(block, nibble);
    const __m128i first = digits(_mm_unpacklo_epi8(high, low));  // of the block's first 8 bytes
    const __m128i second = digits(_mm_unpackhi_epi8(high, low));
    const __m128i zero = _mm_setzero_si128();
    // Pairing each ASCII byte with a zero byte widens it to a little-endian UTF-16 unit.
    const __m128i units[4] = {_mm_unpacklo_epi8(first, zero), _mm_unpackhi_epi8(first, zero),
                              _mm_unpacklo_epi8(second, zero), _mm_unpackhi_epi8(second, zero)};
    std::memcpy(hex.data() + 2 * (i - 16), units, sizeof units);
  }
#endif
  // Takes the bytes left at the front: fewer than 16 after the block loop, or all of them without
  // SSE2.
  while (i-- > 0) {
    const unsigned char byte = bytes[i];
    hex[2 * i] = kDigits[byte >> 4];
    hex[2 * i + 1] = kDigits[byte & 0xF];
  }
  return hex;
}

String hexEncoded(StringView text) {
  const std::optional<size_t> length = utf8Length(text);
  if (!length) return String();
  return hexDigitsOfUtf8(*length, [&](unsigned char* bytes) { writeUtf8(text, bytes); });
}

String hexDecoded(StringView text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    int high = hexDigitValue(text[i]);
    if (high < 0) continue;
    // In "4g1" the 4 has no digit right after it and becomes byte 0x04, g is skipped, and 1
    // becomes 0x01; "41" becomes the single byte 0x41.
    int low = i + 1 < text.size() ? hexDigitValue(text[i + 1]) : -1;
    if (low >= 0) ++i;
    bytes.push_back(static_cast<char>(low >= 0 ? high * 16 + low : high));
  }
  if (bytes.empty() || !isValidUtf8(bytes)) return {};
  return fromUtf8(bytes);
}

FileWrapper::FileWrapper(const Value::Dictionary& propertyList, const String& filename)
    : preferredFilename(filename) {
  std::string bytes = platform::writeBinaryPropertyList(Value(propertyList));
  regularFileContents.assign(bytes.begin(), bytes.end());
}

std::optional<fs::path> zipped(const fs::path& source, const std::optional<fs::path>& destination,
                               std::error_code& error) {
  error.clear();
  fs::path target = destination ? *destination : fs::path(source.string() + ".zip");
  fs::path folder = source;
  fs::path temporary;
  fs::file_status status = fs::status(source, error);
  if (error) return std::nullopt;
  if (!fs::exists(status)) {
    error = std::make_error_code(std::errc::no_such_file_or_directory);
    return std::nullopt;
  }
  // A single file is first copied into a temporary folder, because zipFolder is given a folder.
  if (!fs::is_directory(status)) {
    temporary = freshTemporaryPath(error);
    if (error) return std::nullopt;
    if (fs::create_directories(temporary, error); error) return std::nullopt;
    fs::copy(source, temporary / source.filename(), fs::copy_options::recursive, error);
    folder = temporary;
  }
  // A failed copy skips the zipping but still reaches the removal of the temporary folder below.
  if (!error) error = platform::Zip::zipFolder(folder, target, true);
  if (!temporary.empty()) {
    std::error_code removal;
    fs::remove_all(temporary, removal);
    // A failed removal makes the whole call fail and replaces any earlier error.
    if (removal) error = removal;
  }
  if (error) return std::nullopt;
  return target;
}

std::optional<Data> zipped(const Data& bytes, std::error_code& error) {
  fs::path file = freshTemporaryPath(error);
  if (error) return std::nullopt;
  error = platform::writeFileAtomically(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (error) return std::nullopt;
  std::optional<Data> archive;
  // With no destination the archive lands beside the staged file, under its name plus ".zip". Both
  // are removed after the read, and a failed removal does not spoil the result.
  if (auto written = zipped(file, std::nullopt, error)) {
    if (auto read = platform::readFile(*written, &error)) archive = Data(read->begin(), read->end());
    std::error_code ignored;
    fs::remove(*written, ignored);
  }
  std::error_code ignored;
  fs::remove(file, ignored);
  return archive;
}

// Duplicates collapse and the order becomes ascending: 3, 1, 3 gives 1, 3.
std::set<int64_t> makeIndexSet(const std::vector<int64_t>& integers) {
  return std::set<int64_t>(integers.begin(), integers.end());
}

bool isEqualToDictionary(const Value::Dictionary& dictionary, const Value::Dictionary& other) {
  return dictionary == other;
}

}  // namespace qv
