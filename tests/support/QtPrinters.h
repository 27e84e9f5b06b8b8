// How gtest prints Qt values in a failure message: a QString as its text, not as the bytes of each
// QChar. Found by argument-dependent lookup, so every Qt test reads it through its precompiled header.
#pragma once

#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
