// QVZoomValueTransformer shows a zoom percentage as text and reads it back: 150 ⇄ "150%".
#pragma once

#include <QString>

namespace qv::editor {

class QVZoomValueTransformer {
 public:
  // The integer part of `percent` followed by a per-cent sign ("%ld%%").
  static QString transformedValue(double percent);
  // The integer the text starts with, after leading blanks and an optional sign; the per-cent sign
  // and whatever follows the digits are ignored; 0 when it starts with no digit.
  static long reverseTransformedValue(const QString& text);
  static long reverseTransformedValue(double percent) { return static_cast<long>(percent); }
};

}  // namespace qv::editor
