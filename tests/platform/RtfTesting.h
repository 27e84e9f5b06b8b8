// What the RTF and RTFD tests share: a font manager of known faces, so that fonts read back do not
// depend on the machine, and texts that carry every attribute the codec writes.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/AttributedString.h"
#include "platform/FontManager.h"

namespace qv::platform::testing {

inline Font helvetica(double size = 12, bool bold = false, bool italic = false) {
  static const String kFaces[2][2] = {{u"Helvetica", u"Helvetica-Oblique"},
                                      {u"Helvetica-Bold", u"Helvetica-BoldOblique"}};
  static const String kNames[2][2] = {{u"Regular", u"Oblique"}, {u"Bold", u"Bold Oblique"}};
  return Font{kFaces[bold][italic], u"Helvetica", kNames[bold][italic], size, {bold, italic}};
}

inline Font times(double size = 12) { return Font{u"Times-Roman", u"Times", u"Roman", size, {}}; }

// Faces of a family whose PostScript names are not its family name, as the DejaVu fonts install:
// the regular, bold and italic faces, and a light face that \b and \i cannot pick.
inline Font dejaVuSerif(bool bold = false, bool italic = false, double size = 12) {
  static const String kFaces[2][2] = {{u"DejaVuSerif", u"DejaVuSerif-Italic"}, {u"DejaVuSerif-Bold", u"DejaVuSerif-BoldItalic"}};
  static const String kNames[2][2] = {{u"Book", u"Italic"}, {u"Bold", u"Bold Italic"}};
  return Font{kFaces[bold][italic], u"DejaVu Serif", kNames[bold][italic], size, {bold, italic}};
}
inline Font dejaVuSerifLight(double size = 12) { return Font{u"DejaVuSerif-ExtraLight", u"DejaVu Serif", u"ExtraLight", size, {}}; }
inline std::vector<Font> dejaVuSerifFaces() {
  return {dejaVuSerif(), dejaVuSerif(true), dejaVuSerif(false, true), dejaVuSerif(true, true), dejaVuSerifLight()};
}

class RtfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<Font> faces{helvetica(), helvetica(12, true), helvetica(12, false, true), helvetica(12, true, true), times()};
    for (Font& face : dejaVuSerifFaces()) faces.push_back(std::move(face));
    FontManager::setShared(FontManager::inMemory(std::move(faces), u"Helvetica", u"Times"));
  }
  void TearDown() override { FontManager::setShared(nullptr); }

  static Attributes plain(double size = 12) { return {{AttributeName::Font, helvetica(size)}}; }
  static Attributes with(Attributes attributes, const String& name, AttributeValue value) {
    attributes.insert_or_assign(name, std::move(value));
    return attributes;
  }
  static AttributedString text(const std::vector<std::pair<String, Attributes>>& pieces) {
    AttributedString result;
    for (const auto& [characters, attributes] : pieces) result.append(characters, attributes);
    return result;
  }
  // A 1x1 PNG's leading bytes: enough for the writer to know it as a picture.
  static std::vector<uint8_t> png() {
    return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D',
            'R',  0,   0,   0,   1,    0,    0,    0,    1, 8, 6, 0,  0,   0};
  }
};

}  // namespace qv::platform::testing
