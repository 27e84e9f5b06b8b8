#include "platform/AttributedStringBuilder.h"

#include <algorithm>
#include <cstring>

namespace qv {

AttributedStringBuilder::AttributedStringBuilder(int64_t capacityHint) {
  result_.text_.reserve(static_cast<size_t>(std::max<int64_t>(capacityHint, 0)));
}

AttributedStringBuilder::AttributedStringBuilder(const AttributedString& source, int64_t capacityHint)
    : AttributedStringBuilder(capacityHint) {
  rewritten_ = &source;
  plainSource_ = source.hasUniformAttributes();
  uniformSet_ = source.runCount() == 1 ? source.runSet(0) : AttributedString::emptySet();
  source_ = source.string();
}

AttributedStringBuilder AttributedStringBuilder::overSource(AttributedString& source, int64_t headroom) {
  AttributedStringBuilder builder;
  source.string();  // closes the gap: the characters are then one block the result can overwrite
  builder.inPlace_ = &source;
  builder.rewritten_ = &source;
  builder.plainSource_ = source.hasUniformAttributes();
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

std::optional<AttributedStringBuilder> AttributedStringBuilder::overSourceFromBack(AttributedString& source,
                                                                                 int64_t resultLength) {
  if (!source.hasUniformAttributes() || resultLength < source.length_) return std::nullopt;
  source.string();  // closes the gap
  String& buffer = source.text_;
  if (buffer.capacity() < static_cast<size_t>(resultLength)) return std::nullopt;
  AttributedStringBuilder builder = overSource(source);
  // The room becomes the source's gap, at its end: the source stays a valid text.
  buffer.resize(static_cast<size_t>(resultLength));
  source.gapStart_ = source.length_;
  source.gapLength_ = resultLength - source.length_;
  builder.fromBack_ = true;
  builder.front_ = resultLength;
  builder.untaken_ = source.length_;
  return builder;
}

StringView AttributedStringBuilder::sourceCharacters() const {
  // The gap lies in front of the characters (headroom) or behind them (from the back).
  const int64_t start = inPlace_->gapStart_ == 0 ? inPlace_->gapLength_ : 0;
  return StringView(inPlace_->text_).substr(static_cast<size_t>(start), static_cast<size_t>(inPlace_->length_));
}

void AttributedStringBuilder::appendFromSource(Range range) {
  if (plainSource_) {
    appendSourceUnits(range);
  } else {
    appendCopy(*rewritten_, range);
  }
}

void AttributedStringBuilder::appendWithSourceAttributes(StringView units, int64_t location) {
  if (plainSource_) {
    appendText(units);
  } else {
    append(units, rewritten_->attributes(location));
  }
}

void AttributedStringBuilder::leaveSource(int64_t capacityHint) {
  if (!inPlace_) return;
  String& own = result_.text_;
  own.reserve(static_cast<size_t>(std::max(capacityHint, result_.length_)));
  own.assign(inPlace_->text_.data(), static_cast<size_t>(result_.length_));
  inPlace_ = nullptr;
}

void AttributedStringBuilder::appendLongOrOwn(StringView text) {
  if (text.empty()) return;
  if (inPlace_) {
    // A copy from the source may overlap where it lands, or already lie there (while nothing
    // before it has changed length).
    char16_t* const at = inPlace_->text_.data() + result_.length_;
    if (at != text.data()) std::memmove(at, text.data(), text.size() * sizeof(char16_t));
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
  if (fromBack_) {
    // The source units not taken stay where they are. Behind them lies what is written, which
    // moves down to them when the result came out shorter than the room made for it.
    String& buffer = inPlace_->text_;
    const int64_t written = static_cast<int64_t>(buffer.size()) - front_;
    if (front_ > untaken_) {
      std::memmove(buffer.data() + untaken_, buffer.data() + front_, static_cast<size_t>(written) * sizeof(char16_t));
    }
    result_.length_ = untaken_ + written;
    fromBack_ = false;
  }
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
