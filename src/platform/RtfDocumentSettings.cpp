/*
 * Document-level words are collected one at a time, in any order, and turned into the final
 * attributes at the end. Values that stand alone are written to the attributes at once, while
 * paper size, view size and hyphenation wait in optionals because each combines two words. The
 * code page is kept apart from the attributes, and the last word to set it wins.
 */
#include "platform/RtfDocumentSettings.h"

#include <algorithm>

#include "platform/RtfParserState.h"

namespace qv::platform::rtf {

bool DocumentSettings::apply(Keyword word, bool hasParameter, int64_t parameter) {
  const int64_t on = hasParameter ? parameter : 1;
  switch (word) {
    case Keyword::ansi: codePage_ = 1252; return true;
    case Keyword::mac: codePage_ = 10000; return true;
    case Keyword::pc: codePage_ = 437; return true;
    case Keyword::pca: codePage_ = 850; return true;
    // A zero or negative number keeps the current code page, but the word still counts as handled.
    case Keyword::ansicpg: if (parameter > 0) codePage_ = static_cast<int>(parameter); return true;
    case Keyword::cocoartf: attributes_.cocoaVersion = parameter; return true;
    case Keyword::paperw: paperWidth_ = parameter; return true;
    case Keyword::paperh: paperHeight_ = parameter; return true;
    case Keyword::margl: attributes_.leftMargin = points(parameter); return true;
    case Keyword::margr: attributes_.rightMargin = points(parameter); return true;
    case Keyword::margt: attributes_.topMargin = points(parameter); return true;
    case Keyword::margb: attributes_.bottomMargin = points(parameter); return true;
    case Keyword::vieww: viewWidth_ = parameter; return true;
    case Keyword::viewh: viewHeight_ = parameter; return true;
    case Keyword::viewscale: attributes_.viewZoom = static_cast<double>(parameter); return true;
    case Keyword::viewkind: attributes_.viewMode = parameter; return true;
    case Keyword::readonlydoc: attributes_.readOnly = on > 0; return true;
    case Keyword::hyphauto: hyphenation_ = on > 0; return true;
    case Keyword::hyphfactor: hyphenationFactor_ = std::clamp<int64_t>(parameter, 0, 100); return true;
    default: return false;
  }
}

DocumentAttributes DocumentSettings::finish() && {
  if (paperWidth_ || paperHeight_) {
    // One given side is enough; the other defaults to 12240 by 15840 twips, which is 612 by 792
    // points.
    attributes_.paperSize = Size{points(paperWidth_.value_or(12240)), points(paperHeight_.value_or(15840))};
  }
  if (viewWidth_ || viewHeight_) {
    attributes_.viewSize = Size{points(viewWidth_.value_or(0)), points(viewHeight_.value_or(0))};
  }
  // A factor without \hyphauto has no effect. With it on, a factor of 50 gives 0.5; with it off,
  // the result is 0 whatever the factor.
  if (hyphenation_) {
    attributes_.hyphenationFactor = *hyphenation_ ? static_cast<double>(hyphenationFactor_.value_or(100)) / 100 : 0.0;
  }
  // Moves the attributes out, so the object is spent after this call.
  return std::move(attributes_);
}

}  // namespace qv::platform::rtf
