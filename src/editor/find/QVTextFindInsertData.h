// QVTextFindInsertData is the content of the insert popover: the categories offered for each kind of
// field, the items of each category and the rules that turn an item into the text inserted.
//
// The data file "QVTextFindInsertData.plist" is a dictionary: "insert-find-list",
// "insert-find-batch-list", "insert-replace-list", "insert-replace-batch-list" (category ids in menu
// order for field types 0 to 3), "category-defn" (category id → its item ids in row order) and "defn"
// (id → definition). A category's definition holds "name", "show-options" (default false),
// "show-count" (default true), "template" and "template-negate" ("$0" stands for the item's value);
// an item's "name" ("-" for a row that cannot be chosen), "special" ("header", "separator",
// "group"), "value", "value-long", and for group items "tag-open" and "tag-close".
//
// Anything missing or of the wrong kind reads as absent. Cheap to copy; not thread-safe to change.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/String.h"
#include "platform/Value.h"

namespace qv::editor {

// How the inserted text repeats: count type 0 once, 1 "*", 2 "+", 3 exactly countMin times, 4 at
// least countMin times, 5 countMin to countMax times (countMax 0: no upper bound); with `capture`
// the text becomes a capture group.
struct CountOptions {
  int64_t countType = 0;
  int64_t countMin = 1;
  int64_t countMax = 99;
  bool capture = false;
};

class QVTextFindInsertData {
 public:
  explicit QVTextFindInsertData(Value::Dictionary data = {}) : data_(std::move(data)) {}

  // The data file of the application's resources. When it cannot be read, logs
  // "Error!! Unable to load Insert Data file!!" and gives empty data.
  static QVTextFindInsertData load(const std::filesystem::path& path = defaultPath());
  static std::filesystem::path defaultPath();

  // Field types are bits: 1 a replace field, 2 a field of a batch find; 4 a literal (not regular
  // expression) pattern, offered only the escapes literal patterns know.
  static constexpr int64_t LiteralField = 4;
  static bool isReplaceField(int64_t fieldType) { return (fieldType & 1) != 0; }
  static bool isBatchField(int64_t fieldType) { return (fieldType & 2) != 0; }
  static bool isLiteralField(int64_t fieldType) { return (fieldType & LiteralField) != 0; }

  bool empty() const { return data_.empty(); }
  // The category ids offered to a field of `fieldType` (0 find, 1 replace, 2 and 3 their batch
  // forms; each plus LiteralField for a literal pattern).
  std::vector<String> categoryList(int64_t fieldType) const;
  std::vector<String> itemsOfCategory(StringView category) const;
  // The definition of a category or an item; nothing for an unknown id.
  const Value::Dictionary* definition(StringView id) const;
  // A text entry of an id's definition; empty when absent.
  String text(StringView id, StringView key) const;
  bool flag(StringView id, StringView key, bool fallback) const;

  // The item's "value" ("value-long" instead when `useLongNames` and the item has one); nothing for
  // an item without a value.
  std::optional<String> itemValue(StringView item, bool useLongNames) const;
  // The category's "template" (with `negate`, its "template-negate") with every "$0" replaced by
  // `value`; `value` unchanged when the category has no such template.
  String templateAdjustedValue(StringView value, StringView category, bool negate) const;
  static String adjustForCaptureAndCount(String text, const CountOptions& options);

 private:
  Value::Dictionary data_;
};

}  // namespace qv::editor
