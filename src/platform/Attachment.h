// Attachment is the value of the attachment attribute: a file carried inside the text. It belongs on
// the object replacement character U+FFFC; fixAttributes removes it from every other character.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Size.h"
#include "platform/String.h"

namespace qv {

inline constexpr char16_t AttachmentCharacter = u'\uFFFC';

struct Attachment {
  String fileName;           // the name the file had where it came from; may be empty
  String preferredFileName;  // the name to write it under; may be empty
  std::vector<uint8_t> contents;
  // The size a picture shows at, in points, where the file gave one (a package reference's \width
  // and \height, a picture's \picwgoal and \pichgoal); nothing: its own size.
  std::optional<Size> displaySize = std::nullopt;

  friend bool operator==(const Attachment&, const Attachment&) = default;
};

}  // namespace qv
