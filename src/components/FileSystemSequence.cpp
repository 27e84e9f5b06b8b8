/*
 * Walks a folder's entries lazily and builds the operations on whole listings from that walk.
 * FileSystemIterator loads and sorts one folder's names on its first next(), gives that folder's
 * own elements while queuing child iterators for the subfolders it may enter, and then drains
 * those children one at a time. The FileSystemSequence methods start a new iterator per call and
 * so share no position. The template bodies live here, so a further element type needs its own
 * instantiation at the end.
 */
#include "components/FileSystemSequence.h"

#include <algorithm>
#include <type_traits>

#include "platform/CaseMapping.h"

namespace qv {
namespace {

// Names in the order of their Unicode scalar values, canonically equivalent names as equals: UTF-8
// bytes of the decomposed form order as the scalar values do.
void sortNames(std::deque<std::string>& names) {
  // Pairs of decomposed key and original name. A composed "é" gets a key starting with "e" and so
  // sorts before "f", where its own bytes would put it after "z".
  std::vector<std::pair<std::string, std::string>> keyed;
  keyed.reserve(names.size());
  for (std::string& name : names) {
    // std::move is just a cast here: the name is taken when the pair is built, after the key has
    // been computed from it.
    keyed.emplace_back(toUtf8(platform::normalized(fromUtf8(name), platform::NormalizationForm::NFD)), std::move(name));
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  names.clear();
  for (auto& [key, name] : keyed) names.push_back(std::move(name));
}

}  // namespace

template <typename Element>
FileSystemIterator<Element>::FileSystemIterator(Folder folder, bool recursive, bool includeHidden,
                                                std::shared_ptr<FileManager> fileManager)
    : folder_(std::move(folder)),
      recursive_(recursive),
      includeHidden_(includeHidden),
      fileManager_(std::move(fileManager)) {}

template <typename Element>
void FileSystemIterator<Element>::loadNames() {
  // Set before the read, so that a folder that cannot be listed counts as loaded and empty, and
  // next() does not try it again.
  itemNames_.emplace();
  std::optional<std::vector<std::string>> names = fileManager_->contentsOfDirectory(folder_.path());
  if (!names) return;
  itemNames_->assign(std::make_move_iterator(names->begin()), std::make_move_iterator(names->end()));
  sortNames(*itemNames_);
}

template <typename Element>
std::optional<Element> FileSystemIterator<Element>::next() {
  if (!itemNames_) loadNames();
  while (!itemNames_->empty()) {
    // Taken out before pop_front destroys the entry; the name is still needed for the path below.
    const std::string name = std::move(itemNames_->front());
    itemNames_->pop_front();
    if (!includeHidden_ && name.starts_with('.')) continue;
    const std::string entryPath = folder_.path() + name;
    Result<Element> element = Element::open(entryPath, fileManager_);
    // A linked folder is listed but never entered, so a cycle of links cannot make the walk endless.
    if (recursive_ && !fileManager_->isSymbolicLink(entryPath)) {
      Result<Folder> entered = [&]() -> Result<Folder> {
        if constexpr (std::is_same_v<Element, Folder>) {
          if (element) return *element;
        }
        return Folder::open(entryPath);
      }();
      if (entered) {
        // Queued before the element is returned, because this name is not seen again. With a.txt,
        // c.txt and sub/b.txt, a recursive file listing gives a.txt, c.txt, then b.txt.
        childIteratorQueue_.push_back(
            std::make_unique<FileSystemIterator>(std::move(entered).value(), true, includeHidden_, fileManager_));
      }
    }
    if (element) return std::move(element).value();
  }
  // Reached once this folder's own names are used up. A child that gives nothing is replaced by
  // the next in the queue; with the queue empty, later calls end here again.
  while (true) {
    if (currentChildIterator_) {
      if (std::optional<Element> element = currentChildIterator_->next()) return element;
    }
    if (childIteratorQueue_.empty()) return std::nullopt;
    currentChildIterator_ = std::move(childIteratorQueue_.front());
    childIteratorQueue_.pop_front();
  }
}

template <typename Element>
int64_t FileSystemSequence<Element>::count() const {
  int64_t count = 0;
  for (FileSystemIterator<Element> it = makeIterator(); it.next();) ++count;
  return count;
}

template <typename Element>
std::vector<std::string> FileSystemSequence<Element>::names() const {
  std::vector<std::string> names;
  for (const Element& element : *this) names.push_back(element.name());
  return names;
}

template <typename Element>
std::optional<Element> FileSystemSequence<Element>::last() const {
  std::optional<Element> last;
  FileSystemIterator<Element> it = makeIterator();
  for (std::optional<Element> element = it.next(); element; element = it.next()) last = std::move(element);
  return last;
}

template <typename Element>
Result<void> FileSystemSequence<Element>::moveAllInto(const Folder& destination) const {
  // A copy, because moveInto changes the element and the iterator gives const ones. A folder's
  // names are loaded as a whole before its first element, so moving entries away does not disturb
  // the names still waiting.
  for (Element element : *this) {
    if (Result<void> moved = element.moveInto(destination); !moved) return moved;
  }
  return {};
}

template <typename Element>
Result<void> FileSystemSequence<Element>::removeAll() const {
  for (const Element& element : *this) {
    if (Result<void> removed = element.remove(); !removed) return removed;
  }
  return {};
}

template <typename Element>
std::string FileSystemSequence<Element>::description() const {
  std::string text;
  for (const Element& element : *this) {
    if (!text.empty()) text += '\n';
    text += element.description();
  }
  return text;
}

template class FileSystemIterator<File>;
template class FileSystemIterator<Folder>;
template class FileSystemSequence<File>;
template class FileSystemSequence<Folder>;

}  // namespace qv
