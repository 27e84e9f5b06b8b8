/*
 * Decodes one archived colour by moving a single cursor forward through the bytes, so the reads
 * must happen in exactly the order in which the archive stores them. readTypedStreamColor drives a
 * Reader through the header, the type string, the object's class chain, the kind and then the
 * components. The header fixes the byte order for every later multi-byte number, and strings met
 * on the way collect in a table that later references index. The first failed read or unexpected
 * value ends the decoding with nothing.
 */
#include "helpers/TypedStreamColorReader.h"

#include <bit>
#include <cstring>
#include <string>
#include <vector>

namespace qv {
namespace {

constexpr uint8_t kTagInt16 = 0x81;
constexpr uint8_t kTagInt32 = 0x82;
constexpr uint8_t kTagFloat = 0x83;
constexpr uint8_t kTagNew = 0x84;
constexpr uint8_t kTagNil = 0x85;
// Read as a signed byte, 0x92 is -110, so subtracting the base gives index 0; 0x94 is -108 and
// gives index 2.
constexpr int64_t kReferenceBase = -110;  // the first shared item is written as 0x92
constexpr int kMaxClassChain = 16;

class Reader {
 public:
  explicit Reader(const Data& bytes) : bytes_(bytes) {}

  bool byte(uint8_t& out) {
    if (at_ >= bytes_.size()) return false;
    out = bytes_[at_++];
    return true;
  }

  bool fixed(size_t count, uint32_t& out) {
    // The cursor never passes the end, so this subtraction cannot wrap around.
    if (bytes_.size() - at_ < count) return false;
    out = 0;
    for (size_t i = 0; i < count; ++i) {
      // Takes the most significant byte first in either order: the bytes 01 02 give 258 when
      // big-endian and 513 when little-endian.
      uint32_t b = bytes_[at_ + (bigEndian_ ? i : count - 1 - i)];
      out = (out << 8) | b;
    }
    at_ += count;
    return true;
  }

  // An integer whose first byte is already read.
  bool integerAfter(uint8_t head, int64_t& out) {
    uint32_t raw = 0;
    if (head == kTagInt16) {
      if (!fixed(2, raw)) return false;
      // The narrowing cast restores the sign: a raw 0xFFFE becomes -2, not 65534.
      out = static_cast<int16_t>(raw);
    } else if (head == kTagInt32) {
      if (!fixed(4, raw)) return false;
      out = static_cast<int32_t>(raw);
    } else {
      out = static_cast<int8_t>(head);
    }
    return true;
  }

  bool integer(int64_t& out) {
    uint8_t head;
    return byte(head) && integerAfter(head, out);
  }

  // A shared string: new (added to the table) or a reference to one read before.
  bool sharedString(std::string& out) {
    uint8_t head;
    if (!byte(head) || head == kTagNil) return false;
    if (head == kTagNew) {
      int64_t length;
      if (!integer(length) || length < 0 || static_cast<uint64_t>(length) > bytes_.size() - at_) return false;
      out.assign(reinterpret_cast<const char*>(bytes_.data() + at_), static_cast<size_t>(length));
      at_ += static_cast<size_t>(length);
      // A string's position in this table is the number later references use, so every new string
      // must be added, even one whose text the caller ignores.
      strings_.push_back(out);
      return true;
    }
    int64_t reference;
    if (!integerAfter(head, reference)) return false;
    int64_t index = reference - kReferenceBase;
    if (index < 0 || index >= static_cast<int64_t>(strings_.size())) return false;
    out = strings_[static_cast<size_t>(index)];
    return true;
  }

  bool header() {
    uint8_t version;
    std::string signature;
    if (!byte(version) || version != 4) return false;
    uint8_t length;
    if (!byte(length) || length != 11 || bytes_.size() - at_ < 11) return false;
    signature.assign(reinterpret_cast<const char*>(bytes_.data() + at_), 11);
    at_ += 11;
    // The spelling of the signature tells the byte order. It has to be settled before the system
    // version is read, as that integer may span several bytes.
    if (signature == "typedstream") {
      bigEndian_ = true;
    } else if (signature != "streamtyped") {
      return false;
    }
    int64_t systemVersion;
    return integer(systemVersion);
  }

  // A new object's class chain; answers the first class name. Only new classes and nil are read:
  // a lone colour has no earlier class to refer to.
  bool classChain(std::string& name) {
    for (int depth = 0; depth < kMaxClassChain; ++depth) {
      uint8_t head;
      if (!byte(head)) return false;
      // Nil closes the chain, but a chain with no class at all is refused. With the limit of 16
      // rounds, the longest chain accepted is 15 classes and their nil.
      if (head == kTagNil) return depth > 0;
      if (head != kTagNew) return false;
      std::string className;
      int64_t version;
      if (!sharedString(className) || !integer(version)) return false;
      if (depth == 0) name = className;
    }
    return false;
  }

  bool floatValue(double& out) {
    uint8_t head;
    if (!byte(head)) return false;
    if (head == kTagFloat) {
      uint32_t raw;
      if (!fixed(4, raw)) return false;
      out = std::bit_cast<float>(raw);
      return true;
    }
    // Without the float tag the component is stored as an integer: a lone byte 0x01 reads as 1.0.
    int64_t whole;
    if (!integerAfter(head, whole)) return false;
    out = static_cast<double>(whole);
    return true;
  }

 private:
  const Data& bytes_;
  size_t at_ = 0;
  bool bigEndian_ = false;
  std::vector<std::string> strings_;
};

// NaN fails both comparisons and so is refused too.
bool isUnit(double value) { return value >= 0 && value <= 1; }

}  // namespace

std::optional<Color> readTypedStreamColor(const Data& bytes) {
  Reader in(bytes);
  std::string type;
  uint8_t head;
  std::string className;
  if (!in.header() || !in.sharedString(type) || type != "@" || !in.byte(head) || head != kTagNew ||
      !in.classChain(className) || className != "NSColor") {
    return std::nullopt;
  }
  uint8_t kind;
  if (!in.sharedString(type) || type != "c" || !in.byte(kind) || !in.sharedString(type)) return std::nullopt;
  const bool rgb = kind == 1 || kind == 2;
  const bool white = kind == 3 || kind == 4;
  // Tying the type string to the kind also bounds the loop below: it has 4 or 2 characters, never
  // more than `components` holds.
  if ((rgb && type != "ffff") || (white && type != "ff") || (!rgb && !white)) return std::nullopt;
  double components[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < type.size(); ++i) {
    if (!in.floatValue(components[i]) || !isUnit(components[i])) return std::nullopt;
  }
  if (white) {
    return Color::gray(components[0], components[1],
                       kind == 3 ? ColorSpace::CalibratedGray : ColorSpace::DeviceGray);
  }
  return Color::rgb(components[0], components[1], components[2], components[3],
                    kind == 1 ? ColorSpace::CalibratedRGB : ColorSpace::DeviceRGB);
}

}  // namespace qv
