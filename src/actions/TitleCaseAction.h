// TitleCaseAction turns each line of the text into a headline ("text.titlecase", "#TITLE_CASE1").
//
// What callers may rely on:
//  - Significant words get a capital first letter; small words ("a an and as at but by en for if in
//    of on or the to via", plus "v v. vs vs." when "handle_vscase" is on) stay lower case except as
//    the first or last word of a line, after a colon, a quotation mark or opening punctuation, or
//    when they hold a quotation mark or closing punctuation. Paths, links, mixed-case words
//    ("iPhone"), words with a full stop inside ("config.json") and the special words ("AT&T Q&A",
//    compared case-sensitively) keep their form; a word in capitals is capitalised ("NASA" gives
//    "Nasa"). Words joined by a dash or a slash are title-cased part by part.
//  - Blanks at the ends of a line go and inner runs of white space become one blank. Every
//    character keeps its attributes (a letter whose case changes too; the blank between two words
//    takes those of the white space it stands for, a line break those of the break it replaces);
//    a text that ends in a line break keeps it.
//  - Parameters (read once, here): "small_words_list" and "special_words_list" (blank-separated)
//    replace the default lists, or add to them when "small_words_append" / "special_words_append"
//    is on (default off); "handle_vscase" defaults to on. The plain constructor (the built-in
//    cleaner) has empty lists and every flag off.
//
// Cost: one pass over the text; the result is built in one buffer beside it. Words are matched a
// character at a time; regular-expression searches remain only for words that may be links or
// paths and for the small-word list, whose answers are remembered per word.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/UserBaseAction.h"
#include "platform/Regex.h"

namespace qv {

class AttributedStringBuilder;

class TitleCaseAction : public UserBaseAction {
 public:
  TitleCaseAction();
  explicit TitleCaseAction(Parameters params);

  void performAction(AttributedString& text) override;

  // The title-cased form of one line of plain text.
  String titleCase(StringView line);

  String vsStringList() const;
  String smallWords() const;
  static String defaultSmallWords();
  String buildSmallWordsRegex() const;
  const String& smallWordsRegex();
  const std::vector<String>& specialWordsList();
  static String defaultSpecialWords();
  // Trimmed, with every run of two or more white-space characters made one blank.
  static String standardizedStringList(StringView list);

  String capitalizedItem(StringView word) const;
  String processItem(StringView word, StringView divider);
  bool isSmallWord(StringView word);
  bool shouldCapFollowingSmallWord(StringView leading, StringView previous) const;
  bool hasDash(StringView word) const;
  bool hasSlash(StringView word) const;

  // One word of a title-cased line: where it stands in the line, and its new form.
  struct TitledWord {
    Range source;
    String text;
  };
  // The words of `line` (its runs of characters other than white space), title-cased.
  std::vector<TitledWord> titledWords(StringView line);

  bool smallWordsAppend() const { return smallWordsAppend_; }
  bool specialWordsAppend() const { return specialWordsAppend_; }
  bool handleVSCase() const { return handleVSCase_; }
  const String& userSmallWords() const { return userSmallWords_; }
  const String& userSpecialWords() const { return userSpecialWords_; }

 private:
  // Appends the title-cased form of `line` of `text`, with the attributes of `text`.
  void appendTitledLine(const AttributedString& text, Range line, AttributedStringBuilder& result);

  std::optional<String> smallwordsRegex_;
  std::optional<std::vector<String>> specialWordsList_;
  std::optional<platform::Regex> smallWordsMatcher_;  // compiled from smallwordsRegex_; none when invalid
  bool smallWordsCompiled_ = false;
  static constexpr size_t MaxSmallWordAnswers = 4096;
  std::unordered_map<String, bool> smallWordAnswers_;  // isSmallWord's verdicts by the word's letters
  bool smallWordsAppend_ = false;
  bool specialWordsAppend_ = false;
  bool handleVSCase_ = false;
  String userSmallWords_;
  String userSpecialWords_;
};

}  // namespace qv
