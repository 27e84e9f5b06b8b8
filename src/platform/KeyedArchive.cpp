/*
 * Turns a tree of ArchivedObject nodes into a keyed-archive property list and back. Writing
 * interns an object's parts before the object itself, so a reference is an index into one growing
 * table and equal entries share a slot. Reading checks the outer dictionary, then follows
 * references from the root and remembers each decoded entry with its size and height, so that a
 * shared entry is decoded once. Both directions are bounded by MaxArchiveDepth, and reading also
 * by MaxArchivedObjects. An Archiver or Unarchiver keeps state from its run and serves a single
 * call.
 */
#include "platform/KeyedArchive.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <set>
#include <unordered_map>

#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace qv::platform {

namespace {

constexpr StringView ArchiverName = u"NSKeyedArchiver";
constexpr int64_t ArchiverVersion = 100000;
// Stands for nil as a bare string in the object table. Both directions depend on it: the writer
// puts it in slot 0, and the reader turns any table entry with this text into nil.
constexpr StringView NullMarker = u"$null";
constexpr StringView RootKey = u"root";
constexpr StringView ClassKey = u"$class";

// The first name is the object's class and the rest its superclasses. The first names here must
// stay among those `decodeInstance` handles itself, or what is written would not read back.
const std::vector<String> ArrayClasses{u"NSArray", u"NSObject"};
const std::vector<String> DictionaryClasses{u"NSDictionary", u"NSObject"};
const std::vector<String> StringClasses{u"NSString", u"NSObject"};
const std::vector<String> DateClasses{u"NSDate", u"NSObject"};

// Clamps instead of wrapping, so that a huge sum still fails the limit check in `made`. With a =
// UINT64_MAX - 1 and b = 5 the result is UINT64_MAX, where plain addition would give 3.
uint64_t saturatingAdd(uint64_t a, uint64_t b) {
  return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

// A byte string that two property-list values share exactly when they are the same object to
// archive: reals compare by their bits, so 0.0 and -0.0 stay apart.
void appendIdentity(std::string& out, const Value& value) {
  auto appendNumber = [&out](uint64_t number) { out.append(reinterpret_cast<const char*>(&number), sizeof number); };
  // The length goes first so that neighbouring texts cannot run together: "ab" then "c" and "a"
  // then "bc" would otherwise give the same bytes.
  auto appendUnits = [&](StringView text) {
    appendNumber(text.size());
    out.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
  };
  // The kind leads, so the integer 1, the unsigned 1 and true get different identities and
  // separate table entries.
  out.push_back(static_cast<char>(value.kind()));
  switch (value.kind()) {
    case Value::Kind::None:
      break;
    case Value::Kind::String:
      appendUnits(*value.string());
      break;
    case Value::Kind::Integer:
      appendNumber(static_cast<uint64_t>(value.integerOr()));
      break;
    case Value::Kind::Unsigned:
      appendNumber(value.unsignedOr());
      break;
    case Value::Kind::Real:
      appendNumber(std::bit_cast<uint64_t>(value.realOr()));
      break;
    case Value::Kind::Bool:
      out.push_back(value.boolOr() ? 1 : 0);
      break;
    case Value::Kind::Date:
      appendNumber(std::bit_cast<uint64_t>(value.date()->secondsSince2001));
      break;
    case Value::Kind::Data:
      appendNumber(value.data()->size());
      out.append(reinterpret_cast<const char*>(value.data()->data()), value.data()->size());
      break;
    case Value::Kind::Array:
      // The count marks where a nested list ends: [[1], 2] and [[1, 2]] would otherwise differ
      // only by their kind bytes.
      appendNumber(value.array()->size());
      for (const Value& item : *value.array()) appendIdentity(out, item);
      break;
    case Value::Kind::Dictionary:
      appendNumber(value.dictionary()->size());
      for (const auto& [key, item] : *value.dictionary()) {
        appendUnits(key);
        appendIdentity(out, item);
      }
      break;
    case Value::Kind::Uid:
      appendNumber(value.uid()->value);
      break;
    case Value::Kind::Decimal: {
      const std::string text = value.decimal()->text();
      appendNumber(text.size());
      out.append(text);
      break;
    }
  }
}

// Numbers and booleans are stored directly among an instance's entries; other fields go through
// the object table. The null test matters because `value()` is null for arrays, dictionaries and
// instances.
bool isInlineField(const ArchivedObject& object) {
  const Value* value = object.value();
  return value != nullptr && (value->isNumber() || value->isBool());
}

// Builds "$objects" bottom-up: an object's references are written before it, so a finished object
// can be compared with those written already and shared.
class Archiver {
 public:
  Result<Value> archive(const ArchivedObject::Pointer& root) {
    // Must come first: `encode` answers index 0 for nil without looking it up.
    intern(Value(String(NullMarker)));  // object 0
    const Uid top = encode(root, 1);
    // Checked only after the whole walk, since `encode` returns a bare index and cannot carry an
    // error. Indices made after the flag was set are meaningless, so the table is dropped here.
    if (tooDeep_) return Error{"the object tree is nested too deeply to archive"};
    return Value(Value::Dictionary{
        {u"$archiver", String(ArchiverName)},
        {u"$version", ArchiverVersion},
        {u"$top", Value::Dictionary{{String(RootKey), top}}},
        {u"$objects", std::move(objects_)},
    });
  }

 private:
  // Returns the table index of `object` after interning all it refers to. Shared nodes are walked
  // again at each reference, and `intern` then folds the equal results into one entry. The root
  // has depth 1, and nil is answered before the depth test, so a nil just below the deepest
  // allowed level is no fault.
  Uid encode(const ArchivedObject::Pointer& object, int depth) {
    if (object == nullptr) return Uid{0};
    if (depth > MaxArchiveDepth) {
      tooDeep_ = true;
      return Uid{0};
    }
    switch (object->kind()) {
      case ArchivedObject::Kind::Value:
        return encodeValue(*object->value());
      // For an array holding "a" twice as the root, slot 0 is the null marker, 1 the class
      // description, 2 the text "a", and 3 the array with items [2, 2]; the result is 3.
      case ArchivedObject::Kind::Array:
        return intern(Value::Dictionary{{String(ClassKey), classReference(ArrayClasses)},
                                        {u"NS.objects", references(*object->array(), depth)}});
      case ArchivedObject::Kind::Dictionary: {
        Value::Array keys;
        Value::Array values;
        // Keys and values grow in step, because the reader pairs them by position. A nil value is
        // kept as index 0, so its key survives the round trip.
        for (const auto& [key, item] : *object->dictionary()) {
          keys.push_back(encodeValue(Value(key)));  // a key "$null" must not read back as nil
          values.push_back(encode(item, depth + 1));
        }
        return intern(Value::Dictionary{{String(ClassKey), classReference(DictionaryClasses)},
                                        {u"NS.keys", std::move(keys)},
                                        {u"NS.objects", std::move(values)}});
      }
      case ArchivedObject::Kind::Instance: {
        Value::Dictionary entries{{String(ClassKey), classReference(object->classes())}};
        for (const auto& [key, field] : *object->fields()) {
          // A nil field is left out, which reads back the same as one written as index 0, since
          // `decodeInstance` drops nil fields. A field named "$class" would collide with the class
          // reference.
          if (field == nullptr || key == ClassKey) continue;
          entries.emplace(key, isInlineField(*field) ? *field->value() : Value(encode(field, depth + 1)));
        }
        return intern(std::move(entries));
      }
    }
    return Uid{0};
  }

  // Stores a plain value as a bare table entry, with two exceptions. A date is wrapped in an
  // NSDate instance, which `decodeInstance` unwraps. The text "$null" is wrapped in an NSString
  // instance, because as a bare string it would share slot 0 and read back as nil.
  Uid encodeValue(const Value& value) {
    if (const Date* date = value.date())
      return intern(Value::Dictionary{{String(ClassKey), classReference(DateClasses)},
                                      {u"NS.time", date->secondsSince2001}});
    if (const String* text = value.string(); text != nullptr && *text == NullMarker)
      return intern(Value::Dictionary{{String(ClassKey), classReference(StringClasses)}, {u"NS.string", *text}});
    return intern(value);
  }

  // A nil item becomes index 0 instead of being skipped, so the length and positions of the array
  // are kept.
  Value references(const ArchivedObject::Array& items, int depth) {
    Value::Array uids;
    uids.reserve(items.size());
    for (const auto& item : items) uids.push_back(encode(item, depth + 1));
    return uids;
  }

  // Needs a non-empty list, since `front()` is read; `makeInstance` ensures that by putting in
  // NSObject. The description is interned too, so instances with the same class list share one.
  Uid classReference(const std::vector<String>& classes) {
    Value::Array chain(classes.begin(), classes.end());
    return intern(Value::Dictionary{{u"$classname", classes.front()}, {u"$classes", std::move(chain)}});
  }

  // Returns the index of an equal entry if there is one, else appends `object`. The current table
  // size is offered as the index before the append: with 3 entries a new object gets 3 and lands
  // there, and an equal one later gets 3 and is dropped. The identity must be built before
  // `object` is moved from.
  Uid intern(Value object) {
    std::string identity;
    appendIdentity(identity, object);
    auto [found, added] = interned_.try_emplace(std::move(identity), objects_.size());
    if (added) objects_.push_back(std::move(object));
    return Uid{found->second};
  }

  Value::Array objects_;
  // From identity bytes to the index in `objects_`. Entries there must not be removed or
  // reordered, as indices already handed out would then point elsewhere.
  std::unordered_map<std::string, uint64_t> interned_;
  bool tooDeep_ = false;
};

// Decodes "$objects" from the root down, each referenced object once. The first fault ends the
// read: every step checks `failed()` after decoding a part.
class Unarchiver {
 public:
  // Keeps a reference to the table and a view of the class names, so both must outlive the
  // decoder.
  Unarchiver(const Value::Array& objects, std::span<const StringView> allowedClasses)
      : objects_(objects), allowed_(allowedClasses), decoded_(objects.size()) {}

  Result<ArchivedObject::Pointer> decodeRoot(const Value& root) {
    const Uid* uid = root.uid();
    if (uid == nullptr) return Error{"keyed archive: the root is not an object reference"};
    Decoded result = decodeReference(*uid, 1);
    // The error is tested rather than the pointer, because a null object is also a valid result: a
    // root that is nil.
    if (error_) return *error_;
    return result.object;
  }

 private:
  // A default Decoded is nil, with size and height 0. `fail` returns the same thing, so only
  // `failed()` tells a fault from nil.
  struct Decoded {
    ArchivedObject::Pointer object;
    uint64_t size = 0;  // objects in the tree, counting shared ones once per reference
    int height = 0;     // levels in the tree, 1 for a plain value
  };
  // What the parts of an object add up to.
  struct Parts {
    uint64_t size = 0;
    int height = 0;
    void add(const Decoded& part) {
      size = saturatingAdd(size, part.size);
      // Siblings lie side by side, so the tallest one sets the height, while their sizes add up.
      height = std::max(height, part.height);
    }
  };
  struct ClassInfo {
    String name;
    std::vector<String> classes;
  };
  // InProgress marks the entries on the path now being decoded; meeting one again means a cycle.
  enum class State { NotYet, InProgress, Done };
  struct Entry {
    State state = State::NotYet;
    Decoded decoded;
  };

  bool failed() const { return error_.has_value(); }

  // Keeps the first message, so later faults met while unwinding do not hide the cause. It returns
  // an empty result so that callers can return the call directly.
  Decoded fail(std::string message) {
    if (!error_) error_ = Error{"keyed archive: " + std::move(message)};
    return {};
  }

  Decoded made(ArchivedObject::Pointer object) { return made(std::move(object), Parts()); }
  Decoded made(ArchivedObject::Pointer object, const Parts& parts) {
    // Counting per reference catches small tables that expand hugely. A leaf has size 1, a list
    // naming it twice 3, a list naming that list twice 7; twenty such levels over the leaf make
    // 2097151. Code that walks the tree, such as `Archiver`, visits a shared part once per
    // reference, so this count bounds that work.
    const uint64_t size = saturatingAdd(parts.size, 1);
    if (size > MaxArchivedObjects) return fail("the archive expands to too many objects");
    return {std::move(object), size, parts.height + 1};
  }

  // Decodes the table entry on first use and answers the stored result afterwards. The height test
  // covers reuse: if the limit were 10, an entry of height 4 first met at depth 3 would reach
  // level 6, but at depth 8 it would reach 8 + 4 - 1 = 11 and be refused.
  Decoded decodeReference(Uid uid, int depth) {
    if (depth > MaxArchiveDepth) return fail("objects are nested too deeply");
    if (uid.value >= objects_.size()) return fail("an object reference lies outside the object table");
    Entry& entry = decoded_[uid.value];
    if (entry.state == State::InProgress) return fail("objects refer to each other in a cycle");
    if (entry.state == State::NotYet) {
      // Set before descending, so that an entry that leads back to itself is found at once and
      // reported as a cycle rather than as deep nesting.
      entry.state = State::InProgress;
      entry.decoded = decodeObject(objects_[uid.value], depth);  // the table never grows: `entry` stays valid
      entry.state = State::Done;
    }
    // An object decoded before, higher up, may reach too deep from here.
    if (depth + entry.decoded.height - 1 > MaxArchiveDepth) return fail("objects are nested too deeply");
    // Later references get the same pointer, so sharing in the archive becomes sharing in memory.
    return entry.decoded;
  }

  Decoded decodeObject(const Value& object, int depth) {
    switch (object.kind()) {
      case Value::Kind::String:
        // The marker means nil in any slot, not just slot 0. Nil adds nothing to size or height.
        if (*object.string() == NullMarker) return {};
        [[fallthrough]];
      case Value::Kind::Integer:
      case Value::Kind::Unsigned:
      case Value::Kind::Real:
      case Value::Kind::Bool:
      case Value::Kind::Date:
      case Value::Kind::Data:
        return made(ArchivedObject::makeValue(object));
      case Value::Kind::Dictionary:
        return decodeInstance(*object.dictionary(), depth);
      // Bare lists, references, decimals and empty values are refused as table entries, though
      // `decodeInline` accepts them inside an object.
      default:
        return fail("an object is neither a value nor a class instance");
    }
  }

  // The classes handled by name come first and need no entry in the allowed list. They decode to
  // plain values, arrays or dictionaries, so a mutable class reads back as its immutable
  // counterpart.
  Decoded decodeInstance(const Value::Dictionary& object, int depth) {
    const Value* classUid = field(object, ClassKey);
    if (classUid == nullptr || !classUid->isUid()) return fail("an object has no class");
    std::optional<ClassInfo> info = classInfo(*classUid->uid());
    if (!info) return fail("a class description is malformed");
    const String& name = info->name;

    if (name == u"NSArray" || name == u"NSMutableArray") return decodeArray(object, depth);
    if (name == u"NSDictionary" || name == u"NSMutableDictionary") return decodeDictionary(object, depth);
    if (name == u"NSString" || name == u"NSMutableString") {
      const Value* text = field(object, u"NS.string");
      if (text == nullptr || !text->isString()) return fail("a string object holds no string");
      // Made directly, without the marker test in `decodeObject`, so a wrapped "$null" comes back
      // as text. This is the counterpart of the wrapping in `encodeValue`.
      return made(ArchivedObject::makeValue(*text));
    }
    if (name == u"NSData" || name == u"NSMutableData") {
      const Value* bytes = field(object, u"NS.data");
      // The bytes may be inline or behind a reference, hence the full decoding step. The inner
      // result is then returned as it is, so the wrapper adds neither size nor height.
      Decoded data = bytes ? decodeInline(*bytes, depth + 1) : Decoded{};
      if (failed()) return {};
      if (data.object == nullptr || data.object->value() == nullptr || !data.object->value()->isData())
        return fail("a data object holds no bytes");
      return data;
    }
    if (name == u"NSDate") {
      const Value* time = field(object, u"NS.time");
      if (time == nullptr || !time->isNumber()) return fail("a date object holds no time");
      return made(ArchivedObject::makeValue(Date{time->doubleValue()}));
    }
    // A class that is not allowed becomes nil and the read goes on. Only the instance's own class
    // name is compared, not its superclasses, and its fields are not visited, so faults inside
    // them go unnoticed.
    if (std::find(allowed_.begin(), allowed_.end(), StringView(name)) == allowed_.end()) {
      reportUndecodable(*info);
      return {};
    }

    ArchivedObject::Dictionary fields;
    Parts parts;
    for (const auto& [key, value] : object) {
      if (key == ClassKey) continue;
      Decoded decoded = decodeInline(value, depth + 1);
      if (failed()) return {};
      parts.add(decoded);
      // Nil fields are dropped, so looking one up gives the same answer as for a missing field.
      if (decoded.object != nullptr) fields.emplace(key, std::move(decoded.object));
    }
    return made(ArchivedObject::makeInstance(std::move(info->classes), std::move(fields)), parts);
  }

  Decoded decodeArray(const Value::Dictionary& object, int depth) {
    const Value* items = field(object, u"NS.objects");
    if (items != nullptr && !items->isArray()) return fail("an array object's items are not a list");
    ArchivedObject::Array decodedItems;
    Parts parts;
    // A missing item list means an empty array. Nil items are kept as null pointers, so the others
    // keep their positions.
    if (items != nullptr) {
      decodedItems.reserve(items->array()->size());
      for (const Value& item : *items->array()) {
        Decoded decoded = decodeInline(item, depth + 1);
        if (failed()) return {};
        parts.add(decoded);
        decodedItems.push_back(std::move(decoded.object));
      }
    }
    return made(ArchivedObject::makeArray(std::move(decodedItems)), parts);
  }

  Decoded decodeDictionary(const Value::Dictionary& object, int depth) {
    const Value* keys = field(object, u"NS.keys");
    const Value* values = field(object, u"NS.objects");
    // With neither list present the dictionary is empty; with only one, the object is malformed.
    // The loop tests this flag before it touches `keys`, which is null in the first case.
    const bool bothAbsent = keys == nullptr && values == nullptr;
    if (!bothAbsent && (keys == nullptr || values == nullptr || !keys->isArray() || !values->isArray() ||
                        keys->array()->size() != values->array()->size()))
      return fail("a dictionary object's keys and values do not pair up");
    ArchivedObject::Dictionary entries;
    Parts parts;
    for (size_t i = 0; !bothAbsent && i < keys->array()->size(); ++i) {
      Decoded key = decodeInline((*keys->array())[i], depth + 1);
      if (failed()) return {};
      if (key.object == nullptr || key.object->value() == nullptr || !key.object->value()->isString())
        return fail("a dictionary key is not a string");
      Decoded value = decodeInline((*values->array())[i], depth + 1);
      if (failed()) return {};
      parts.add(key);
      parts.add(value);
      // For a repeated key the last value wins, though both pairs count towards the size. A nil
      // value keeps its key here, unlike a nil field of an instance.
      entries.insert_or_assign(*key.object->value()->string(), std::move(value.object));
    }
    return made(ArchivedObject::makeDictionary(std::move(entries)), parts);
  }

  // A value stored inside an object's dictionary: a reference, a plain value, or a list or
  // dictionary of such.
  Decoded decodeInline(const Value& value, int depth) {
    // Comes before the depth test because `decodeReference` makes its own, together with the range
    // and cycle checks.
    if (const Uid* uid = value.uid()) return decodeReference(*uid, depth);
    if (depth > MaxArchiveDepth) return fail("objects are nested too deeply");
    Parts parts;
    if (const Value::Array* items = value.array()) {
      ArchivedObject::Array decodedItems;
      for (const Value& item : *items) {
        Decoded decoded = decodeInline(item, depth + 1);
        if (failed()) return {};
        parts.add(decoded);
        decodedItems.push_back(std::move(decoded.object));
      }
      return made(ArchivedObject::makeArray(std::move(decodedItems)), parts);
    }
    if (const Value::Dictionary* entries = value.dictionary()) {
      ArchivedObject::Dictionary decodedEntries;
      for (const auto& [key, item] : *entries) {
        Decoded decoded = decodeInline(item, depth + 1);
        if (failed()) return {};
        parts.add(decoded);
        // Nil entries are dropped here, as `makeValue` does for plain dictionaries, whereas lists
        // keep them as null items.
        if (decoded.object != nullptr) decodedEntries.emplace(key, std::move(decoded.object));
      }
      return made(ArchivedObject::makeDictionary(std::move(decodedEntries)), parts);
    }
    // A string "$null" written inline stays text, since the marker is tested only for table
    // entries.
    return made(ArchivedObject::makeValue(value));
  }

  // The class an instance names. A "$classes" that is not a list of names starting with the class
  // name is replaced by the class name alone.
  std::optional<ClassInfo> classInfo(Uid uid) const {
    // Class descriptions are read straight from the table, not through `decodeReference`, so the
    // range has to be tested here as well.
    if (uid.value >= objects_.size()) return std::nullopt;
    const Value& description = objects_[uid.value];
    const Value* name = description.find(u"$classname");
    if (name == nullptr || !name->isString()) return std::nullopt;
    ClassInfo info{*name->string(), {}};
    if (const Value* chain = description.find(u"$classes"); chain != nullptr && chain->isArray()) {
      for (const Value& entry : *chain->array()) {
        if (!entry.isString()) {
          info.classes.clear();
          break;
        }
        info.classes.push_back(*entry.string());
      }
    }
    // Guarantees a non-empty list whose front is the name checked against the allowed classes. A
    // name "B" with the chain ["A", "NSObject"] gives just ["B"], so the instance made later
    // cannot carry a different class name.
    if (info.classes.empty() || info.classes.front() != info.name) info.classes = {info.name};
    return info;
  }

  void reportUndecodable(const ClassInfo& info) {
    // `insert` reports whether the name is new, so many instances of one class produce a single
    // log line per read.
    if (!reported_.insert(info.name).second) return;
    std::string list;
    for (const String& name : info.classes) list += (list.empty() ? "" : ", ") + toUtf8(name);
    Log::system("cannotDecodeObjectOfClassName:" + toUtf8(info.name) + " originalClasses:(" + list + ")");
  }

  static const Value* field(const Value::Dictionary& object, StringView key) {
    auto found = object.find(key);
    return found == object.end() ? nullptr : &found->second;
  }

  const Value::Array& objects_;
  std::span<const StringView> allowed_;
  // Parallel to `objects_` and sized once in the constructor. It must not grow during a read,
  // because `decodeReference` holds a reference to an entry while it recurses.
  std::vector<Entry> decoded_;
  std::set<String, std::less<>> reported_;
  // Once set, the read is over: partial results are discarded and `decodeRoot` returns this error.
  std::optional<Error> error_;
};

}  // namespace

// Converts nested lists and dictionaries into nodes of their own, so an array or dictionary is not
// left inside a plain value. Nil items keep their place in an array, but nil entries of a
// dictionary are left out.
ArchivedObject::Pointer ArchivedObject::makeValue(const Value& value) {
  if (const Value::Array* items = value.array()) {
    Array converted;
    converted.reserve(items->size());
    for (const Value& item : *items) converted.push_back(makeValue(item));
    return makeArray(std::move(converted));
  }
  if (const Value::Dictionary* entries = value.dictionary()) {
    Dictionary converted;
    for (const auto& [key, item] : *entries)
      if (Pointer object = makeValue(item)) converted.emplace(key, std::move(object));
    return makeDictionary(std::move(converted));
  }
  // An index means nothing outside its object table, so a bare reference becomes nil, just like an
  // empty value.
  if (value.isNone() || value.isUid()) return nullptr;
  return Pointer(new ArchivedObject(Storage(std::in_place_type<Value>, value)));
}

ArchivedObject::Pointer ArchivedObject::makeArray(Array items) {
  return Pointer(new ArchivedObject(Storage(std::move(items))));
}

ArchivedObject::Pointer ArchivedObject::makeDictionary(Dictionary entries) {
  return Pointer(new ArchivedObject(Storage(std::move(entries))));
}

ArchivedObject::Pointer ArchivedObject::makeInstance(std::vector<String> classes, Dictionary fields) {
  // Keeps the class list of an instance non-empty, which `classReference` relies on when it reads
  // the first name.
  if (classes.empty()) classes.push_back(u"NSObject");
  return Pointer(new ArchivedObject(Storage(Instance{std::move(classes), std::move(fields)})));
}

ArchivedObject::Kind ArchivedObject::kind() const {
  // Kind must list its values in the same order as the alternatives of the variant; a change to
  // one needs the same change to the other.
  return static_cast<Kind>(storage_.index());
}

// Like the other accessors built on `std::get_if`, this gives null when the node holds something
// else. The pointer leads into the node and is valid as long as the node lives.
const Value* ArchivedObject::value() const {
  return std::get_if<Value>(&storage_);
}

const ArchivedObject::Array* ArchivedObject::array() const {
  return std::get_if<Array>(&storage_);
}

const ArchivedObject::Dictionary* ArchivedObject::dictionary() const {
  return std::get_if<Dictionary>(&storage_);
}

const ArchivedObject::Dictionary* ArchivedObject::fields() const {
  const Instance* instance = std::get_if<Instance>(&storage_);
  return instance ? &instance->fields : nullptr;
}

const std::vector<String>& ArchivedObject::classes() const {
  // A static empty list lets the method return a reference for nodes that have no class.
  static const std::vector<String> none;
  const Instance* instance = std::get_if<Instance>(&storage_);
  return instance ? instance->classes : none;
}

// The view points into the node's own class list, so it must not outlive the node. It is empty for
// anything but an instance.
StringView ArchivedObject::className() const {
  const std::vector<String>& chain = classes();
  return chain.empty() ? StringView() : StringView(chain.front());
}

// Null covers three cases alike: the node is no instance, the field is missing, or the field is
// nil.
const ArchivedObject* ArchivedObject::field(StringView key) const {
  const Dictionary* entries = fields();
  if (entries == nullptr) return nullptr;
  auto found = entries->find(key);
  return found == entries->end() ? nullptr : found->second.get();
}

// Shared by the number getters below. Booleans count as numbers, so `integerField` can read a
// field stored as a boolean and `boolField` one stored as a number. Anything else gives null and
// so their default.
const Value* ArchivedObject::numberField(StringView key) const {
  const ArchivedObject* object = field(key);
  const Value* value = object ? object->value() : nullptr;
  return value != nullptr && (value->isNumber() || value->isBool()) ? value : nullptr;
}

// A result of 0 can also mean that the field is missing or not numeric; call `numberField` to tell
// these apart.
int64_t ArchivedObject::integerField(StringView key) const {
  const Value* number = numberField(key);
  return number ? number->integerValue() : 0;
}

double ArchivedObject::realField(StringView key) const {
  const Value* number = numberField(key);
  return number ? number->doubleValue() : 0;
}

bool ArchivedObject::boolField(StringView key) const {
  const Value* number = numberField(key);
  return number ? number->boolValue() : false;
}

const String* ArchivedObject::stringField(StringView key) const {
  const ArchivedObject* object = field(key);
  return object && object->value() ? object->value()->string() : nullptr;
}

// The pointer test makes two nils equal and skips the deep comparison for a shared node; nil
// against an object is unequal.
bool sameArchivedObject(const ArchivedObject::Pointer& a, const ArchivedObject::Pointer& b) {
  if (a == b) return true;
  return a != nullptr && b != nullptr && *a == *b;
}

bool operator==(const ArchivedObject& a, const ArchivedObject& b) {
  // Must precede the switch, which dereferences the accessors of both nodes according to the kind
  // of `a` alone.
  if (a.kind() != b.kind()) return false;
  auto sameEntries = [](const ArchivedObject::Dictionary& x, const ArchivedObject::Dictionary& y) {
    // Entries are compared pairwise in iteration order. With both end iterators given,
    // `std::equal` answers false for different lengths instead of running past the shorter one.
    return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const auto& p, const auto& q) {
      return p.first == q.first && sameArchivedObject(p.second, q.second);
    });
  };
  switch (a.kind()) {
    case ArchivedObject::Kind::Value:
      return *a.value() == *b.value();
    case ArchivedObject::Kind::Array:
      return std::equal(a.array()->begin(), a.array()->end(), b.array()->begin(), b.array()->end(),
                        sameArchivedObject);
    case ArchivedObject::Kind::Dictionary:
      return sameEntries(*a.dictionary(), *b.dictionary());
    case ArchivedObject::Kind::Instance:
      // The whole class list has to match, so instances with the same class name but different
      // superclasses are unequal.
      return a.classes() == b.classes() && sameEntries(*a.fields(), *b.fields());
  }
  return false;
}

Result<Value> KeyedArchive::archive(const ArchivedObject::Pointer& root) {
  return Archiver().archive(root);
}

Result<std::string> KeyedArchive::archivedData(const ArchivedObject::Pointer& root) {
  Result<Value> archived = archive(root);
  if (!archived) return archived.error();
  return writeBinaryPropertyList(*archived);
}

Result<ArchivedObject::Pointer> KeyedArchive::unarchive(std::string_view bytes,
                                                        std::span<const StringView> allowedClasses) {
  Result<Value> read = readPropertyList(bytes);
  if (!read) return Error{"keyed archive: " + read.error().message};
  return unarchive(*read, allowedClasses);
}

Result<ArchivedObject::Pointer> KeyedArchive::unarchive(const Value& archive,
                                                        std::span<const StringView> allowedClasses) {
  const Value* archiver = archive.find(u"$archiver");
  const Value* objects = archive.find(u"$objects");
  const Value* top = archive.find(u"$top");
  // All three entries are needed before decoding starts. The "$version" entry is not looked at, so
  // archives are not refused for their version.
  if (archiver == nullptr || archiver->stringOr() != ArchiverName || objects == nullptr || !objects->isArray() ||
      top == nullptr || !top->isDictionary())
    return Error{"keyed archive: the data is not a keyed archive"};
  const Value* root = top->find(RootKey);
  // An archive without a root entry is a success that holds nil, not an error.
  if (root == nullptr) return ArchivedObject::Pointer();
  return Unarchiver(*objects->array(), allowedClasses).decodeRoot(*root);
}

}  // namespace qv::platform
