// DocumentSettings gathers what an RTF document says about itself: its code page (\ansi \mac \pc
// \pca \ansicpgN), the page (\paperw \paperh, \margl \margr \margt \margb), the window (\vieww
// \viewh \viewscale \viewkind), \readonlydoc, \hyphauto with \hyphfactor and \cocoartf, in twips
// where they measure. The properties of \info and the background colour go straight into
// `attributes()`. Internal to the RTF reader.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/DocumentAttributes.h"
#include "platform/RtfCodePageDecoder.h"
#include "platform/RtfKeywords.h"

namespace qv::platform::rtf {

class DocumentSettings {
 public:
  // Applies a document word; false for a word that is none.
  bool apply(Keyword word, bool hasParameter, int64_t parameter);

  int codePage() const { return codePage_; }
  DocumentAttributes& attributes() { return attributes_; }

  // The document attributes, with the paper size (a missing side US Letter's), the view size and
  // the hyphenation factor (100 where \hyphauto gives none) of the words read.
  DocumentAttributes finish() &&;

 private:
  int codePage_ = kDefaultCodePage;
  DocumentAttributes attributes_;
  std::optional<int64_t> paperWidth_, paperHeight_, viewWidth_, viewHeight_;
  std::optional<bool> hyphenation_;
  std::optional<int64_t> hyphenationFactor_;
};

}  // namespace qv::platform::rtf
