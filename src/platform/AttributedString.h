// AttributedString holds UTF-16 text and the attributes of every character, stored as runs.
// Positions and lengths count UTF-16 code units. A run never has length 0, and two neighbouring runs
// never carry equal attributes: every edit coalesces what it makes equal.
//
// Cost: finding the run at an index is a binary search. Text and runs are kept as gap buffers, so an
// edit costs the size of the edit plus the distance from the previous edit: a series of edits that
// walks through the text in either direction (the usual "replace from the last match to the first")
// is linear in the text size, not quadratic. string() closes the text's gap, which costs the distance
// from the last edit to the end; calling it between every two edits of a series makes the series
// quadratic. To rewrite a whole text, prefer AttributedStringBuilder. Attribute sets are shared
// between runs and copies, so copying a text or a substring does not copy attribute values.
//
// Ranges: every operation REQUIRES its range (or index) to lie within the text. A range reaching past
// the end is cut at the end, and an index at or past the end reads as "no attributes" with the
// effective range {length(), 0}: a caller's mistake never corrupts memory.
//
// Not thread-safe: one text is used from one thread at a time (even string() writes).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/AttributeValue.h"
#include "platform/String.h"

namespace qv {

class AttributedStringBuilder;

class AttributedString {
 public:
  AttributedString();
  // The whole `text` with `attributes` (one run, or none for an empty text).
  explicit AttributedString(String text, const Attributes& attributes = {});

  int64_t length() const { return length_; }
  bool empty() const { return length_ == 0; }
  const String& string() const;
  // The characters of `range`, without closing the gap.
  String substring(Range range) const;
  char16_t characterAt(int64_t index) const;
  // Whether every character carries the same attributes (the text has one run, or none). Constant.
  bool hasUniformAttributes() const { return runCount() <= 1; }

  // The attributes of the character at `index`; `effectiveRange` receives its run.
  const Attributes& attributes(int64_t index, Range* effectiveRange = nullptr) const;
  // The same; `longestEffectiveRange` receives the run cut to `rangeLimit`.
  const Attributes& attributes(int64_t index, Range* longestEffectiveRange, Range rangeLimit) const;
  // The value of one attribute at `index`, nullptr when the character does not carry it.
  // `effectiveRange` receives a range around `index` over which the value is the same (at least the
  // character's run); the `rangeLimit` form gives the longest such range within the limit, where
  // neighbouring runs that lack the attribute also count as equal to an absent one.
  const AttributeValue* attribute(StringView name, int64_t index, Range* effectiveRange = nullptr) const;
  const AttributeValue* attribute(StringView name, int64_t index, Range* longestEffectiveRange,
                                  Range rangeLimit) const;

  AttributedString attributedSubstring(Range range) const;

  // Replaces the characters in `range` by `text`. The new characters take the attributes of the
  // first replaced character; for an empty range, those of the character before it; at 0, those of
  // the character after it; in an empty text, none.
  void replaceCharacters(Range range, StringView text);
  // Replaces the characters in `range` by `text` with its own attributes.
  void replaceCharacters(Range range, const AttributedString& text);
  void insert(const AttributedString& text, int64_t at);
  void append(const AttributedString& text);
  void append(StringView text, const Attributes& attributes);
  void deleteCharacters(Range range);
  // Lets `rewrite` change the characters in [begin, end), the whole text, where they lie; their
  // number stays, and so do the runs. Closes the gap first (see string()).
  void rewriteCharacters(const std::function<void(char16_t* begin, char16_t* end)>& rewrite);

  void setAttributes(const Attributes& attributes, Range range);
  void addAttribute(const String& name, AttributeValue value, Range range);
  void addAttributes(const Attributes& attributes, Range range);
  void removeAttribute(StringView name, Range range);

  enum class Enumeration { Forward, Reverse };
  // Calls fn(attributes, runRange, stop) for every run within `range` (runs cut to the range), in
  // text order or from the last run to the first; setting `stop` ends the walk. The callback may edit
  // the text inside the run it is given (replace its characters, change its attributes): a forward
  // walk goes on after the run's new end, a reverse walk with the run before it. The attributes given
  // stay valid during the call even when the callback replaces them.
  void enumerateAttributes(Range range, Enumeration order,
                           const std::function<void(const Attributes&, Range, bool&)>& fn);
  // The same over the runs of one attribute: neighbouring runs with equal values (or both without
  // the attribute) make one run; the value is nullptr where the attribute is absent.
  void enumerateAttribute(StringView name, Range range, Enumeration order,
                          const std::function<void(const AttributeValue*, Range, bool&)>& fn);

  // Repairs attributes over `range` (extended to whole paragraphs): every paragraph takes the
  // paragraph style of its first character (none when that character has none), and the attachment
  // attribute is removed from every character that is not U+FFFC. Paragraphs end after "\n", "\r",
  // "\r\n" or U+2029. Cost: one walk over the runs of the range, plus the paragraphs it repairs; a
  // text without paragraph styles or attachments is only walked.
  void fixAttributes(Range range);

  // The same characters with the same attributes at every index.
  friend bool operator==(const AttributedString& a, const AttributedString& b);

 private:
  friend class AttributedStringBuilder;
  using AttributeSet = std::shared_ptr<const Attributes>;

  // Runs before the gap store their start; runs after it store their distance from the end of the
  // text and are kept in reverse order, so an edit at the gap moves neither kind.
  struct Run {
    int64_t position;
    AttributeSet attributes;
  };

  static const AttributeSet& emptySet();  // every empty set is this one
  static AttributeSet makeSet(const Attributes& attributes);
  static AttributeSet makeSet(Attributes&& attributes);
  static bool sameSet(const AttributeSet& a, const AttributeSet& b);

  Range clamped(Range range) const;
  int64_t runCount() const { return static_cast<int64_t>(head_.size() + tail_.size()); }
  int64_t runStart(int64_t run) const;
  int64_t runEnd(int64_t run) const;
  const AttributeSet& runSet(int64_t run) const;
  int64_t runIndexAt(int64_t index) const;  // REQUIRES index < length_
  const AttributeSet& setAt(int64_t index) const;

  void moveRunGap(int64_t run);
  void splitRunAt(int64_t position);
  void pushRun(int64_t start, const AttributeSet& attributes);
  // Replaces the runs of `range` by runs covering `newLength` characters from `start`, which the
  // caller has already put in the text; `emit` pushes them with pushRun.
  void spliceRuns(Range range, int64_t newLength, const std::function<void()>& emit);
  void forEachRun(Range range, const std::function<void(Range, const AttributeSet&)>& fn) const;

  void moveTextGap(int64_t position) const;
  void replaceText(Range range, StringView text);
  void setAttributeSets(Range range, const std::function<AttributeSet(const AttributeSet&)>& change);
  void replaceWithRuns(Range range, const AttributedString& text);

  mutable String text_;  // the characters, with a gap of gapLength_ units at gapStart_
  mutable int64_t gapStart_ = 0;
  mutable int64_t gapLength_ = 0;
  int64_t length_ = 0;
  std::vector<Run> head_;
  std::vector<Run> tail_;
  mutable int64_t lastRun_ = 0;  // the run found last: a hint, checked before use
};

}  // namespace qv
