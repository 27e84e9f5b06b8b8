// Small user libraries for the library window's tests and screenshots.
//  - sampleLibrary(...): a library without a file holding the named groups and cleaners (blank
//    groups, cleaners without actions); names are made unique by the library as the user's would be.
//  - SampleLibrary: two groups and three cleaners, one of them with two actions, kept in a file of
//    its own folder (removed with the object). After `forgetFile()`, `fileWritten()` tells whether
//    a later save wrote the file again.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>

#include "engine/QVActionAtom.h"
#include "library/MyLibrary.h"
#include "support/TemporaryFolder.h"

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

class SampleLibrary {
 public:
  SampleLibrary() : library_(std::make_shared<MyLibrary>(folder_.path() / "main0090.quorvane9Lib")) {
    groupWriting = library_->addNewItem(LibraryItemType::group, u"Writing");
    groupWeb = library_->addNewItem(LibraryItemType::group, u"Web Pages");
    tidyQuotes = library_->addNewItem(LibraryItemType::cleaner, u"Tidy Quotes", {}, u"Straightens quotes");
    stripTags = library_->addNewItem(LibraryItemType::cleaner, u"Strip Tags");
    fixDashes = library_->addNewItem(LibraryItemType::cleaner, u"Fix Dashes");
    const CleanerRecordPtr tidy = library_->cleaner(tidyQuotes);
    tidy->coreAction()->addChild(QVActionAtom::make(u"text.replace", {{u"find", Value(u"\"")}, {u"replace", Value(u"“")}}));
    tidy->coreAction()->addChild(QVActionAtom::make(u"text.trim"));
    library_->update(tidy);
    library_->save();
  }

  const std::shared_ptr<MyLibrary>& library() const { return library_; }
  std::filesystem::path file() const { return folder_.path() / "main0090.quorvane9Lib"; }
  // Removes the file, so that `fileWritten` sees the next save.
  void forgetFile() const { std::filesystem::remove(file()); }
  bool fileWritten() const { return std::filesystem::exists(file()); }

  String groupWriting, groupWeb, tidyQuotes, stripTags, fixDashes;

 private:
  TemporaryFolder folder_;
  std::shared_ptr<MyLibrary> library_;
};

}  // namespace qv::test
