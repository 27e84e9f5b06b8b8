// QVAttributeTag names a character attribute in the parameter "attribute_tag" of the
// remove-attribute action. The raw values are stored; any other integer names no tag.
#pragma once

#include <cstdint>
#include <optional>

namespace qv {

enum class QVAttributeTag : int64_t {
  foregroundColor = 100,
  backgroundColor = 101,
  underlineStyle = 200,
  underlineStyle1 = 201,
  underlineStyle2 = 202,
  underlineStyle3 = 203,
  underlineColor = 250,
  strikethroughStyle = 300,
  strikethroughStyle1 = 301,
  strikethroughStyle2 = 302,
  strikethroughStyle3 = 303,
  strikethroughColor = 350,
  superscript = 400,
  superscript1 = 401,
  superscript2 = 402,
  attachment = 500,
  link = 600,
  shadow = 700,
};

constexpr std::optional<QVAttributeTag> attributeTag(int64_t raw) {
  switch (raw) {
    case 100: case 101: case 200: case 201: case 202: case 203: case 250: case 300: case 301:
    case 302: case 303: case 350: case 400: case 401: case 402: case 500: case 600: case 700:
      return static_cast<QVAttributeTag>(raw);
    default:
      return std::nullopt;
  }
}

}  // namespace qv
