// AttributedStringArchive turns attributed strings into keyed-archive objects and back, and makes
// the pasteboard form of an array of them.
//
// An attributed string is an NSAttributedString instance (NSMutableAttributedString reads too):
//  - "NSString": the characters, a plain string;
//  - "NSAttributes": for a text of one run, that run's attributes as a dictionary from attribute
//    names to archived values (AttributeValueArchive.h); for several runs, an array of the distinct
//    attribute dictionaries;
//  - "NSAttributeInfo", present only with several runs: data holding, per run in text order, its
//    length in UTF-16 units and the index of its dictionary in "NSAttributes", each as an unsigned
//    number of 7-bit groups, low group first, every byte but the last with its top bit set.
// An empty text has no "NSAttributes". Reading refuses runs that do not cover the text exactly or
// name a dictionary that is not there; an attribute value that cannot be read is dropped.
//
// The array is a QVAttributedStringArray instance whose "items" is an array of attributed strings,
// archived as the root of a keyed archive in a binary property list. Reading it gives its items
// when "items" is an array of attributed strings and no items otherwise; data that is no keyed
// archive of such an instance is an error.
//
// Cost: linear in the text and its runs. Thread-safe.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AttributedString.h"
#include "platform/KeyedArchive.h"
#include "platform/Result.h"

namespace qv::platform {

class AttributedStringArchive {
 public:
  static constexpr StringView ArrayClassName = u"QVAttributedStringArray";
  // The class names of attributed strings, for the allow-list of a read; add
  // AttributeValueArchive::Classes for their attribute values.
  static constexpr std::array<StringView, 2> Classes = {u"NSAttributedString", u"NSMutableAttributedString"};

  static ArchivedObject::Pointer archived(const AttributedString& text);
  // Nothing when `object` is not an attributed string or its runs are malformed.
  static std::optional<AttributedString> unarchived(const ArchivedObject& object);

  static std::string archivedArray(const std::vector<AttributedString>& items);
  static Result<std::vector<AttributedString>> unarchivedArray(std::string_view data);
};

}  // namespace qv::platform
