// AttributedStringBuilder makes a new attributed string in one pass, piece after piece: copies of
// ranges of a source text with their runs, and new text with given attributes. Every whole-text
// rewrite (replace-all, line-ending conversion, per-match rewrites) builds its result this way, so
// that a pass over a text is linear in its size.
//
// Cost: appending a piece costs its length plus, for a copy, one binary search in the source's runs.
// The memory of a large result is filled in ahead of the copies (see Prefaulter.h).
// A piece whose attributes equal those of the end of the text so far extends the last run; attribute
// sets taken from a source are shared, so that test is a pointer comparison in the common case.
//
// A copied range is cut to its source, like every range of AttributedString.
//
// In place (`overSource`): the result is written over the source's own characters, so a rewrite
// whose pieces never outgrow what they replace allocates no second text and touches no fresh
// memory. What the caller must keep: a copy from the source starts at or after length() (the
// units written so far), and new text ends at or before the first source unit still to be read
// (copied, searched or looked at), plus the headroom asked of `overSource`. The source's runs stay
// intact until `finish`, so its attributes may be read throughout; its characters are read through
// sourceCharacters(), and its string() is not called until then.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/AttributedString.h"
#include "platform/Prefaulter.h"

namespace qv {

class AttributedStringBuilder {
 public:
  // `capacityHint`: the expected length of the result, in UTF-16 units.
  explicit AttributedStringBuilder(int64_t capacityHint = 0);
  // A builder of a rewrite of `source` into a text of its own, for appendFromSource and
  // appendWithSourceAttributes. REQUIRES: `source` outlives the builder and does not change.
  AttributedStringBuilder(const AttributedString& source, int64_t capacityHint);
  // A builder that writes over `source` (see above). `finish` hands its buffer to the result and
  // leaves `source` empty; a builder dropped unfinished leaves `source`'s characters partly
  // overwritten. REQUIRES: `source` outlives the builder.
  //   `headroom` lets the result run up to that many units ahead of the source: the source's
  // characters first move up by that much, within its buffer when its spare capacity allows (one
  // move of the text, no fresh memory), else into a buffer of the exact size. A caller that knows
  // how far its result runs ahead (a count pass) so rewrites a growing text without a second one.
  static AttributedStringBuilder overSource(AttributedString& source, int64_t headroom = 0);

  // In place: the source's characters where they now lie, for searches made while building (the
  // view stays valid until `finish`, also after leaveSource). REQUIRES: built in place.
  StringView sourceCharacters() const;

  // Appends the characters of `range` of `source` and their attributes.
  void appendCopy(const AttributedString& source, Range range);
  void append(StringView text, const Attributes& attributes);
  void append(const AttributedString& text);

  // The pieces of a rewrite of one source, for a builder made over it or for it: the source's units
  // in `range` with their attributes, and new units with the attributes the source has at
  // `location` (a replacement takes those of the first unit it replaces). Over a source of one run
  // (or none) these are plain pieces, copied with no run bookkeeping; otherwise they are appendCopy
  // and append. The caller needs no test of its own, and the room rules of appendCopy and append
  // hold (also after leaveSource). REQUIRES: `range` within the source, `location` inside it.
  void appendFromSource(Range range);
  void appendWithSourceAttributes(StringView units, int64_t location);

  // Plain pieces, for a rewrite in place of a source of one run (or none): the units of `range` of
  // the source, or new units, with no run bookkeeping; `finish` gives the result the source's
  // attributes as its one run. Cost: the copy alone. A builder that takes plain pieces takes no
  // other kind. REQUIRES: built over or for a text with hasUniformAttributes(), `range` within
  // the source, and the same room as for appendCopy and append (also after leaveSource).
  void appendSourceUnits(Range range) {
    appendText(source_.substr(static_cast<size_t>(range.location), static_cast<size_t>(range.length)));
  }
  void appendUnits(StringView units) { appendText(units); }

  // From the back (`overSourceFromBack`): a growing rewrite of a source of one run (or none) whose
  // result length is known ahead, say from a count pass. The source's buffer grows to that length
  // within its capacity, and the result is written from the buffer's end towards its start, the
  // last replacement first: each unit moves once, straight to its place, with no room made in
  // front of the text and no fresh memory. nullopt when the capacity is short (then build
  // forwards). The one piece is prependReplacing, given the replaced ranges last to first;
  // `finish` keeps the source units in front of the first one where they are and gives the
  // result the source's one run. What the caller must keep: the result never runs longer than
  // `resultLength`, which any upper bound of its length keeps (a result that comes out shorter
  // costs a move of what follows the first replacement). sourceCharacters() holds the source's
  // units; those in front of the last range replaced are still as they were.
  static std::optional<AttributedStringBuilder> overSourceFromBack(AttributedString& source, int64_t resultLength);
  // Puts in front of what is written the source units after `replaced` not yet taken, then
  // `units` for `replaced`. REQUIRES: from the back; `replaced` ends at or before the start of
  // the range replaced last (at first, the source's end).
  void prependReplacing(Range replaced, StringView units) {
    char16_t* const buffer = inPlace_->text_.data();
    const int64_t kept = untaken_ - replaced.end();
    front_ -= kept;
    // Moves up, never down: the units in front of it are still to be taken.
    if (kept > 0 && front_ != replaced.end()) {
      std::memmove(buffer + front_, buffer + replaced.end(), static_cast<size_t>(kept) * sizeof(char16_t));
    }
    front_ -= static_cast<int64_t>(units.size());
    std::copy(units.begin(), units.end(), buffer + front_);
    untaken_ = replaced.location;
  }

  int64_t length() const { return result_.length_; }

  // Stops building in place: what is written so far moves to a text of the builder's own, with
  // room for `capacityHint` units, and later pieces go there. A piece that would not fit before
  // the source units still to be read can then be appended. Nothing when not in place.
  void leaveSource(int64_t capacityHint);
  // In place: leaves the source (as leaveSource) when `count` more units would end past the source
  // unit `nextUnread`, the first the caller still reads, and its headroom. Nothing otherwise.
  void leaveSourceUnlessRoom(int64_t count, int64_t nextUnread, int64_t capacityHint) {
    if (inPlace_ && result_.length_ + count > nextUnread + headroom_) leaveSource(capacityHint);
  }

  // The text built so far; leaves the builder empty.
  AttributedString finish();

 private:
  // Inline, as the pieces of a rewrite in place are many and mostly short.
  void appendText(StringView text) {
    if (inPlace_ == nullptr || text.size() > kShortPiece) {
      appendLongOrOwn(text);
      return;
    }
    // Never ahead of where it lands, so a short piece is copied forward without a call.
    std::copy(text.begin(), text.end(), inPlace_->text_.data() + result_.length_);
    result_.length_ += static_cast<int64_t>(text.size());
  }
  void appendLongOrOwn(StringView text);

  // Pieces up to this many units (a replacement, a line break) are copied without calling memmove.
  static constexpr size_t kShortPiece = 8;

  AttributedString result_;
  AttributedString* inPlace_ = nullptr;  // the text written over, when building in place
  const AttributedString* rewritten_ = nullptr;  // the text rewritten, over it or for it (also after leaveSource)
  bool plainSource_ = false;              // it has one run (or none): its pieces are plain
  int64_t headroom_ = 0;                  // how far ahead of it the result may run
  StringView source_;                      // its characters, where they lie while building
  AttributedString::AttributeSet uniformSet_;  // its one run's attributes, for plain pieces
  // From the back: the result lies in [front_, end of the buffer), and the source units in
  // [0, untaken_) are still to be taken.
  bool fromBack_ = false;
  int64_t front_ = 0;
  int64_t untaken_ = 0;
  platform::Prefaulter prefaulter_;  // fills the reserved memory of a large result ahead of the copies
  // The set last given to append(text, attributes), reused while callers pass equal attributes.
  AttributedString::AttributeSet lastAppended_;
};

}  // namespace qv
