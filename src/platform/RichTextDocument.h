// RichTextDocument is what a rich-text reader gives: the attributed text and the document-level
// settings its file stored.
#pragma once

#include "platform/AttributedString.h"
#include "platform/DocumentAttributes.h"

namespace qv::platform {

struct RichTextDocument {
  AttributedString text;
  DocumentAttributes attributes;
};

}  // namespace qv::platform
