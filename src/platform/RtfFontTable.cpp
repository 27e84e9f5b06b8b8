/*
 * Builds the font table from a stream of words and characters: a font number opens an entry, later
 * input fills it, and a semicolon or the next number stores it.
 */
#include "platform/RtfFontTable.h"

#include "platform/RtfCodePageDecoder.h"
#include "platform/RtfDestinations.h"

namespace qv::platform::rtf {

void FontTable::keyword(Keyword word, int64_t parameter) {
  if (word == Keyword::f) {
    endEntry();
    reading_ = parameter;
  } else if (word == Keyword::fcharset) {
    entry_.codePage = codePageOfCharset(parameter);
  } else if (word == Keyword::cpg) {
    entry_.codePage = static_cast<int>(parameter);
  }
}

void FontTable::character(char16_t unit) {
  if (unit == u';') {
    endEntry();
  } else {
    entry_.name.push_back(unit);
  }
}

void FontTable::endEntry() {
  // Text gathered with no number open is discarded; a repeated number replaces the earlier font
  // while there is room.
  if (reading_ >= 0 && fonts_.size() < kMaxEntries) {
    fonts_[reading_] = Entry{trimmed(entry_.name), entry_.codePage};
  }
  reading_ = -1;
  entry_ = Entry{};
}

const FontTable::Entry* FontTable::entry(int64_t index) const {
  auto found = fonts_.find(index >= 0 ? index : defaultFont_);
  return found == fonts_.end() ? nullptr : &found->second;
}

}  // namespace qv::platform::rtf
