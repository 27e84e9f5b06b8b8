/*
 * Keeps text and attribute runs in two gap buffers, so that edits close to each other stay cheap.
 * The runs before the gap are in head_ with positions counted from the start; those after it are
 * in tail_, in reverse order, with positions counted from the end. An edit clamps its range,
 * changes the characters with replaceText and then the runs with spliceRuns, which is also where
 * length_ changes; replaceText needs the old length, so the order matters. Attribute sets are
 * immutable and shared between runs, and an attribute change puts a new set in place. Neighbouring
 * runs with equal sets are merged, which comparison and range lookups rely on.
 */
#include "platform/AttributedString.h"

#include <algorithm>
#include <optional>

#include "platform/AttributedStringBuilder.h"

namespace qv {

namespace {

// Two absent values count as the same, an absent and a present one as different.
bool sameValue(const AttributeValue* a, const AttributeValue* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return *a == *b;
}

const AttributeValue* find(const Attributes& attributes, StringView name) {
  auto it = attributes.find(name);
  return it == attributes.end() ? nullptr : &it->second;
}

}  // namespace

const AttributedString::AttributeSet& AttributedString::emptySet() {
  static const AttributeSet empty = std::make_shared<const Attributes>();
  return empty;
}

// Shared sets are settled by the pointer comparison; the maps are compared only when the pointers
// differ. Neither pointer may be null.
bool AttributedString::sameSet(const AttributeSet& a, const AttributeSet& b) {
  return a == b || *a == *b;
}

AttributedString::AttributeSet AttributedString::makeSet(const Attributes& attributes) {
  if (attributes.empty()) return emptySet();
  return std::make_shared<const Attributes>(attributes);
}

AttributedString::AttributeSet AttributedString::makeSet(Attributes&& attributes) {
  if (attributes.empty()) return emptySet();
  return std::make_shared<const Attributes>(std::move(attributes));
}

AttributedString::AttributedString() = default;

AttributedString::AttributedString(String text, const Attributes& attributes)
    : text_(std::move(text)), length_(static_cast<int64_t>(text_.size())) {
  // An empty text has no runs, so attributes given with it are not kept.
  if (length_ > 0) head_.push_back({0, makeSet(attributes)});
}

// ---- text gap buffer ----

const String& AttributedString::string() const {
  // Moves the gap to the end and cuts it off, so the characters lie in one piece. Although the
  // method is const this writes to the buffer, so concurrent readers of one object need a lock.
  // The returned reference shows the live buffer and is good for reading only until the next edit
  // of the characters.
  if (gapLength_ > 0) {
    moveTextGap(length_);
    text_.resize(static_cast<size_t>(length_));
    gapLength_ = 0;
  }
  return text_;
}

void AttributedString::rewriteCharacters(const std::function<void(char16_t* begin, char16_t* end)>& rewrite) {
  // Closes the gap first, so that the two pointers enclose exactly the text. The callback can
  // change characters but not their number, and the runs stay as they are.
  string();
  rewrite(text_.data(), text_.data() + length_);
}

char16_t AttributedString::characterAt(int64_t index) const {
  if (index < 0 || index >= length_) return 0;
  // Characters from the gap on are stored gapLength_ places further along than their index says.
  return text_[static_cast<size_t>(index < gapStart_ ? index : index + gapLength_)];
}

String AttributedString::substring(Range range) const {
  Range r = clamped(range);
  String result;
  result.reserve(static_cast<size_t>(r.length));
  // The part of the range that lies before the gap; the rest is read from behind it. With the gap
  // at 4 and 10 long, the range {2, 5} takes two characters from place 2 and three from place 14.
  int64_t beforeGap = std::clamp(gapStart_ - r.location, int64_t{0}, r.length);
  result.append(text_, static_cast<size_t>(r.location), static_cast<size_t>(beforeGap));
  result.append(text_, static_cast<size_t>(r.location + beforeGap + gapLength_),
                static_cast<size_t>(r.length - beforeGap));
  return result;
}

void AttributedString::moveTextGap(int64_t position) const {
  // With no gap there is nothing to shift, so choosing a new position costs nothing.
  if (gapLength_ == 0) {
    gapStart_ = position;
    return;
  }
  auto at = [&](int64_t i) { return text_.begin() + i; };
  if (position < gapStart_) {
    // Source and destination can overlap. Characters moving right have to be copied from the back
    // and, in the other branch, those moving left from the front, or some would be overwritten
    // before they are copied.
    std::copy_backward(at(position), at(gapStart_), at(gapStart_ + gapLength_));
  } else if (position > gapStart_) {
    std::copy(at(gapStart_ + gapLength_), at(position + gapLength_), at(gapStart_));
  }
  gapStart_ = position;
}

void AttributedString::replaceText(Range range, StringView text) {
  // std::less orders unrelated pointers reliably, which the built-in < does not promise. It is
  // needed to find out whether the view points into this buffer.
  std::less<const char16_t*> before;
  if (!text.empty() && !before(text.data(), text_.data()) &&
      before(text.data(), text_.data() + text_.size())) {
    // A view into our own characters would move under us.
    replaceText(range, String(text));
    return;
  }
  // The range must already be clamped. With the gap right behind it, pulling gapStart_ back
  // swallows the replaced characters without copying them. Replacing {3, 2} with a gap of 5 gives
  // a gap at 3 of length 7; writing four characters then leaves one at 7 of length 3.
  moveTextGap(range.end());
  gapStart_ = range.location;
  gapLength_ += range.length;
  auto needed = static_cast<int64_t>(text.size());
  if (needed > gapLength_) {
    // Grow by a share of the text so that a series of growing edits stays linear.
    int64_t extra = needed - gapLength_ + std::max<int64_t>(length_ / 8, 64);
    // For a text of 800 with a gap of 2 and 10 characters to write, 8 + 100 places are added, and
    // the gap left after writing is 100.
    text_.insert(static_cast<size_t>(gapStart_), static_cast<size_t>(extra), u'\0');
    gapLength_ += extra;
  }
  std::copy(text.begin(), text.end(), text_.begin() + gapStart_);
  gapStart_ += needed;
  gapLength_ -= needed;
}

// ---- runs ----

Range AttributedString::clamped(Range range) const {
  // A range starting at or past the end becomes an empty one at the end. A negative start is cut
  // off along with its share of the length, so {-2, 5} becomes {0, 3}. The final limit is computed
  // by subtraction, so a huge length cannot overflow.
  if (range.location >= length_) return {length_, 0};
  if (range.location < 0) {
    range.length = range.length > 0 ? range.length + range.location : 0;
    range.location = 0;
  }
  return {range.location, std::clamp<int64_t>(range.length, 0, length_ - range.location)};
}

int64_t AttributedString::runStart(int64_t run) const {
  auto headSize = static_cast<int64_t>(head_.size());
  if (run < headSize) return head_[static_cast<size_t>(run)].position;
  // The first run after the gap is the last element of tail_. Its start follows from length_, so a
  // change of length shifts the runs of tail_ without touching them.
  return length_ - tail_[tail_.size() - 1 - static_cast<size_t>(run - headSize)].position;
}

int64_t AttributedString::runEnd(int64_t run) const {
  return run + 1 < runCount() ? runStart(run + 1) : length_;
}

const AttributedString::AttributeSet& AttributedString::runSet(int64_t run) const {
  auto headSize = static_cast<int64_t>(head_.size());
  if (run < headSize) return head_[static_cast<size_t>(run)].attributes;
  return tail_[tail_.size() - 1 - static_cast<size_t>(run - headSize)].attributes;
}

// Needs at least one run and an index inside the text; callers deal with an empty text or an empty
// range beforehand.
int64_t AttributedString::runIndexAt(int64_t index) const {
  if (runCount() == 1) return 0;  // a plain text
  // Walks through a text ask for the same run or a neighbour again and again.
  for (int64_t guess : {lastRun_, lastRun_ + 1, lastRun_ - 1}) {
    // lastRun_ may be stale after an edit. It is only a guess, checked against the current runs
    // before use, so edits need not reset it.
    if (guess >= 0 && guess < runCount() && runStart(guess) <= index && index < runEnd(guess)) {
      lastRun_ = guess;
      return guess;
    }
  }
  int64_t low = 0;
  int64_t high = runCount() - 1;
  while (low < high) {
    // Rounded up, because low = middle would otherwise never advance once high is low + 1.
    int64_t middle = low + (high - low + 1) / 2;
    if (runStart(middle) <= index) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  lastRun_ = low;
  return low;
}

const AttributedString::AttributeSet& AttributedString::setAt(int64_t index) const {
  return runSet(runIndexAt(index));
}

// Makes head_ hold exactly the first `run` runs. Positions are converted between counting from the
// start and from the end with length_, so it must run while length_ still matches the stored
// positions. The cost is the number of runs moved.
void AttributedString::moveRunGap(int64_t run) {
  while (static_cast<int64_t>(head_.size()) > run) {
    Run& last = head_.back();
    tail_.push_back({length_ - last.position, std::move(last.attributes)});
    head_.pop_back();
  }
  while (static_cast<int64_t>(head_.size()) < run) {
    Run& next = tail_.back();
    head_.push_back({length_ - next.position, std::move(next.attributes)});
    tail_.pop_back();
  }
}

// Makes `position` the start of a run; nothing happens at the ends of the text or where a run
// already starts. The two halves share one set, so equal neighbours exist until spliceRuns
// finishes.
void AttributedString::splitRunAt(int64_t position) {
  if (position <= 0 || position >= length_) return;
  int64_t run = runIndexAt(position);
  if (runStart(run) == position) return;
  // Copies the shared pointer, since moving the run gap can move the run that holds it.
  AttributeSet set = runSet(run);
  moveRunGap(run + 1);
  head_.push_back({position, std::move(set)});
}

void AttributedString::pushRun(int64_t start, const AttributeSet& attributes) {
  // A run with the same set as the one before it is not stored; the earlier run simply reaches
  // further. Callers push in ascending order of start.
  if (!head_.empty() && sameSet(head_.back().attributes, attributes)) return;
  head_.push_back({start, attributes});
}

// Replaces the runs of a clamped range by what `emit` pushes. In a text of 6 with one run,
// replacing {2, 2} by three characters with another set first splits it at 2 and 4. The run at 2
// is dropped, and the one at 4, stored as 2 from the end, starts at 5 once the length is 7.
void AttributedString::spliceRuns(Range range, int64_t newLength, const std::function<void()>& emit) {
  splitRunAt(range.location);
  splitRunAt(range.end());
  // After the splits the range begins and ends on run edges, unless it touches an end of the text.
  // With the gap at its start, the runs to remove are the last ones in tail_ and can simply be
  // popped. An edit at the end of the text puts all runs in head_.
  moveRunGap(range.location < length_ ? runIndexAt(range.location) : runCount());
  while (!tail_.empty() && length_ - tail_.back().position < range.end()) tail_.pop_back();
  // Comes after the old runs are dropped, which needs the old length, and before the new ones are
  // pushed, which use positions in the new text.
  length_ += newLength - range.length;
  emit();
  // pushRun merges towards the front only, so the seam behind the new runs is checked here.
  // Removing the later run lets the earlier one reach to the next start.
  if (!head_.empty() && !tail_.empty() && sameSet(head_.back().attributes, tail_.back().attributes)) {
    tail_.pop_back();
  }
}

void AttributedString::forEachRun(Range range,
                                  const std::function<void(Range, const AttributeSet&)>& fn) const {
  // An empty text has no run to look up, and its clamped ranges are empty, so this also covers
  // that case. The callback gets references into the runs and must not edit them.
  if (range.length == 0) return;
  for (int64_t run = runIndexAt(range.location); run < runCount() && runStart(run) < range.end();
       ++run) {
    int64_t start = std::max(runStart(run), range.location);
    int64_t end = std::min(runEnd(run), range.end());
    fn({start, end - start}, runSet(run));
  }
}

// ---- reading attributes ----

const Attributes& AttributedString::attributes(int64_t index, Range* effectiveRange) const {
  if (index < 0 || index >= length_) {
    if (effectiveRange) *effectiveRange = {length_, 0};
    return *emptySet();
  }
  int64_t run = runIndexAt(index);
  if (effectiveRange) *effectiveRange = {runStart(run), runEnd(run) - runStart(run)};
  return *runSet(run);
}

const Attributes& AttributedString::attributes(int64_t index, Range* longestEffectiveRange,
                                               Range rangeLimit) const {
  Range run;
  const Attributes& result = attributes(index, &run);
  // Neighbouring runs differ in their sets, so the run itself is the longest range with these
  // attributes and needs only cutting to the limit.
  if (longestEffectiveRange) *longestEffectiveRange = intersection(run, clamped(rangeLimit));
  return result;
}

const AttributeValue* AttributedString::attribute(StringView name, int64_t index,
                                                  Range* effectiveRange) const {
  return find(attributes(index, effectiveRange), name);
}

const AttributeValue* AttributedString::attribute(StringView name, int64_t index,
                                                  Range* longestEffectiveRange,
                                                  Range rangeLimit) const {
  if (index < 0 || index >= length_) {
    if (longestEffectiveRange) *longestEffectiveRange = {length_, 0};
    return nullptr;
  }
  int64_t run = runIndexAt(index);
  const AttributeValue* value = find(*runSet(run), name);
  // Neighbouring runs may differ in other attributes and still agree on this one. The search
  // therefore widens over runs with the same value, or equally without one, and stops once it
  // reaches the limit.
  if (longestEffectiveRange) {
    Range limit = clamped(rangeLimit);
    int64_t first = run;
    while (first > 0 && runStart(first) > limit.location &&
           sameValue(find(*runSet(first - 1), name), value)) {
      --first;
    }
    int64_t last = run;
    while (last + 1 < runCount() && runEnd(last) < limit.end() &&
           sameValue(find(*runSet(last + 1), name), value)) {
      ++last;
    }
    *longestEffectiveRange =
        intersection({runStart(first), runEnd(last) - runStart(first)}, limit);
  }
  return value;
}

AttributedString AttributedString::attributedSubstring(Range range) const {
  AttributedStringBuilder builder(clamped(range).length);
  builder.appendCopy(*this, range);
  return builder.finish();
}

// ---- editing ----

void AttributedString::replaceCharacters(Range range, StringView text) {
  Range r = clamped(range);
  AttributeSet set;
  if (length_ > 0) {
    // New text takes the attributes of the first replaced character, or for a plain insertion
    // those of the character before it. At the start there is none before, so the first
    // character's are used.
    int64_t source = r.length > 0 || r.location == 0 ? r.location : r.location - 1;
    set = setAt(source);
  } else {
    set = emptySet();
  }
  replaceText(r, text);
  spliceRuns(r, static_cast<int64_t>(text.size()), [&] {
    if (!text.empty()) pushRun(r.location, set);
  });
}

void AttributedString::replaceWithRuns(Range range, const AttributedString& text) {
  Range r = clamped(range);
  // string() closes the other text's gap to give one contiguous view. Its runs are read later,
  // inside the splice, so `text` must be another object than this one.
  replaceText(r, text.string());
  spliceRuns(r, text.length(), [&] {
    for (int64_t run = 0; run < text.runCount(); ++run) {
      pushRun(r.location + text.runStart(run), text.runSet(run));
    }
  });
}

void AttributedString::replaceCharacters(Range range, const AttributedString& text) {
  // replaceText protects itself against its own characters, but the runs would change while being
  // read, so inserting a text into itself works from a copy.
  if (&text == this) {
    AttributedString copy = text;
    replaceWithRuns(range, copy);
  } else {
    replaceWithRuns(range, text);
  }
}

void AttributedString::insert(const AttributedString& text, int64_t at) {
  replaceCharacters(Range{at, 0}, text);
}

void AttributedString::append(const AttributedString& text) { replaceCharacters(Range{length_, 0}, text); }

void AttributedString::append(StringView text, const Attributes& attributes) {
  if (text.empty()) return;
  AttributeSet set = makeSet(attributes);
  // Keeps the old length, because length_ has already grown when the callback pushes the run.
  Range end{length_, 0};
  replaceText(end, text);
  spliceRuns(end, static_cast<int64_t>(text.size()), [&] { pushRun(end.location, set); });
}

void AttributedString::deleteCharacters(Range range) { replaceCharacters(range, StringView()); }

void AttributedString::setAttributeSets(
    Range range, const std::function<AttributeSet(const AttributeSet&)>& change) {
  // The new sets are gathered before the splice, because the runs cannot be replaced while they
  // are walked. The characters stay untouched, so the splice keeps the length, and pushRun joins
  // pieces whose sets have become equal.
  Range r = clamped(range);
  if (r.length == 0) return;
  struct Piece {
    int64_t start;
    AttributeSet set;
  };
  std::vector<Piece> pieces;
  // Runs often share one set; remember the last change so equal inputs give one shared output.
  AttributeSet lastInput;
  AttributeSet lastOutput;
  forEachRun(r, [&](Range run, const AttributeSet& set) {
    // Compares pointers, not maps. lastInput starts as null, which no run holds, so the first run
    // does call `change`.
    if (set != lastInput) {
      lastInput = set;
      lastOutput = change(set);
    }
    pieces.push_back({run.location, lastOutput});
  });
  spliceRuns(r, r.length, [&] {
    for (const Piece& piece : pieces) pushRun(piece.start, piece.set);
  });
}

void AttributedString::setAttributes(const Attributes& attributes, Range range) {
  AttributeSet set = makeSet(attributes);
  setAttributeSets(range, [&](const AttributeSet&) { return set; });
}

void AttributedString::addAttribute(const String& name, AttributeValue value, Range range) {
  setAttributeSets(range, [&](const AttributeSet& set) {
    const AttributeValue* old = find(*set, name);
    // Handing back the same set saves building a map where nothing changes. The value is copied,
    // not moved, into each changed map, as several runs may need it.
    if (old && *old == value) return set;
    Attributes changed = *set;
    changed.insert_or_assign(name, value);
    return makeSet(std::move(changed));
  });
}

void AttributedString::addAttributes(const Attributes& attributes, Range range) {
  if (attributes.empty()) return;
  setAttributeSets(range, [&](const AttributeSet& set) {
    Attributes changed = *set;
    for (const auto& [name, value] : attributes) changed.insert_or_assign(name, value);
    return makeSet(std::move(changed));
  });
}

void AttributedString::removeAttribute(StringView name, Range range) {
  setAttributeSets(range, [&](const AttributeSet& set) {
    auto it = set->find(name);
    if (it == set->end()) return set;
    Attributes changed = *set;
    // Erases by key, because the iterator belongs to the original map and not to the copy.
    changed.erase(it->first);
    return makeSet(std::move(changed));
  });
}

// ---- enumeration ----

void AttributedString::enumerateAttributes(
    Range range, Enumeration order, const std::function<void(const Attributes&, Range, bool&)>& fn) {
  Range r = clamped(range);
  bool stop = false;
  if (order == Enumeration::Forward) {
    int64_t position = r.location;
    int64_t end = r.end();
    while (position < end && !stop) {
      int64_t run = runIndexAt(position);
      Range visited{position, std::min(runEnd(run), end) - position};
      // The callback may edit this text and drop the run, so a shared pointer keeps the set alive
      // during the call.
      AttributeSet keep = runSet(run);
      int64_t before = length_;
      fn(*keep, visited, stop);
      // A change of length by the callback is taken to lie within the visited piece, and the next
      // position and the end shift with it. After visiting {4, 3}, inserting two characters
      // continues at 9, and deleting all three continues at 4.
      int64_t delta = length_ - before;
      end = std::min(end + delta, length_);
      position = std::max(visited.location, visited.end() + delta);
    }
  } else {
    int64_t position = r.end();
    while (position > r.location && !stop) {
      int64_t run = runIndexAt(position - 1);
      int64_t start = std::max(runStart(run), r.location);
      AttributeSet keep = runSet(run);
      fn(*keep, {start, position - start}, stop);
      // Going backward, edits within the visited piece do not move what lies before it, so no
      // shift is needed. The limit covers a text that became shorter than the start.
      position = std::min(start, length_);
    }
  }
}

void AttributedString::enumerateAttribute(
    StringView name, Range range, Enumeration order,
    const std::function<void(const AttributeValue*, Range, bool&)>& fn) {
  Range r = clamped(range);
  bool stop = false;
  if (order == Enumeration::Forward) {
    int64_t position = r.location;
    int64_t end = r.end();
    while (position < end && !stop) {
      Range visited;
      // The limit begins at the current position, so a piece cannot reach back over characters
      // already visited. Stretches without the attribute are visited too, with a null value.
      attribute(name, position, &visited, {position, end - position});
      AttributeSet keep = setAt(position);
      int64_t before = length_;
      fn(find(*keep, name), visited, stop);
      int64_t delta = length_ - before;
      end = std::min(end + delta, length_);
      position = std::max(visited.location, visited.end() + delta);
    }
  } else {
    int64_t position = r.end();
    while (position > r.location && !stop) {
      Range visited;
      attribute(name, position - 1, &visited, {r.location, position - r.location});
      // Looked up anew so that the set can be held during the callback, as the pointer from the
      // lookup alone would not survive an edit.
      AttributeSet keep = setAt(position - 1);
      fn(find(*keep, name), visited, stop);
      position = std::min(visited.location, length_);
    }
  }
}

// ---- repair ----

namespace {

// A carriage return followed by a line feed is one separator: in "a\r\nb" position 2 is not a
// start and position 3 is. Position 0 counts as a start even in an empty text.
bool isParagraphStart(const String& text, int64_t position) {
  if (position <= 0) return true;
  char16_t before = text[static_cast<size_t>(position - 1)];
  if (before == u'\n' || before == u'\u2029') return true;
  return before == u'\r' &&
         (position == static_cast<int64_t>(text.size()) || text[static_cast<size_t>(position)] != u'\n');
}

}  // namespace

void AttributedString::fixAttributes(Range range) {
  Range r = clamped(range);
  if (length_ == 0) return;
  // Closing the gap here lets the rest index the text directly.
  const String& text = string();  // attribute edits below leave the characters in place
  // The range is widened to whole paragraphs: the start goes back to a paragraph start and the end
  // forward to the next one. The end begins at least one past the start, so an empty range still
  // covers the paragraph it lies in.
  int64_t start = r.location;
  while (!isParagraphStart(text, start)) --start;
  if (start == length_) return;  // an empty range after the last paragraph's end
  int64_t end = std::max(r.end(), start + 1);
  while (end < length_ && !isParagraphStart(text, end)) ++end;

  // A paragraph needs its style set when the style changes at a run edge inside it. One walk over
  // the runs finds those paragraphs (none at all in a text without styles) and notes attachments.
  struct Repair {
    Range paragraph;
    std::optional<AttributeValue> style;  // of its first character
  };
  std::vector<Repair> repairs;
  bool attached = false;
  const AttributeValue* previous = nullptr;
  int64_t repairedUpTo = start;
  for (int64_t run = runIndexAt(start); run < runCount() && runStart(run) < end; ++run) {
    const Attributes& set = *runSet(run);
    attached |= find(set, AttributeName::Attachment) != nullptr;
    const AttributeValue* style = find(set, AttributeName::ParagraphStyle);
    const int64_t edge = runStart(run);
    // A style may change freely where a paragraph starts, so those edges are passed over.
    // repairedUpTo skips further edges in a paragraph that is already listed, which keeps one
    // repair for each.
    if (edge > start && edge >= repairedUpTo && !sameValue(style, previous) && !isParagraphStart(text, edge)) {
      int64_t first = edge - 1;
      while (!isParagraphStart(text, first)) --first;
      int64_t last = edge + 1;
      while (last < length_ && !isParagraphStart(text, last)) ++last;
      const AttributeValue* firstStyle = attribute(AttributeName::ParagraphStyle, first);
      // The style is copied because applying the repairs replaces runs and may free the set it is
      // in.
      repairs.push_back({{first, last - first}, firstStyle ? std::optional(*firstStyle) : std::nullopt});
      repairedUpTo = last;
    }
    previous = style;
  }
  // Applied after the walk, since each repair rebuilds runs. The length stays the same, so the
  // recorded ranges still hold. The first character decides: without a style there, the whole
  // paragraph loses its style.
  for (Repair& repair : repairs) {
    if (repair.style) {
      addAttribute(AttributeName::ParagraphStyle, std::move(*repair.style), repair.paragraph);
    } else {
      removeAttribute(AttributeName::ParagraphStyle, repair.paragraph);
    }
  }
  // Spares a text without attachments the look at each character.
  if (!attached) return;

  std::vector<Range> misplaced;
  forEachRun({start, end - start}, [&](Range run, const AttributeSet& set) {
    if (!find(*set, AttributeName::Attachment)) return;
    for (int64_t i = run.location; i < run.end(); ++i) {
      if (text[static_cast<size_t>(i)] == AttachmentCharacter) continue;
      // Adjacent characters join into one range, even across runs, so that one removal handles
      // them. The removals wait until the walk is over because they change the runs.
      if (!misplaced.empty() && misplaced.back().end() == i) {
        ++misplaced.back().length;
      } else {
        misplaced.push_back({i, 1});
      }
    }
  });
  for (Range piece : misplaced) removeAttribute(AttributeName::Attachment, piece);
}

bool operator==(const AttributedString& a, const AttributedString& b) {
  // The cheap comparisons come first, since string() may have to move characters to close a gap.
  // Comparing run by run relies on equal neighbours being merged; otherwise equal texts could
  // differ in their run edges.
  if (a.length_ != b.length_ || a.runCount() != b.runCount() || a.string() != b.string()) {
    return false;
  }
  for (int64_t run = 0; run < a.runCount(); ++run) {
    if (a.runStart(run) != b.runStart(run) ||
        !AttributedString::sameSet(a.runSet(run), b.runSet(run))) {
      return false;
    }
  }
  return true;
}

}  // namespace qv
