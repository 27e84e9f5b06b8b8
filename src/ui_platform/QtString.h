// Conversions between the core's UTF-16 strings and QString. Both hold UTF-16 code units, so a
// conversion copies the units unchanged (unpaired surrogates included) and keeps every position.
#pragma once

#include <QString>

#include "platform/String.h"

namespace qv::ui {

inline QString toQString(StringView text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline String fromQString(const QString& text) {
  return String(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
}

}  // namespace qv::ui
