// DocumentAttributes are the document-level settings a rich-text file stores beside its text: paper,
// margins and view, the read-only flag, hyphenation, the background colour, the document properties
// and the version of the text system that wrote the file.
//
// Every measure is in typographic points. A field that is absent (nullopt, or an empty string or
// list for the properties) was not in the file, and a writer leaves it out. Two values are equal when
// all their fields are equal.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Color.h"
#include "platform/Size.h"
#include "platform/String.h"

namespace qv {

struct DocumentAttributes {
  std::optional<Size> paperSize;
  std::optional<double> leftMargin;
  std::optional<double> rightMargin;
  std::optional<double> topMargin;
  std::optional<double> bottomMargin;
  std::optional<Size> viewSize;
  std::optional<double> viewZoom;     // percent: 100 is actual size
  std::optional<int64_t> viewMode;    // 0 normal, 1 page layout
  bool readOnly = false;
  std::optional<double> hyphenationFactor;  // 0 (off) to 1
  std::optional<Color> backgroundColor;
  std::optional<int64_t> cocoaVersion;  // the writer's text-system version; RTF only

  String title;
  String subject;
  String author;
  String company;
  String copyright;
  String comment;
  std::vector<String> keywords;

  friend bool operator==(const DocumentAttributes&, const DocumentAttributes&) = default;
};

}  // namespace qv
