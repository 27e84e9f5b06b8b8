// sampleLibrary makes a library without a file holding the named groups and cleaners (blank groups,
// cleaners without actions), for the library window's tests and screenshots. Names are made unique
// by the library as the user's would be.
#pragma once

#include <initializer_list>
#include <memory>

#include "library/MyLibrary.h"

namespace qv::test {

inline std::shared_ptr<MyLibrary> sampleLibrary(std::initializer_list<const char16_t*> groups,
                                                std::initializer_list<const char16_t*> cleaners) {
  auto library = std::make_shared<MyLibrary>(std::nullopt);
  for (const char16_t* name : groups) library->addNewItem(LibraryItemType::group, name);
  for (const char16_t* name : cleaners) library->addNewItem(LibraryItemType::cleaner, name);
  return library;
}

// A few groups and cleaners, as a user's library might hold them.
inline std::shared_ptr<MyLibrary> sampleLibrary() {
  return sampleLibrary({u"Email Replies", u"Web Copy"},
                       {u"Fix Quotes", u"Join Lines", u"Remove Signatures", u"Strip Tracking Links", u"Tidy Markdown"});
}

}  // namespace qv::test
