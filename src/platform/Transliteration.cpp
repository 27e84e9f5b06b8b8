#include "platform/Transliteration.h"

#include <unicode/rep.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qv::platform {
namespace {

const icu::Transliterator* opened(StringView transform, bool reverse) {
  using Key = std::pair<String, bool>;
  thread_local std::map<Key, std::unique_ptr<icu::Transliterator>> kept;
  Key key{String(transform), reverse};
  auto found = kept.find(key);
  if (found == kept.end()) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString id(false, transform.data(), static_cast<int32_t>(transform.size()));
    std::unique_ptr<icu::Transliterator> made(
        icu::Transliterator::createInstance(id, reverse ? UTRANS_REVERSE : UTRANS_FORWARD, status));
    if (U_FAILURE(status)) made.reset();
    found = kept.emplace(std::move(key), std::move(made)).first;
  }
  return found->second.get();
}

// The transform for `text`, or nullptr when ICU does not know it or the text is too long for ICU.
const icu::Transliterator* openedFor(StringView text, StringView transform, bool reverse) {
  if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()) ||
      transform.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    return nullptr;
  }
  return opened(transform, reverse);
}

// ICU edits its buffer in place, which costs the length of the text for every change. Transform the
// text a line at a time instead (ICU's own incremental form is far slower for some transforms); a
// long line is cut after a blank, except when reading names back, whose "\N{...}" sequences hold
// blanks. Calls `fn(start, end)` for each piece until it answers false; answers whether all went.
template <typename Fn>
bool forEachPiece(StringView text, bool reverse, Fn fn) {
  constexpr size_t PieceLength = 4096;
  auto isBreak = [](char16_t unit) { return unit == u'\n' || unit == u'\r' || unit == 0x2028 || unit == 0x2029; };
  for (size_t start = 0; start < text.size();) {
    size_t end = start;
    while (end < text.size()) {
      const char16_t unit = text[end++];
      if (isBreak(unit)) break;
      if (!reverse && end - start >= PieceLength && (unit == u' ' || unit == u'\t')) break;
    }
    if (!fn(start, end)) return false;
    start = end;
  }
  return true;
}

// Units with a tag each, for ICU to edit in place. A replacement's units take the tag of the first
// unit they replace; an insertion's, that of the unit before it (at the start, the unit after it).
// A rule with context builds its output apart and then puts it in place in two steps: it copies the
// output in front of the stretch it replaces and deletes that stretch (removing its scratch copy
// further on in between). Copied units followed at once by such a deletion take the tag of the
// stretch they replace, as a plain replacement would.
class TaggedUnits : public icu::Replaceable {
 public:
  TaggedUnits(StringView units, std::vector<uint32_t> tags)
      : units_(units.data(), static_cast<int32_t>(units.size())),
        tags_(std::move(tags)),
        firstTag_(tags_.empty() ? 0 : tags_.front()) {}

  const icu::UnicodeString& units() const { return units_; }
  const std::vector<uint32_t>& tags() const { return tags_; }

  void extractBetween(int32_t start, int32_t limit, icu::UnicodeString& target) const override {
    units_.extractBetween(start, limit, target);
  }

  void handleReplaceBetween(int32_t start, int32_t limit, const icu::UnicodeString& text) override {
    if (copied_ && text.isEmpty() && start >= copied_->limit) {
      if (start > copied_->limit) {
        erase(start, limit);  // the scratch copy, beyond the units put in place
        return;
      }
      if (start < limit) std::fill(tags_.begin() + copied_->start, tags_.begin() + copied_->limit, tags_[start]);
    }
    copied_.reset();
    const uint32_t tag = tagAt(start, limit);
    erase(start, limit);
    units_.insert(start, text);
    tags_.insert(tags_.begin() + start, static_cast<size_t>(text.length()), tag);
  }

  void copy(int32_t start, int32_t limit, int32_t dest) override {
    const std::vector<uint32_t> copiedTags(tags_.begin() + start, tags_.begin() + limit);
    units_.copy(start, limit, dest);
    tags_.insert(tags_.begin() + dest, copiedTags.begin(), copiedTags.end());
    copied_ = Span{dest, dest + (limit - start)};
  }

  UBool hasMetaData() const override { return true; }

 protected:
  int32_t getLength() const override { return units_.length(); }
  char16_t getCharAt(int32_t offset) const override { return units_.charAt(offset); }
  UChar32 getChar32At(int32_t offset) const override { return units_.char32At(offset); }

 private:
  uint32_t tagAt(int32_t start, int32_t limit) const {
    if (start < limit) return tags_[static_cast<size_t>(start)];
    if (start > 0) return tags_[static_cast<size_t>(start) - 1];
    return tags_.empty() ? firstTag_ : tags_.front();
  }

  void erase(int32_t start, int32_t limit) {
    units_.remove(start, limit - start);
    tags_.erase(tags_.begin() + start, tags_.begin() + limit);
  }

  struct Span {
    int32_t start;
    int32_t limit;
  };

  icu::UnicodeString units_;
  std::vector<uint32_t> tags_;
  uint32_t firstTag_;  // for text written into a piece emptied before
  std::optional<Span> copied_;  // the units the last edit copied, while only deletions beyond them follow
};

}  // namespace

std::optional<String> transliterate(StringView text, StringView transform, bool reverse) {
  const icu::Transliterator* transliterator = openedFor(text, transform, reverse);
  if (transliterator == nullptr) return std::nullopt;
  String out;
  out.reserve(text.size());
  const bool whole = forEachPiece(text, reverse, [&](size_t start, size_t end) {
    icu::UnicodeString units(text.data() + start, static_cast<int32_t>(end - start));
    transliterator->transliterate(units);
    if (units.isBogus()) return false;
    out.append(reinterpret_cast<const char16_t*>(units.getBuffer()), static_cast<size_t>(units.length()));
    return true;
  });
  if (!whole) return std::nullopt;
  return out;
}

std::optional<TaggedText> transliterate(const TaggedText& text, StringView transform, bool reverse) {
  const icu::Transliterator* transliterator = openedFor(text.text, transform, reverse);
  if (transliterator == nullptr || text.tags.size() != text.text.size()) return std::nullopt;
  TaggedText out;
  out.text.reserve(text.text.size());
  out.tags.reserve(text.tags.size());
  const bool whole = forEachPiece(text.text, reverse, [&](size_t start, size_t end) {
    TaggedUnits units(StringView(text.text).substr(start, end - start),
                      {text.tags.begin() + static_cast<std::ptrdiff_t>(start),
                       text.tags.begin() + static_cast<std::ptrdiff_t>(end)});
    transliterator->transliterate(units);
    if (units.units().isBogus()) return false;
    out.text.append(reinterpret_cast<const char16_t*>(units.units().getBuffer()),
                    static_cast<size_t>(units.units().length()));
    out.tags.insert(out.tags.end(), units.tags().begin(), units.tags().end());
    return true;
  });
  if (!whole) return std::nullopt;
  return out;
}

}  // namespace qv::platform
