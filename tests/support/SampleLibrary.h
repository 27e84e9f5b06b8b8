// A small user library for the library window's tests and screenshots: two groups and three
// cleaners, one of them with two actions, kept in a file of its own folder (removed with the
// object). After `forgetFile()`, `fileWritten()` tells whether a later save wrote the file again.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/QVActionAtom.h"
#include "library/MyLibrary.h"
#include "support/TemporaryFolder.h"

namespace qv::test {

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
