// The binary form: "bplist00", the objects, a table of their offsets, and a 32-byte trailer that
// says how wide offsets and object references are, how many objects there are, and which is the top.
#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_map>

#include "platform/PropertyListCodecs.h"

namespace qv::platform {

namespace {

// Also sets the lowest offset an object or the offset table can have: anything below 8 would point
// into the header.
constexpr std::string_view Magic = "bplist00";
constexpr size_t TrailerSize = 32;

// The high four bits give the kind and the low four a size or length, so MarkerAscii | 5 (0x55)
// starts a string of five characters. False, true and date are matched as whole bytes.
enum Marker : uint8_t {
  MarkerNull = 0x00,
  MarkerFalse = 0x08,
  MarkerTrue = 0x09,
  MarkerInteger = 0x10,
  MarkerReal = 0x20,
  MarkerDate = 0x33,
  MarkerData = 0x40,
  MarkerAscii = 0x50,
  MarkerUtf16 = 0x60,
  MarkerUid = 0x80,
  MarkerArray = 0xA0,
  MarkerDictionary = 0xD0,
};

// Takes at most eight bytes, since earlier ones would be shifted out of the result. The bytes 01
// 2C give 300. It checks no bounds; callers do that first.
uint64_t readBigEndian(const uint8_t* bytes, size_t width) {
  uint64_t result = 0;
  for (size_t i = 0; i < width; ++i) result = (result << 8) | bytes[i];
  return result;
}

// Goes through an integer so the result doesn't depend on the byte order of the machine; memcpy
// keeps the bit pattern.
double readDouble(const uint8_t* bytes) {
  uint64_t bits = readBigEndian(bytes, 8);
  double result;
  std::memcpy(&result, &bits, sizeof result);
  return result;
}

// Reads one list by following object references down from a starting object, building a Value tree
// by recursion. An instance serves one read: the budget, the open containers and the failure text
// are not reset. A step that fails returns false with the reason in failure_, and each caller
// passes the false up without tidying, because the whole read is over.
class BinaryReader {
 public:
  // With `streamed`, `owner` holds `bytes` for the objects handed over with the entries.
  BinaryReader(std::string_view bytes, const StreamedDictionary* streamed = nullptr,
               std::shared_ptr<const std::string> owner = nullptr)
      : streamed_(streamed),
        owner_(std::move(owner)),
        bytes_(reinterpret_cast<const uint8_t*>(bytes.data())),
        size_(bytes.size()),
        // Shared references let a small file describe a huge tree; bound what one file may build.
        budget_(64 * static_cast<uint64_t>(bytes.size()) + (64u << 20)) {}

  // With a stream the top dictionary starts at path level 0, so an empty path streams the top
  // dictionary itself. Entries already handed over are not taken back when a later object fails.
  codecs::ReadResult read() {
    if (auto error = open()) return *error;
    Value top;
    if (!readObject(topObject_, 0, top, streamed_ ? 0 : NotOnPath)) return codecs::error(failure_);
    return top;
  }

  // The object `index` read as if it stood at `depth` in the whole list.
  codecs::ReadResult readAt(uint64_t index, int depth) {
    // A new reader knows nothing of the earlier read, so the trailer is checked again. This also
    // sets objectCount_, which the next check needs.
    if (auto error = open()) return *error;
    if (index >= objectCount_) return codecs::error("binary property list has a bad object reference");
    Value object;
    if (!readObject(index, depth, object)) return codecs::error(failure_);
    return object;
  }

 private:
  // Checks the header, the trailer and the offset table.
  std::optional<Error> open() {
    // At least 40 bytes are needed before the trailer's address can be computed from the end.
    if (size_ < Magic.size() + TrailerSize) return codecs::error("binary property list is truncated");
    const uint8_t* trailer = bytes_ + size_ - TrailerSize;
    offsetWidth_ = trailer[6];
    referenceWidth_ = trailer[7];
    uint64_t objectCount = readBigEndian(trailer + 8, 8);
    uint64_t topObject = readBigEndian(trailer + 16, 8);
    uint64_t tableOffset = readBigEndian(trailer + 24, 8);
    uint64_t objectsEnd = size_ - TrailerSize;
    if (offsetWidth_ < 1 || offsetWidth_ > 8 || referenceWidth_ < 1 || referenceWidth_ > 8) {
      return codecs::error("binary property list has a bad trailer");
    }
    // The order matters: tableOffset is compared with objectsEnd before the subtraction, which
    // could otherwise wrap. Dividing by the width rather than multiplying the count keeps a huge
    // count from overflowing. For a list holding just true, the object is at 8, the table at 9 and
    // the trailer at 10, so (10 - 9) / 1 leaves room for exactly one offset.
    if (objectCount == 0 || topObject >= objectCount || tableOffset < Magic.size() ||
        tableOffset > objectsEnd || (objectsEnd - tableOffset) / offsetWidth_ < objectCount) {
      return codecs::error("binary property list has a bad offset table");
    }
    objectCount_ = objectCount;
    tableOffset_ = tableOffset;
    topObject_ = topObject;
    return std::nullopt;
  }

  // Keeps the first message, which is the one closest to the cause, and returns false so that
  // callers can fail and leave in one statement.
  bool fail(std::string message) {
    if (failure_.empty()) failure_ = std::move(message);
    return false;
  }

  // Compares before subtracting because the budget is unsigned and would wrap to a huge number.
  bool spend(uint64_t cost) {
    if (cost > budget_) return fail("binary property list expands beyond its size limit");
    budget_ -= cost;
    return true;
  }

  // The bytes [offset, offset + length) lie before the offset table.
  bool inObjects(uint64_t offset, uint64_t length) const {
    // Compares with the room left instead of adding offset and length, whose sum could wrap for
    // lengths taken from the input.
    return offset <= tableOffset_ && length <= tableOffset_ - offset;
  }

  // The index must be below objectCount_; open() has made sure the table holds that many offsets.
  // On success at least one byte, the marker, can be read at the offset.
  bool objectOffset(uint64_t index, uint64_t& offset) {
    offset = readBigEndian(bytes_ + tableOffset_ + index * offsetWidth_, offsetWidth_);
    if (offset < Magic.size() || offset >= tableOffset_)
      return fail("binary property list has a bad object offset");
    return true;
  }

  // The length of a data, string or container: the low nibble, or an integer object after it.
  bool readLength(uint64_t& position, uint8_t nibble, uint64_t& length) {
    // Lengths 0 to 14 fit the nibble, and 15 says an integer object follows. For the bytes 5F 10
    // 14, the marker 10 means a one-byte integer, so the length is 20. The position is moved past
    // it, to the first content byte.
    if (nibble != 0x0F) {
      length = nibble;
      return true;
    }
    if (!inObjects(position, 1)) return fail("binary property list is truncated");
    uint8_t marker = bytes_[position++];
    if ((marker & 0xF0) != MarkerInteger || (marker & 0x0F) > 3) {
      return fail("binary property list has a bad length");
    }
    size_t width = size_t{1} << (marker & 0x0F);
    if (!inObjects(position, width)) return fail("binary property list is truncated");
    length = readBigEndian(bytes_ + position, width);
    position += width;
    // An eight-byte integer is signed in this form, so a set top bit would mean a negative length.
    if (width == 8 && length > static_cast<uint64_t>(INT64_MAX))
      return fail("binary property list has a bad length");
    return true;
  }

  // Checks `count` references at `position`; the objects are read later by reference(position, i).
  bool checkReferences(uint64_t position, uint64_t count) {
    // The division bounds count before it is multiplied, so the product cannot overflow. Since a
    // reference takes at least one byte, it also keeps count below the input's size, which limits
    // what readArray allocates.
    if (count > tableOffset_ / referenceWidth_ || !inObjects(position, count * referenceWidth_)) {
      return fail("binary property list is truncated");
    }
    for (uint64_t i = 0; i < count; ++i) {
      if (reference(position, i) >= objectCount_) return fail("binary property list has a bad object reference");
    }
    return true;
  }

  // Does no checking of its own: the run must have passed checkReferences, which also proves the
  // result a valid object index.
  uint64_t reference(uint64_t position, uint64_t i) const {
    return readBigEndian(bytes_ + position + i * referenceWidth_, referenceWidth_);
  }

  // `pathLevel`: how many keys of the streamed path lead to this object, or NotOnPath.
  bool readObject(uint64_t index, int depth, Value& out, size_t pathLevel = NotOnPath) {
    uint64_t position;
    if (!objectOffset(index, position)) return false;
    // Charged on each visit, not once per object, since a shared object is built anew for each
    // reference. Thirty arrays that each name the next object twice would otherwise grow to 2^30
    // leaves from a few hundred bytes.
    if (!spend(sizeof(Value))) return false;
    uint8_t marker = bytes_[position++];
    uint8_t nibble = marker & 0x0F;
    switch (marker & 0xF0) {
      case 0x00:
        if (marker == MarkerFalse || marker == MarkerTrue) {
          out = Value(marker == MarkerTrue);
          return true;
        }
        return fail("binary property list has an unsupported object");
      case MarkerInteger: return readInteger(position, nibble, out);
      case MarkerReal: {
        if (nibble != 2 && nibble != 3) return fail("binary property list has a bad real");
        // The nibble is a power of two: 2 gives a four-byte float, widened below, and 3 gives an
        // eight-byte double.
        size_t width = size_t{1} << nibble;
        if (!inObjects(position, width)) return fail("binary property list is truncated");
        if (width == 8) {
          out = Value(readDouble(bytes_ + position));
        } else {
          uint32_t bits = static_cast<uint32_t>(readBigEndian(bytes_ + position, 4));
          float single;
          std::memcpy(&single, &bits, sizeof single);
          out = Value(static_cast<double>(single));
        }
        return true;
      }
      case 0x30:
        if (marker != MarkerDate) return fail("binary property list has a bad date");
        if (!inObjects(position, 8)) return fail("binary property list is truncated");
        out = Value(Date{readDouble(bytes_ + position)});
        return true;
      case MarkerData: {
        uint64_t length;
        if (!readLength(position, nibble, length)) return false;
        // The bounds are checked before the cost is spent and the bytes are copied, so a false
        // length allocates nothing.
        if (!inObjects(position, length)) return fail("binary property list is truncated");
        if (!spend(length)) return false;
        out = Value(Data(bytes_ + position, bytes_ + position + length));
        return true;
      }
      case MarkerAscii: {
        uint64_t length;
        if (!readLength(position, nibble, length)) return false;
        if (!inObjects(position, length)) return fail("binary property list is truncated");
        // Each one-byte character becomes a two-byte unit in the String, so the cost is twice the
        // stored length.
        if (!spend(2 * length)) return false;
        out = Value(String(bytes_ + position, bytes_ + position + length));
        return true;
      }
      case MarkerUtf16: {
        uint64_t length;
        if (!readLength(position, nibble, length)) return false;
        // The length counts UTF-16 units, not bytes. Testing it against half the table offset
        // first keeps the doubling from overflowing. Units are taken as they are, so an unpaired
        // surrogate is kept.
        if (length > tableOffset_ / 2 || !inObjects(position, 2 * length)) {
          return fail("binary property list is truncated");
        }
        if (!spend(2 * length)) return false;
        String text(length, u'\0');
        for (uint64_t i = 0; i < length; ++i) {
          text[i] = static_cast<char16_t>(readBigEndian(bytes_ + position + 2 * i, 2));
        }
        out = Value(std::move(text));
        return true;
      }
      case MarkerUid: {
        // Unlike integers, a UID stores its width less one: nibble 0 is one byte and nibble 7 is
        // eight.
        size_t width = nibble + 1u;
        if (width > 8) return fail("binary property list has a bad UID");
        if (!inObjects(position, width)) return fail("binary property list is truncated");
        out = Value(Uid{readBigEndian(bytes_ + position, width)});
        return true;
      }
      case MarkerArray: return readArray(index, position, nibble, depth, out);
      // Dictionaries are the one kind that looks at pathLevel. If the path leads to an array or a
      // scalar, that value is read in the ordinary way and nothing is streamed.
      case MarkerDictionary:
        if (pathLevel == NotOnPath) return readDictionary(index, position, nibble, depth, out);
        return readDictionaryOnPath(index, position, nibble, depth, out, pathLevel);
      default: return fail("binary property list has an unsupported object");
    }
  }

  bool readInteger(uint64_t position, uint8_t nibble, Value& out) {
    if (nibble > 4) return fail("binary property list has a bad integer");
    size_t width = size_t{1} << nibble;
    if (!inObjects(position, width)) return fail("binary property list is truncated");
    // One byte FF is therefore 255 here, while eight bytes FF are -1. The writer relies on this
    // and stores negative numbers in eight bytes.
    if (width < 8) {
      out = Value(readBigEndian(bytes_ + position, width));  // narrow integers are unsigned
      return true;
    }
    if (width == 8) {
      out = Value(static_cast<int64_t>(readBigEndian(bytes_ + position, 8)));
      return true;
    }
    // 128 bits: accepted while the value fits 64 bits, as a sign extension or an unsigned number.
    uint64_t high = readBigEndian(bytes_ + position, 8);
    uint64_t low = readBigEndian(bytes_ + position + 8, 8);
    if (high == 0) {
      out = Value(low);
    } else if (high == UINT64_MAX && static_cast<int64_t>(low) < 0) {
      out = Value(static_cast<int64_t>(low));
    } else {
      return fail("binary property list has an integer beyond 64 bits");
    }
    return true;
  }

  // Containers may stand at depths 0 to 511, and scalars one level below that. The caller pops the
  // index when the container is complete, so one container may be shared by two siblings but not
  // contain itself. The search is short because the depth limit also bounds the list.
  bool enterContainer(uint64_t index, int depth) {
    if (depth >= MaxPropertyListDepth) return fail("property list is nested too deeply");
    if (std::find(open_.begin(), open_.end(), index) != open_.end()) {
      return fail("binary property list refers to itself");
    }
    open_.push_back(index);
    return true;
  }

  bool readArray(uint64_t index, uint64_t position, uint8_t nibble, int depth, Value& out) {
    uint64_t count;
    if (!readLength(position, nibble, count) || !checkReferences(position, count)) return false;
    if (!enterContainer(index, depth)) return false;
    // Sized up front so each item is read straight into its slot; count has already been held to
    // the references present.
    Value::Array items(count);
    for (uint64_t i = 0; i < count; ++i) {
      if (!readObject(reference(position, i), depth + 1, items[i])) return false;
    }
    open_.pop_back();
    out = Value(std::move(items));
    return true;
  }

  // Keys usually arrive sorted (as written), so each entry goes in at the end without a search;
  // a later duplicate key replaces the earlier entry.
  bool readDictionary(uint64_t index, uint64_t position, uint8_t nibble, int depth, Value& out) {
    uint64_t count;
    if (!readLength(position, nibble, count)) return false;
    // Bounding count by half the table offset makes 2 * count exact, here and for the value
    // references at count + i. All keys come first, then all values in the same order.
    if (count > tableOffset_ / 2 || !checkReferences(position, 2 * count)) return false;
    return readDictionaryEntries(index, position, count, depth, out);
  }

  // The `count` keys and values whose references start at `position`, already checked.
  bool readDictionaryEntries(uint64_t index, uint64_t position, uint64_t count, int depth, Value& out) {
    if (!enterContainer(index, depth)) return false;
    Value::Dictionary entries;
    for (uint64_t i = 0; i < count; ++i) {
      Value key, item;
      if (!readObject(reference(position, i), depth + 1, key)) return false;
      String* text = key.string();
      if (!text) return fail("binary property list has a key that is not a string");
      if (!readObject(reference(position, count + i), depth + 1, item)) return false;
      // An equal key is not less, so it takes the other branch, where it overwrites. Comparing
      // with the last entry also finds keys that arrive out of order.
      if (entries.empty() || entries.rbegin()->first < *text) {
        entries.emplace_hint(entries.end(), std::move(*text), std::move(item));
      } else {
        entries.insert_or_assign(std::move(*text), std::move(item));
      }
    }
    open_.pop_back();
    out = Value(std::move(entries));
    return true;
  }

  // A dictionary on the streamed path: the entry that continues the path is read with the next
  // level; at the path's end, the entries are handed over when every value is a dictionary.
  bool readDictionaryOnPath(uint64_t index, uint64_t position, uint8_t nibble, int depth, Value& out,
                            size_t pathLevel) {
    const std::vector<StringView>& path = streamed_->path;
    uint64_t count;
    if (!readLength(position, nibble, count)) return false;
    if (count > tableOffset_ / 2 || !checkReferences(position, 2 * count)) return false;
    // Decided before any entry is handed over, because a callback cannot be undone. An empty
    // dictionary passes the test and simply yields no calls.
    if (pathLevel == path.size() && !allValuesAreDictionaries(position, count)) {
      return readDictionaryEntries(index, position, count, depth, out);
    }
    if (!enterContainer(index, depth)) return false;
    // Collects references first and leaves the values unread. This gives the callbacks key order
    // and one call per key whatever the order in the list, and a value replaced by a later
    // duplicate is never built.
    std::map<String, uint64_t, std::less<>> values;  // key to the value's object; the last one wins
    for (uint64_t i = 0; i < count; ++i) {
      Value key;
      if (!readObject(reference(position, i), depth + 1, key)) return false;
      String* text = key.string();
      if (!text) return fail("binary property list has a key that is not a string");
      values.insert_or_assign(std::move(*text), reference(position, count + i));
    }
    Value::Dictionary entries;
    while (!values.empty()) {
      // Taking the node out lets the key be moved and releases its memory before the next value is
      // read.
      auto entry = values.extract(values.begin());
      const uint64_t object = entry.mapped();
      Value item;
      if (pathLevel == path.size()) {
        if (!readObject(object, depth + 1, item)) return false;
        // The stored depth is the one the value was just read at, so reading it again meets the
        // same nesting limit. The index of this dictionary is still in open_ here, so an entry
        // that refers back to it fails.
        streamed_->entry(std::move(entry.key()), std::move(item), PropertyListObject(owner_, object, depth + 1));
        continue;
      }
      // Compared before the key is moved below. The level stays under path.size(), since a
      // dictionary at the path's end has either been read plainly or is being streamed. With a
      // path of two keys, a match at level 0 passes 1 and a match at level 1 passes 2, the end.
      const size_t level = entry.key() == path[pathLevel] ? pathLevel + 1 : NotOnPath;
      if (!readObject(object, depth + 1, item, level)) return false;
      entries.emplace_hint(entries.end(), std::move(entry.key()), std::move(item));
    }
    open_.pop_back();
    out = Value(std::move(entries));
    return true;
  }

  // Looks at the marker bytes alone, so it builds nothing and spends nothing. A bad offset also
  // answers false; the plain read that follows meets the same offset and fails.
  bool allValuesAreDictionaries(uint64_t position, uint64_t count) {
    for (uint64_t i = 0; i < count; ++i) {
      uint64_t offset;
      if (!objectOffset(reference(position, count + i), offset)) return false;
      if ((bytes_[offset] & 0xF0) != MarkerDictionary) return false;
    }
    return true;
  }

  // Larger than any real path length, so it cannot be mistaken for a level.
  static constexpr size_t NotOnPath = SIZE_MAX;

  // Null for a plain read. It is used only where pathLevel is not NotOnPath, and read() starts a
  // path only when it is set.
  const StreamedDictionary* streamed_;
  std::shared_ptr<const std::string> owner_;
  // Points into the caller's bytes, which must outlive the reader.
  const uint8_t* bytes_;
  uint64_t size_;
  // One sum for the whole read, streamed entries included, even though those no longer stand in
  // memory.
  uint64_t budget_;
  uint8_t offsetWidth_ = 0;
  uint8_t referenceWidth_ = 0;
  uint64_t objectCount_ = 0;
  uint64_t tableOffset_ = 0;
  uint64_t topObject_ = 0;
  // The containers being read, outermost first: only these can be reached again by a cycle, and a
  // list of them costs nothing to set up for a small read from a large list.
  std::vector<uint64_t> open_;
  std::string failure_;
};

// Gives the widths the writer uses: 255 takes one byte, 256 two and 65536 four. The reader also
// takes the widths in between.
size_t widthFor(uint64_t largest) {
  if (largest <= 0xFF) return 1;
  if (largest <= 0xFFFF) return 2;
  if (largest <= 0xFFFFFFFFu) return 4;
  return 8;
}

// Writes the highest byte first, so 300 at width 2 gives 01 2C. Bits above the width are lost, so
// the caller must choose one that fits.
void appendBigEndian(std::string& out, uint64_t number, size_t width) {
  for (size_t i = width; i-- > 0;) out.push_back(static_cast<char>((number >> (8 * i)) & 0xFF));
}

void appendDouble(std::string& out, uint8_t marker, double number) {
  uint64_t bits;
  std::memcpy(&bits, &number, sizeof bits);
  out.push_back(static_cast<char>(marker));
  appendBigEndian(out, bits, 8);
}

void appendUnsignedInteger(std::string& out, uint64_t number) {
  // In eight bytes such a number would be read back as negative. Sixteen bytes with a zero high
  // half keep it unsigned, as readInteger expects.
  if (number > static_cast<uint64_t>(INT64_MAX)) {
    out.push_back(static_cast<char>(MarkerInteger | 4));
    appendBigEndian(out, 0, 8);
    appendBigEndian(out, number, 8);
    return;
  }
  size_t width = number > 0xFFFFFFFFu ? 8 : widthFor(number);
  // Indexed by width, giving its power of two: 1, 2, 4 and 8 become 0, 1, 2 and 3. The zeros
  // between fill widths that never occur here.
  static constexpr uint8_t nibbleForWidth[] = {0, 0, 1, 0, 2, 0, 0, 0, 3};
  out.push_back(static_cast<char>(MarkerInteger | nibbleForWidth[width]));
  appendBigEndian(out, number, width);
}

void appendHeader(std::string& out, uint8_t marker, uint64_t length) {
  // Fifteen itself cannot go in the nibble, as 0x0F announces a separate integer. A string of 14
  // ASCII characters starts 5E, and one of 15 starts 5F 10 0F.
  if (length < 0x0F) {
    out.push_back(static_cast<char>(marker | length));
  } else {
    out.push_back(static_cast<char>(marker | 0x0F));
    appendUnsignedInteger(out, length);
  }
}

// Flattens the tree into numbered objects, the top one first. Equal scalars are written once.
class BinaryWriter {
 public:
  // Works in two passes, because the width of a reference depends on the number of objects, which
  // is known only once the whole tree has been added. The second pass writes the objects in number
  // order and notes where each begins.
  std::string write(const Value& top) {
    add(top);
    // The largest reference is one less than the count, so 256 objects still need one byte. The
    // count is at least one, as add() makes an object for any value.
    size_t referenceWidth = widthFor(objects_.size() - 1);
    std::string out(Magic);
    out.reserve(Magic.size() + scalarBytes_ + referenceWidth * children_.size() + 9 * objects_.size() + TrailerSize);
    std::vector<uint64_t> offsets;
    offsets.reserve(objects_.size());
    for (const Object& object : objects_) {
      offsets.push_back(out.size());
      if (object.bytes) {
        out += *object.bytes;
        continue;
      }
      // A dictionary's run holds keys and values, but its header counts pairs.
      appendHeader(out, object.marker, object.marker == MarkerDictionary ? object.count / 2 : object.count);
      for (uint64_t i = 0; i < object.count; ++i) appendBigEndian(out, children_[object.first + i], referenceWidth);
    }
    uint64_t tableOffset = out.size();
    // The table comes after every object, so a width that holds its offset holds all of theirs.
    size_t offsetWidth = widthFor(tableOffset);
    for (uint64_t offset : offsets) appendBigEndian(out, offset, offsetWidth);
    // These 32 bytes match what open() reads: the two widths at 6 and 7, then the count, the top
    // object and the table's offset at 8, 16 and 24.
    out.append(6, '\0');
    out.push_back(static_cast<char>(offsetWidth));
    out.push_back(static_cast<char>(referenceWidth));
    appendBigEndian(out, objects_.size(), 8);
    // The top object is number 0 because add() numbers a container before its children.
    appendBigEndian(out, 0, 8);
    appendBigEndian(out, tableOffset, 8);
    return out;
  }

 private:
  // A scalar points at its encoded bytes (kept by scalars_); a container holds its marker and
  // the run children_[first, first + count) of its child object numbers.
  struct Object {
    uint8_t marker = 0;
    // Null marks a container; write() tells the two sorts apart by this.
    const std::string* bytes = nullptr;
    uint64_t first = 0;
    uint64_t count = 0;
  };

  // Hashes and compares encoded scalars by their bytes, so a lookup needs no new string.
  struct BytesHash {
    using is_transparent = void;
    size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>{}(bytes); }
  };

  // Returns the object's number. Containers are numbered on each visit, even when equal to an
  // earlier one, while strings and other scalars go through scalars_ and may share a number.
  uint64_t add(const Value& value) {
    if (auto items = value.array()) {
      auto [index, first] = newContainer(MarkerArray, items->size());
      for (size_t i = 0; i < items->size(); ++i) {
        // The child's number is kept in a local and stored by index afterwards, because the
        // recursive call can grow children_ and move its storage.
        uint64_t child = add((*items)[i]);
        children_[first + i] = child;
      }
      return index;
    }
    if (auto entries = value.dictionary()) {
      size_t count = entries->size();
      auto [index, first] = newContainer(MarkerDictionary, 2 * count);
      size_t i = 0;
      for (const auto& [key, item] : *entries) {
        uint64_t keyObject = addString(key);
        children_[first + i] = keyObject;
        uint64_t itemObject = add(item);
        // Values go count places after their keys. For three entries, key 1 is at first + 1 and
        // its value at first + 4, where readDictionaryEntries looks for it.
        children_[first + count + i] = itemObject;
        ++i;
      }
      return index;
    }
    if (auto text = value.string()) return addString(*text);
    scratch_.clear();
    encodeScalar(value, scratch_);
    return addScratch();
  }

  std::pair<uint64_t, uint64_t> newContainer(uint8_t marker, uint64_t count) {
    // Reserves the whole run before any child is added. Nested containers then put their runs
    // behind it, and this one stays unbroken.
    uint64_t first = children_.size();
    children_.resize(first + count);
    objects_.push_back(Object{marker, nullptr, first, count});
    return {objects_.size() - 1, first};
  }

  uint64_t addString(StringView text) {
    scratch_.clear();
    encodeString(text, scratch_);
    return addScratch();
  }

  // The object for the scalar encoded in scratch_, new or already written.
  uint64_t addScratch() {
    // The encoded bytes include the marker, so the integer 1, the real 1.0 and the string 1 stay
    // separate objects.
    auto found = scalars_.find(std::string_view(scratch_));
    if (found != scalars_.end()) return found->second;
    auto inserted = scalars_.emplace(scratch_, objects_.size()).first;
    // The pointer stays good while more scalars are added, since an unordered_map does not move
    // its keys when it rehashes.
    objects_.push_back(Object{0, &inserted->first, 0, 0});
    scalarBytes_ += scratch_.size();
    return inserted->second;
  }

  static void encodeString(StringView text, std::string& out) {
    bool ascii = true;
    // One unit of 0x80 or more puts the whole string in the two-byte form. The length in the
    // header counts units in both forms.
    for (char16_t unit : text) ascii = ascii && unit < 0x80;
    appendHeader(out, ascii ? MarkerAscii : MarkerUtf16, text.size());
    size_t start = out.size();
    out.resize(start + (ascii ? 1 : 2) * text.size());
    char* cursor = out.data() + start;
    for (char16_t unit : text) {
      if (!ascii) *cursor++ = static_cast<char>(unit >> 8);
      *cursor++ = static_cast<char>(unit & 0xFF);
    }
  }

  static void encodeScalar(const Value& value, std::string& out) {
    switch (value.kind()) {
      case Value::Kind::String: encodeString(*value.string(), out); return;
      case Value::Kind::Integer: {
        int64_t number = value.integerOr();
        if (number < 0) {
          // Negative numbers take all eight bytes whatever their size, because narrower ones are
          // read as unsigned: -1 in one byte would come back as 255.
          out.push_back(static_cast<char>(MarkerInteger | 3));
          appendBigEndian(out, static_cast<uint64_t>(number), 8);
        } else {
          appendUnsignedInteger(out, static_cast<uint64_t>(number));
        }
        return;
      }
      case Value::Kind::Unsigned: appendUnsignedInteger(out, value.unsignedOr()); return;
      case Value::Kind::Real: appendDouble(out, MarkerReal | 3, value.realOr()); return;
      // The form has no decimal kind, so digits beyond a double's precision are lost.
      case Value::Kind::Decimal: appendDouble(out, MarkerReal | 3, value.decimal()->doubleValue()); return;
      case Value::Kind::Bool: out.push_back(static_cast<char>(value.boolOr() ? MarkerTrue : MarkerFalse)); return;
      case Value::Kind::Date: appendDouble(out, MarkerDate, value.date()->secondsSince2001); return;
      case Value::Kind::Data: {
        const Data& bytes = *value.data();
        appendHeader(out, MarkerData, bytes.size());
        out.append(bytes.begin(), bytes.end());
        return;
      }
      case Value::Kind::Uid: {
        uint64_t number = value.uid()->value;
        size_t width = widthFor(number);
        // The nibble is the width less one, so UID 300 is written 81 01 2C.
        out.push_back(static_cast<char>(MarkerUid | (width - 1)));
        appendBigEndian(out, number, width);
        return;
      }
      default: encodeString(u"", out); return;  // None has no stored form
    }
  }

  // An object's position here is its number, the value that references carry.
  std::vector<Object> objects_;
  std::vector<uint64_t> children_;
  std::unordered_map<std::string, uint64_t, BytesHash, std::equal_to<>> scalars_;
  // Shared by all scalar encodings. It is filled and used up within one call of add(), never
  // across a recursive one.
  std::string scratch_;
  size_t scalarBytes_ = 0;
};

}  // namespace

namespace codecs {
// Requires the full eight-byte header, where readPropertyList looked at six bytes.
ReadResult readBinary(std::string_view bytes) {
  if (bytes.substr(0, Magic.size()) != Magic) return error("not a binary property list");
  return BinaryReader(bytes).read();
}

ReadResult readBinary(const std::shared_ptr<const std::string>& bytes, const StreamedDictionary& streamed) {
  if (bytes->substr(0, Magic.size()) != Magic) return error("not a binary property list");
  // The pointer is passed on as the owner too, so an object kept by the callback holds the bytes
  // alive after the caller lets go of them.
  return BinaryReader(*bytes, &streamed, bytes).read();
}
}  // namespace codecs

Result<Value> PropertyListObject::read() const {
  // Each call has a fresh reader and a full budget, and no shared state changes, so one object can
  // be read many times.
  return BinaryReader(*bytes_).readAt(index_, depth_);
}

std::string writeBinaryPropertyList(const Value& value) {
  return BinaryWriter().write(value);
}

}  // namespace qv::platform
