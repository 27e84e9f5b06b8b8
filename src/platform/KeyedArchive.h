// KeyedArchive writes and reads keyed archives: property lists whose "$objects" table holds every
// archived object once, objects referring to each other by UID.
//
// The archive's shape: {"$archiver": "NSKeyedArchiver", "$version": 100000, "$top": {"root": UID},
// "$objects": [...]}. Object 0 is the string "$null", which stands for nil wherever it is referred
// to. A class instance is a dictionary whose "$class" refers to a class dictionary {"$classname":
// name, "$classes": [name, superclass, ..., "NSObject"]}; its other entries are its fields.
//
// What is written for each kind of ArchivedObject:
//  - a string, number, bool or data value: the plain value as an object of its own (the string
//    "$null" as an NSString instance {"NS.string"}, so that it does not read back as nil);
//  - a date: an NSDate instance {"NS.time": seconds since 2001};
//  - an array: an NSArray instance {"NS.objects": [UID...]};
//  - a dictionary: an NSDictionary instance {"NS.keys": [UID...], "NS.objects": [UID...]};
//  - an instance: its class and fields. A number or bool field is stored inline in the instance's
//    dictionary (as an encoded integer, real or bool is); every other field refers to its object.
//    Nil fields are left out, and so is a field named "$class".
// Equal objects (and equal class dictionaries) are written once and shared by UID.
//
// Reading takes any property-list form (binary, XML with {"CF$UID": n} references, text) and
// decodes into a tree of ArchivedObject:
//  - The Foundation value classes are always read, as the plain kinds above: NSString and
//    NSMutableString ("NS.string"), NSArray and NSMutableArray, NSDictionary and
//    NSMutableDictionary (string keys only), NSData and NSMutableData ("NS.data"), NSDate
//    ("NS.time"). Plain objects in "$objects" are values.
//  - Any other class is read only when its "$classname" is in the caller's allow-list: it becomes
//    an instance with its class chain and every field decoded. A class outside the list decodes as
//    nil (in an array: a nil element, so positions stay) and leaves one line in the system log per
//    class name and read: "cannotDecodeObjectOfClassName:<name> originalClasses:(<name>, ...)";
//    the rest of the archive decodes.
//  - Whatever is wrong gives an error and no tree: bytes that are no property list or no keyed
//    archive, a reference outside "$objects", a reference cycle, nesting deeper than
//    MaxArchiveDepth, a tree that would expand to more than MaxArchivedObjects objects (counting an
//    object shared by many references once per reference), a malformed class or Foundation object.
//    Outside bytes never crash the reader.
//  - An archive whose root is nil (or absent) reads as nullptr.
// An object referred to from several places is decoded once and shared in the tree.
//
// Cost: linear in the size of the archive (reading) or of the tree (writing). Thread-safe.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Result.h"
#include "platform/String.h"
#include "platform/Value.h"

namespace qv::platform {

// The deepest tree that is written or read; the root is at depth 1.
inline constexpr int MaxArchiveDepth = 256;
inline constexpr uint64_t MaxArchivedObjects = uint64_t{1} << 21;

// One object of a keyed archive: a plain value, an array, a dictionary with string keys, or an
// instance of a class with named fields. Nil is a null Pointer. Immutable once made, so subtrees
// are shared freely.
class ArchivedObject {
 public:
  using Pointer = std::shared_ptr<const ArchivedObject>;
  using Array = std::vector<Pointer>;
  using Dictionary = std::map<String, Pointer, std::less<>>;

  enum class Kind { Value, Array, Dictionary, Instance };

  // A plain value: a string, number, bool, date or data. An array or dictionary Value becomes the
  // matching node with its elements converted the same way; None and a UID give nullptr.
  static Pointer makeValue(const Value& value);
  static Pointer makeArray(Array items);
  static Pointer makeDictionary(Dictionary entries);
  // `classes` is the class chain, most derived first ({"QVCleaner", "NSObject"}).
  // REQUIRES: `classes` is not empty.
  static Pointer makeInstance(std::vector<String> classes, Dictionary fields);

  Kind kind() const;
  // Each is nullptr for a node of another kind.
  const Value* value() const;
  const Array* array() const;
  const Dictionary* dictionary() const;
  const Dictionary* fields() const;

  // An instance's class chain, most derived first; empty for the other kinds.
  const std::vector<String>& classes() const;
  // The first of classes(); empty for the other kinds.
  StringView className() const;

  // A field of an instance: nullptr when absent, nil, or when this is not an instance.
  const ArchivedObject* field(StringView key) const;
  // Reads of number and string fields the way a coder reads them: a field that is absent or of
  // another kind reads as 0, false or nullptr. Numbers convert between integer, real and bool
  // (a real to an integer by truncation, saturating); text never counts as a number.
  int64_t integerField(StringView key) const;
  double realField(StringView key) const;
  bool boolField(StringView key) const;
  const String* stringField(StringView key) const;

  // Deep equality: the same kinds, values, classes and fields; shared or not.
  friend bool operator==(const ArchivedObject& a, const ArchivedObject& b);

 private:
  struct Instance {
    std::vector<String> classes;
    Dictionary fields;
  };
  using Storage = std::variant<Value, Array, Dictionary, Instance>;

  explicit ArchivedObject(Storage storage) : storage_(std::move(storage)) {}
  const Value* numberField(StringView key) const;

  Storage storage_;
};

// Deep equality of two possibly nil objects.
bool sameArchivedObject(const ArchivedObject::Pointer& a, const ArchivedObject::Pointer& b);

class KeyedArchive {
 public:
  // The archive of `root` (nil: an archive whose root is "$null") as a property-list tree.
  // Fails only for a tree deeper than MaxArchiveDepth, which could not be read back.
  static Result<Value> archive(const ArchivedObject::Pointer& root);
  // The same, as a binary property list.
  static Result<std::string> archivedData(const ArchivedObject::Pointer& root);

  // Reads the archive in `bytes` (any property-list form) or in an already read property list.
  // `allowedClasses` are the class names read beside the Foundation value classes.
  static Result<ArchivedObject::Pointer> unarchive(std::string_view bytes,
                                                   std::span<const StringView> allowedClasses);
  static Result<ArchivedObject::Pointer> unarchive(const Value& archive,
                                                   std::span<const StringView> allowedClasses);
};

}  // namespace qv::platform
