// FontTable holds the fonts of an RTF document's \fonttbl, by their \f number: each entry's name
// (up to its ";", trimmed) and code page (from \fcharset or \cpg; 0 for the document's), and the
// default font that \deff names. At most kMaxEntries fonts are kept. Internal to the RTF reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

#include "platform/RtfKeywords.h"
#include "platform/String.h"

namespace qv::platform::rtf {

class FontTable {
 public:
  static constexpr size_t kMaxEntries = 1 << 16;

  struct Entry {
    String name;
    int codePage = 0;
  };

  // A word inside the table: \fN starts entry N (ending the one before), \fcharset and \cpg give
  // its code page; other words are ignored.
  void keyword(Keyword word, int64_t parameter);
  // A character of the table's text: ";" ends the entry, others add to its name.
  void character(char16_t unit);
  // Ends the entry being read, if any (as its ";" or the table's end does).
  void endEntry();

  void setDefaultFont(int64_t index) { defaultFont_ = index; }
  int64_t defaultFont() const { return defaultFont_; }
  // The font numbered `index`, or the default font for -1; nullptr when the table has none such.
  const Entry* entry(int64_t index) const;

 private:
  std::map<int64_t, Entry> fonts_;
  int64_t defaultFont_ = -1;
  int64_t reading_ = -1;  // the number of the entry being read; -1 for none
  Entry entry_;
};

}  // namespace qv::platform::rtf
