// Pasteboard holds items that other code (and, through the installed general pasteboard, other
// applications) can read: each item carries its content in one or more types, keyed by type
// identifier strings ("public.utf8-plain-text", "com.ostrevan.private.actionatom8").
//
// What callers may rely on:
//  - Content is stored as given (bytes, a string or a property-list Value) and read back in any of
//    the three forms: a string reads as its UTF-8 bytes and a Value as its binary property list;
//    bytes read as a string only when they are valid UTF-8 and as a property list only when the
//    property-list reader accepts them (outside bytes never crash it); a string reads as a string
//    Value. A type the item lacks reads as none.
//  - The setters for one type write to the first item, creating it on an empty pasteboard.
//  - Every change made through this object (clearing included) increases its `changeCount`.
//  - `general()` is the system-wide clipboard. It starts as an in-memory pasteboard; the
//    application (or a test) installs its own with `setGeneral`.
//  - Named pasteboards are shared between the user's processes through PasteboardStore.h: every
//    read sees what the last write of any process left. A name is opened without touching the
//    disk; only a write stores it. Without $XDG_RUNTIME_DIR there is no store, and a named
//    pasteboard lives in this process's memory, like a unique one.
//  - Objects: an attributed string is read from an item's RTFD, else its RTF, else its HTML, else
//    its plain text, and written as RTF (RTFD when it holds attachments) beside its HTML and its
//    plain text; a string is read from
//    UTF-8 plain text (or plain text) and written as UTF-8 plain text alone; a
//    QVAttributedStringArray is read and written under its private type only. Unreadable content
//    (bad RTF, a bad archive) reads as no object of that class.
//  - Subclasses that hold their content elsewhere override `load` and `store`.
//
// Not thread-safe: pasteboards are used on the main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "platform/AttributedString.h"
#include "platform/QVAttributedStringArray.h"
#include "platform/String.h"
#include "platform/Value.h"

namespace qv::platform {

inline constexpr StringView PasteboardTypeString = u"public.utf8-plain-text";
inline constexpr StringView PasteboardTypeRTF = u"public.rtf";
inline constexpr StringView PasteboardTypeHTML = u"public.html";
inline constexpr StringView PasteboardTypeRTFD = u"com.apple.rtfd";

// The classes `readObjects` can make, and the objects it makes (one alternative per class).
enum class PasteboardReadingClass { attributedString, string, attributedStringArray };
using PasteboardObject = std::variant<AttributedString, String, QVAttributedStringArray>;

// One item of a pasteboard: its content in each of its types.
class PasteboardItem {
 public:
  // Each setter replaces what the item held for that type.
  void setData(Data bytes, StringView type);
  void setString(String text, StringView type);
  void setPropertyList(Value propertyList, StringView type);
  // Names `type` without content, for a setter to fill later (declared types).
  void declareType(StringView type);

  std::optional<Data> data(StringView type) const;
  std::optional<String> string(StringView type) const;
  std::optional<Value> propertyList(StringView type) const;

  // The types in the order in which they were first set or declared.
  std::vector<String> types() const;
  // True when the item holds content (not only a declaration) of `type`.
  bool hasType(StringView type) const;
  // True when the item holds content of a type that conforms to one of `types` (TypeRegistry.h).
  bool conformsToOneOf(const std::vector<String>& types) const;

  // The item as a property list and back, for the shared store. Nothing when `form` is not one.
  Value storedForm() const;
  static std::optional<PasteboardItem> fromStoredForm(const Value& form);

 private:
  using Content = std::variant<std::monostate, Data, String, Value>;
  const Content* content(StringView type) const;
  void set(StringView type, Content content);

  std::vector<std::pair<String, Content>> entries_;
};

class Pasteboard {
 public:
  explicit Pasteboard(String name);
  virtual ~Pasteboard() = default;
  Pasteboard(const Pasteboard&) = delete;
  Pasteboard& operator=(const Pasteboard&) = delete;

  // The reference stays valid until the next setGeneral.
  static Pasteboard& general();
  // Installs the general pasteboard; nullptr puts back a fresh in-memory one.
  static void setGeneral(std::shared_ptr<Pasteboard> pasteboard);
  // The pasteboard `name` shared with the user's other processes (see above); the same object for
  // the same name for the life of the services set.
  static std::shared_ptr<Pasteboard> named(StringView name);
  // A new in-memory pasteboard with a name no other pasteboard has, owned only by the caller.
  static std::shared_ptr<Pasteboard> unique();

  const String& name() const { return name_; }
  int64_t changeCount() const { return changeCount_; }

  // Removes every item; returns the new change count.
  int64_t clearContents();
  // Appends the items after those already there.
  void writeItems(std::vector<PasteboardItem> items);
  // Clears the contents and starts one item that declares `types`, for the setters to fill.
  // Answers the new change count.
  int64_t declareTypes(const std::vector<String>& types);

  // True when an item holds content of a type conforming to one of `types`.
  bool canReadItemWithDataConformingToTypes(const std::vector<String>& types) const;
  // Every item, in order, as the first of `classes` that reads it (see above); an item that none
  // reads is left out. Cost: one read of the contents, and the decoding of each item.
  std::vector<PasteboardObject> readObjects(const std::vector<PasteboardReadingClass>& classes) const;
  // Appends one item per object, in order, with one write.
  void writeObjects(const std::vector<PasteboardObject>& objects);
  // Clears the contents and writes one item per object in a single write, so that another process
  // never reads the pasteboard empty and a failed write keeps the old items.
  void replaceObjects(const std::vector<PasteboardObject>& objects);
  std::vector<PasteboardItem> items() const { return load(); }

  // Content of one type in the first item.
  void setData(Data bytes, StringView type);
  void setString(String text, StringView type);
  void setPropertyList(Value propertyList, StringView type);
  std::optional<Data> data(StringView type) const;
  std::optional<String> string(StringView type) const;
  std::optional<Value> propertyList(StringView type) const;
  // The types of the first item; empty when there is none.
  std::vector<String> types() const;

  // The plain-text string of every item that has one, in item order.
  std::vector<String> strings() const;

 protected:
  virtual std::vector<PasteboardItem> load() const { return items_; }
  virtual void store(std::vector<PasteboardItem> items) { items_ = std::move(items); }

 private:
  template <typename Edit>
  void editFirstItem(Edit edit);
  std::optional<PasteboardItem> firstItem() const;

  String name_;
  int64_t changeCount_ = 0;
  std::vector<PasteboardItem> items_;
};

}  // namespace qv::platform
