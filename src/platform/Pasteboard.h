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
//  - Every change (clearing included) increases `changeCount`.
//  - `general()` is the system-wide clipboard. It starts as an in-memory pasteboard; the
//    application (or a test) installs its own with `setGeneral`. `named(name)` gives the same
//    pasteboard for the same name for the life of the services set (PlatformServices);
//    `unique()` gives a new pasteboard with a name no other pasteboard has, owned only by the
//    caller.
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

#include "platform/String.h"
#include "platform/Value.h"

namespace qv::platform {

inline constexpr StringView PasteboardTypeString = u"public.utf8-plain-text";
inline constexpr StringView PasteboardTypeRTF = u"public.rtf";
inline constexpr StringView PasteboardTypeHTML = u"public.html";

// One item of a pasteboard: its content in each of its types.
class PasteboardItem {
 public:
  // Each setter replaces what the item held for that type.
  void setData(Data bytes, StringView type);
  void setString(String text, StringView type);
  void setPropertyList(Value propertyList, StringView type);

  std::optional<Data> data(StringView type) const;
  std::optional<String> string(StringView type) const;
  std::optional<Value> propertyList(StringView type) const;

  // The types in the order in which they were first set.
  std::vector<String> types() const;
  bool hasType(StringView type) const;

 private:
  using Content = std::variant<Data, String, Value>;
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
  static std::shared_ptr<Pasteboard> named(StringView name);
  static std::shared_ptr<Pasteboard> unique();

  const String& name() const { return name_; }
  int64_t changeCount() const { return changeCount_; }

  // Removes every item; returns the new change count.
  int64_t clearContents();
  // Appends the items after those already there.
  void writeItems(std::vector<PasteboardItem> items);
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
