// Installed fonts known to the style tests: Helvetica in four faces and Times in two, with
// Helvetica as the user font, and settings kept in memory. Restores the system's manager after.
#pragma once

#include <gtest/gtest.h>

#include "platform/Font.h"
#include "platform/FontManager.h"
#include "platform/UserDefaults.h"

namespace qv::testing {

inline Font face(const char16_t* family, double size, FontTraits traits = {}) {
  const String style = traits.bold && traits.italic ? u"BoldItalic" : traits.bold ? u"Bold" : traits.italic ? u"Italic" : u"Regular";
  return Font{String(family) + u"-" + style, family, style, size, traits};
}

class InstalledFonts : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UserDefaults::setStandard(platform::UserDefaults::inMemory());
    platform::FontManager::setShared(platform::FontManager::inMemory(
        {face(u"Helvetica", 12), face(u"Helvetica", 12, {true, false}), face(u"Helvetica", 12, {false, true}),
         face(u"Helvetica", 12, {true, true}), face(u"Times", 12), face(u"Times", 12, {true, false})},
        u"Helvetica", u"Helvetica"));
  }
  void TearDown() override { platform::FontManager::setShared(nullptr); }
};

}  // namespace qv::testing
