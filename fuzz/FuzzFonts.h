// Known faces for the readers that make fonts, so that no input asks fontconfig (which is slow
// and depends on the machine).
#pragma once

#include "platform/FontManager.h"

namespace qv::fuzz {

// Installs the faces once, at the first input: after the process's services, which install the
// system's manager.
inline void installKnownFonts() {
  static const bool installed = [] {
    platform::FontManager::setShared(platform::FontManager::inMemory(
        {Font{u"Helvetica", u"Helvetica", u"Regular", 12, {}}, Font{u"Helvetica-Bold", u"Helvetica", u"Bold", 12, {true, false}}},
        u"Helvetica", u"Helvetica"));
    return true;
  }();
  (void)installed;
}

}  // namespace qv::fuzz
