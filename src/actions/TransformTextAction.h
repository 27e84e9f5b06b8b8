// The character-level transforms of the built-in table: reversals, Unicode names, Latin script,
// diacritics, named ICU transforms and net-friendly text.
//
// What callers may rely on:
//  - The reversals build a new text and put it in place of the old one; every character keeps its
//    attributes (see KQAttributedStringUtil.h for what counts as a character and a word).
//  - The other transforms convert the whole text (a line at a time), so a word whose characters
//    differ in attributes is still converted as one word. The result's attributes follow the
//    input: every stretch ICU rewrites (a rule's match, a script run, a normalisation segment)
//    takes the attributes of its first character, an insertion those of the character before it,
//    and characters kept keep theirs. Bold "北" and plain "京" give bold "bei " and plain "jing"
//    (the blank is inserted after "bei").
//  - A transform ICU does not know leaves the text unchanged; an empty text stays empty.
//
// Both classes read no parameters; the built-in table makes them with fixed settings.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/BaseAction.h"
#include "platform/AttributedString.h"
#include "platform/String.h"

namespace qv {

class TransformTextAction : public BaseAction {
 public:
  // 0 reverse characters, 1 reverse word order, 2 reverse the characters in each word, 3 Unicode
  // names, 4 Latin script, 5 strip diacritics, 6 net-friendly text, 7 the ICU transform `transform`;
  // 8 or more changes nothing.
  explicit TransformTextAction(int64_t type) : type_(type) {}

  static std::shared_ptr<TransformTextAction> reverseCharactersAction();
  static std::shared_ptr<TransformTextAction> reverseWordOrderAction();
  static std::shared_ptr<TransformTextAction> reverseCharsInEachWordAction();
  static std::shared_ptr<TransformTextAction> makeUnicodeNamesAction();
  static std::shared_ptr<TransformTextAction> makeLatinScriptAction();
  static std::shared_ptr<TransformTextAction> stripDiacriticsAction();
  static std::shared_ptr<TransformTextAction> netFriendlyTextAction();
  static std::shared_ptr<TransformTextAction> ICUTransformAction(String transform);
  static std::shared_ptr<TransformTextAction> latinToAsciiTextAction();

  int64_t type() const { return type_; }
  const String& transform() const { return transform_; }
  void setTransform(String transform) { transform_ = std::move(transform); }

  void performAction(AttributedString& text) override;

  static AttributedString reverseCharactersInAttributedString(const AttributedString& text);
  static AttributedString reverseWordOrderInAttributedString(const AttributedString& text);
  static AttributedString reverseCharsInEachWordInAttributedString(const AttributedString& text);
  // The special characters replaced, then "Any-Latin; Latin-ASCII".
  static void transformTextAsNetFriendlyText(AttributedString& text);
  // Trade mark sign to "(TM)", ellipsis to "...", en dash to " - ", em dash to "--", in one pass:
  // inserted text is never searched again.
  static void replaceSpecialCharactersInText(AttributedString& text);

 private:
  int64_t type_;
  String transform_;
};

class ICUTransformAction : public BaseAction {
 public:
  enum class TransformType : uint8_t {
    reverseCharacters,
    reverseWordOrder,
    reverseCharsInEachWord,
    netFriendlyText,
    toUnicodeNames,
    fromUnicodeNames,
    makeLatinScript,
    latinToASCII,
    stripDiacritics,
    icuRawTransform,
  };

  // `transform` starts as "Any-Latin"; only icuRawTransform reads it.
  explicit ICUTransformAction(TransformType type) : type_(type) {}

  TransformType type() const { return type_; }
  const String& transform() const { return transform_; }
  void setTransform(String transform) { transform_ = std::move(transform); }

  void performAction(AttributedString& text) override;

 private:
  TransformType type_;
  String transform_ = u"Any-Latin";
};

}  // namespace qv
