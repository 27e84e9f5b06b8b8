// Reads one colour from the old, non-keyed archive form ("typed stream") that older libraries
// stored: the stream header, then one object of class NSColor whose contents are its kind (a char)
// and its float components. Kinds read: calibrated and device RGB ("ffff": red, green, blue, alpha)
// and calibrated and device white ("ff": white, alpha). Both byte orders of the format are read.
//
// Anything else — another class, another kind, truncated or malformed bytes — gives nothing. Every
// read is bounds-checked and the class chain is limited, so outside bytes never crash the reader.
// Cost: linear in the input. Thread-safe.
#pragma once

#include <optional>

#include "platform/Color.h"
#include "platform/Value.h"

namespace qv {

std::optional<Color> readTypedStreamColor(const Data& bytes);

}  // namespace qv
