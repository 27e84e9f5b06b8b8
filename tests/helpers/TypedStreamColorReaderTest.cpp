/*
 * These tests check how an NSColor in the old typed-stream form is read. `archive` builds the
 * bytes by hand around a kind and its components, `bytes` turns them into `Data`, and the readers
 * give either a colour or nothing. One test covers accepted kinds, directly and through
 * `kq_colorFromData`; the other starts from an archive known to be good and breaks it in one way
 * at a time.
 */
#include "helpers/TypedStreamColorReader.h"

#include <gtest/gtest.h>

#include <string>

#include "helpers/KQStringUtil.h"

namespace qv {
namespace {

Data bytes(const std::string& text) { return Data(text.begin(), text.end()); }

// An archived colour as the old form wrote it: header, "@", a new NSColor object (class chain
// NSColor, NSObject, nil), the kind "c", the components, the end tag.
std::string archive(const std::string& kindAndComponents, const std::string& className = "NSColor") {
  // The explicit lengths here and below matter because several of these literals hold zero bytes,
  // at which a plain C-string constructor would stop.
  std::string out("\x04\x0bstreamtyped\x81\xe8\x03", 16);
  // The name's length goes out as one byte, 7 for "NSColor", so only short names fit.
  out += std::string("\x84\x01@\x84\x84\x84", 6) + char(className.size()) + className;
  out += std::string("\x00\x84\x84\x08NSObject\x00\x85", 14);
  out += kindAndComponents + "\x86";
  return out;
}

const std::string kHalf("\x83\x00\x00\x00\x3f", 5);  // 0.5f, little-endian

TEST(TypedStreamColorReader, ReadsRgbAndWhiteColours) {
  // Whole components take one byte each and 0.5 takes the five bytes of `kHalf`, so 1, 0.5, 0, 1
  // mixes both encodings. The literals are split before "c" and "ffff" because those letters are
  // hex digits and would be drawn into the escape before them.
  auto rgb = readTypedStreamColor(bytes(archive(std::string("\x84\x01" "c\x01\x84\x04" "ffff\x01", 11) + kHalf +
                                               std::string("\x00\x01", 2))));
  ASSERT_TRUE(rgb);
  EXPECT_EQ(*rgb, Color::rgb(1, 0.5, 0, 1, ColorSpace::CalibratedRGB));

  auto white = readTypedStreamColor(bytes(archive(std::string("\x84\x01" "c\x04\x84\x02" "ff", 8) + kHalf + "\x01")));
  ASSERT_TRUE(white);
  EXPECT_EQ(*white, Color::gray(0.5, 1, ColorSpace::DeviceGray));

  Data data = bytes(archive(std::string("\x84\x01" "c\x02\x84\x04" "ffff\x00\x00\x01\x01", 14)));
  auto viaCategory = kq_colorFromData(&data);
  ASSERT_TRUE(viaCategory);
  EXPECT_EQ(kq_hexColor(*viaCategory), u"#0000FF");
}

TEST(TypedStreamColorReader, GivesNothingForAnythingElse) {
  const std::string good = archive(std::string("\x84\x01" "c\x01\x84\x04" "ffff\x01\x01\x01\x01", 14));
  // Proves that the base archive reads, so that each refusal below comes from the change made to
  // it.
  ASSERT_TRUE(readTypedStreamColor(bytes(good)));
  const std::string cases[] = {
      "",
      "not an archive",
      archive(std::string("\x84\x01" "c\x01\x84\x04" "ffff\x01\x01\x01\x01", 14), "NSString"),
      archive(std::string("\x84\x01" "c\x06\x84\x04" "ffff\x01\x01\x01\x01", 14)),  // a named colour
      archive(std::string("\x84\x01" "c\x01\x84\x02" "ff\x01\x01", 10)),             // kind and form differ
      archive(std::string("\x84\x01" "c\x01\x84\x04" "ffff\x05\x01\x01\x01", 14)),  // component above 1
      archive(std::string("\x84\x01" "c\x01\x84\x7f" "ffff", 10)),                    // length past the end
      archive(std::string("\x84\x01" "c\x01\xa0", 5)),                               // dangling reference
  };
  for (const auto& c : cases) EXPECT_FALSE(readTypedStreamColor(bytes(c))) << c.size();
  // The loop stops at `good.size() - 2`, so the prefix lacking just the end tag is not tried.
  for (size_t cut = 0; cut + 1 < good.size(); ++cut) {
    EXPECT_FALSE(readTypedStreamColor(bytes(good.substr(0, cut)))) << cut;
  }
  EXPECT_FALSE(kq_colorFromData(nullptr));
}

}  // namespace
}  // namespace qv
