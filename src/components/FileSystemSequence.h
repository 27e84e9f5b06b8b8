// FileSystemSequence lists a folder's contents as File or Folder objects (the element type decides
// which), flat or through all subfolders, with or without hidden entries (names starting with ".").
// Nothing is read until the first element is asked for, and every pass reads the file system
// afresh. A folder's entries come in ascending order of their names by Unicode scalar values
// (canonically equivalent names count as equal; no case folding, no numeric order), and a recursive
// listing gives a folder's own entries first, then each subfolder's complete listing in that order.
// Hidden folders are neither listed nor entered without `includeHidden`, and symbolically linked
// folders are never entered. Entries that cannot be made (the other kind, gone, unreadable) are
// skipped; a folder that cannot be listed gives nothing. No error is ever reported by listing.
//
// Costs: count, names, last and description walk the whole listing each time. A recursive listing
// keeps one iterator per folder on the path being walked plus one per subfolder met and not yet
// listed. Not thread-safe.
#pragma once

#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "components/Folder.h"

namespace qv {

template <typename Element>
class FileSystemIterator {
 public:
  FileSystemIterator(Folder folder, bool recursive, bool includeHidden, std::shared_ptr<FileManager> fileManager);

  // The next element; nothing at the end, and nothing again on every later call.
  std::optional<Element> next();

 private:
  void loadNames();

  Folder folder_;
  bool recursive_;
  bool includeHidden_;
  std::shared_ptr<FileManager> fileManager_;
  std::optional<std::deque<std::string>> itemNames_;
  std::deque<std::unique_ptr<FileSystemIterator>> childIteratorQueue_;
  std::unique_ptr<FileSystemIterator> currentChildIterator_;
};

template <typename Element>
class FileSystemSequence {
 public:
  FileSystemSequence(Folder folder, bool recursive, bool includeHidden, std::shared_ptr<FileManager> fileManager)
      : folder_(std::move(folder)),
        recursive_(recursive),
        includeHidden_(includeHidden),
        fileManager_(std::move(fileManager)) {}

  FileSystemIterator<Element> makeIterator() const {
    return FileSystemIterator<Element>(folder_, recursive_, includeHidden_, fileManager_);
  }

  // A single-pass iterator over one new FileSystemIterator, for range-for.
  class iterator {
   public:
    using value_type = Element;
    using difference_type = std::ptrdiff_t;

    iterator() = default;
    explicit iterator(FileSystemIterator<Element> source)
        : source_(std::make_shared<FileSystemIterator<Element>>(std::move(source))), current_(source_->next()) {}

    const Element& operator*() const { return *current_; }
    const Element* operator->() const { return &*current_; }
    iterator& operator++() {
      current_ = source_->next();
      return *this;
    }
    void operator++(int) { ++*this; }
    friend bool operator==(const iterator& it, std::default_sentinel_t) { return !it.current_; }

   private:
    std::shared_ptr<FileSystemIterator<Element>> source_;
    std::optional<Element> current_;
  };

  iterator begin() const { return iterator(makeIterator()); }
  std::default_sentinel_t end() const { return {}; }

  int64_t count() const;
  std::vector<std::string> names() const;
  std::optional<Element> first() const { return makeIterator().next(); }
  std::optional<Element> last() const;
  // moveInto / remove for each element in listing order; the first failure ends the run.
  Result<void> moveAllInto(const Folder& destination) const;
  Result<void> removeAll() const;
  // Every element's description, one per line, with no line feed at the end.
  std::string description() const;

 private:
  Folder folder_;
  bool recursive_;
  bool includeHidden_;
  std::shared_ptr<FileManager> fileManager_;
};

extern template class FileSystemIterator<File>;
extern template class FileSystemIterator<Folder>;
extern template class FileSystemSequence<File>;
extern template class FileSystemSequence<Folder>;

}  // namespace qv
