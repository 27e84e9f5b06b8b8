#include "platform/AttributedStringBuilder.h"

#include <algorithm>
#include <cstring>

namespace qv {

namespace {

// Pieces up to this many units (a replacement, a line break) are copied without calling memmove.
constexpr size_t kShortPiece = 8;

}  // namespace

AttributedStringBuilder::AttributedStringBuilder(int64_t capacityHint) {
  result_.text_.reserve(static_cast<size_t>(std::max<int64_t>(capacityHint, 0)));
}

AttributedStringBuilder AttributedStringBuilder::overSource(AttributedString& source, int64_t headroom) {
  AttributedStringBuilder builder;
  source.string();  // closes the gap: the characters are then one block the result can overwrite
  builder.inPlace_ = &source;
  builder.uniformSet_ = source.runCount() == 1 ? source.runSet(0) : AttributedString::emptySet();
  if (headroom <= 0) {
    builder.source_ = builder.sourceCharacters();
    return builder;
  }
  // The headroom becomes the source's gap, at its start: the source stays a valid text whose
  // characters lie `headroom` units up, and the result is written from the buffer's start.
  String& characters = source.text_;
  const size_t length = characters.size();
  const size_t room = static_cast<size_t>(headroom);
  if (characters.capacity() >= length + room) {
    characters.resize(length + room);
    std::memmove(characters.data() + room, characters.data(), length * sizeof(char16_t));
  } else {
    String moved;
    moved.reserve(length + room);
    builder.prefaulter_.prepare(moved.data(), moved.capacity() * sizeof(char16_t),
                                (length + room) * sizeof(char16_t));
    moved.append(room, u'\0');
    moved.append(characters);
    characters = std::move(moved);
  }
  source.gapStart_ = 0;
  source.gapLength_ = headroom;
  builder.headroom_ = headroom;
  builder.source_ = builder.sourceCharacters();
  return builder;
}

StringView AttributedStringBuilder::sourceCharacters() const {
  return StringView(inPlace_->text_).substr(static_cast<size_t>(inPlace_->gapLength_),
                                            static_cast<size_t>(inPlace_->length_));
}

void AttributedStringBuilder::leaveSource(int64_t capacityHint) {
  if (!inPlace_) return;
  String& own = result_.text_;
  own.reserve(static_cast<size_t>(std::max(capacityHint, result_.length_)));
  own.assign(inPlace_->text_.data(), static_cast<size_t>(result_.length_));
  inPlace_ = nullptr;
}

void AttributedStringBuilder::appendText(StringView text) {
  if (text.empty()) return;
  if (inPlace_) {
    // A copy from the source may overlap where it lands, or already lie there (while nothing
    // before it has changed length).
    char16_t* const at = inPlace_->text_.data() + result_.length_;
    // Never ahead of where it lands, so a short piece is copied forward without a call.
    if (text.size() <= kShortPiece) {
      std::copy(text.begin(), text.end(), at);
    } else if (at != text.data()) {
      std::memmove(at, text.data(), text.size() * sizeof(char16_t));
    }
    result_.length_ += static_cast<int64_t>(text.size());
    return;
  }
  String& characters = result_.text_;
  prefaulter_.prepare(characters.data(), characters.capacity() * sizeof(char16_t),
                      (characters.size() + text.size()) * sizeof(char16_t));
  characters.append(text);
  result_.length_ += static_cast<int64_t>(text.size());
}

void AttributedStringBuilder::appendCopy(const AttributedString& source, Range range) {
  Range r = source.clamped(range);
  if (r.length == 0) return;
  int64_t offset = result_.length_ - r.location;
  if (source.runCount() == 1) {
    // One run, the usual plain text: no search for it, and mostly the run the result ends with.
    const AttributedString::AttributeSet& set = source.runSet(0);
    if (result_.head_.empty() || result_.head_.back().attributes != set) result_.pushRun(result_.length_, set);
  } else {
    for (int64_t run = source.runIndexAt(r.location);
         run < source.runCount() && source.runStart(run) < r.end(); ++run) {
      result_.pushRun(std::max(source.runStart(run), r.location) + offset, source.runSet(run));
    }
  }
  // The source's characters may sit on both sides of its gap; copy them without closing it.
  const String& text = source.text_;
  if (r.location >= source.gapStart_) {
    appendText(StringView(text).substr(static_cast<size_t>(r.location + source.gapLength_), static_cast<size_t>(r.length)));
    return;
  }
  int64_t beforeGap = std::clamp(source.gapStart_ - r.location, int64_t{0}, r.length);
  appendText(StringView(text).substr(static_cast<size_t>(r.location), static_cast<size_t>(beforeGap)));
  appendText(StringView(text).substr(static_cast<size_t>(r.location + beforeGap + source.gapLength_),
                                     static_cast<size_t>(r.length - beforeGap)));
}

void AttributedStringBuilder::append(StringView text, const Attributes& attributes) {
  if (text.empty()) return;
  auto& runs = result_.head_;
  // Attributes read from a text are its shared set: the address says "equal" without comparing.
  if (runs.empty() ||
      (runs.back().attributes.get() != &attributes && *runs.back().attributes != attributes)) {
    if (!lastAppended_ || *lastAppended_ != attributes) {
      lastAppended_ = AttributedString::makeSet(attributes);
    }
    runs.push_back({result_.length_, lastAppended_});
  }
  appendText(text);
}

void AttributedStringBuilder::append(const AttributedString& text) {
  appendCopy(text, {0, text.length()});
}

AttributedString AttributedStringBuilder::finish() {
  // Only plain pieces leave a non-empty result without runs.
  if (result_.head_.empty() && result_.length_ > 0) result_.pushRun(0, uniformSet_);
  if (inPlace_) {
    inPlace_->text_.resize(static_cast<size_t>(result_.length_));
    result_.text_ = std::move(inPlace_->text_);
    *inPlace_ = AttributedString();
    inPlace_ = nullptr;
  }
  AttributedString result = std::move(result_);
  result_ = AttributedString();
  lastAppended_.reset();
  return result;
}

}  // namespace qv
