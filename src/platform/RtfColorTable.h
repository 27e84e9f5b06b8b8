// ColorTable holds the colours of an RTF document by their index: those of \colortbl (\red
// \green \blue, 0 to 255 each; an entry without them is "auto", no colour) and those of
// \*\expandedcolortbl (a colour space word and up to four \c components in 100000ths), which
// win where they give a colour. At most kMaxEntries of each are kept. Internal to the RTF reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Color.h"
#include "platform/RtfKeywords.h"

namespace qv::platform::rtf {

class ColorTable {
 public:
  static constexpr size_t kMaxEntries = 1 << 16;

  // A word inside \colortbl (`expanded` false) or \expandedcolortbl; others are ignored.
  void keyword(Keyword word, int64_t parameter, bool expanded);
  // Ends an entry (at its ";") of either table.
  void endEntry(bool expanded);

  // The colour at `index`; nullopt for none (a negative index, one past the tables, or "auto").
  std::optional<Color> color(int64_t index) const;

 private:
  std::vector<std::optional<Color>> colors_;
  std::vector<std::optional<Color>> expandedColors_;
  int64_t red_ = -1, green_ = -1, blue_ = -1;
  ColorSpace expandedSpace_ = ColorSpace::SRGB;
  std::vector<double> components_;
};

}  // namespace qv::platform::rtf
