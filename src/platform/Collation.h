// Collation: locale-aware ordering of texts, for sorting lines and names.
//
// The default compares like a dictionary of the locale: letters first by base letter, then accents,
// then case. The options drop the accent and case levels or compare runs of digits by numeric value
// ("item 9" before "item 10"). `locale` is an ICU identifier; empty means the root order, which suits
// most languages. Texts with lone surrogates compare without fault.
//
// Opening a collation loads the locale's rules (tens of microseconds); open one per sort and reuse it.
// `compare` is thread-safe on one const Collation. Copies are independent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/String.h"

struct UCollator;

namespace qv::platform {

struct CollationOptions {
  bool caseInsensitive = false;
  bool numeric = false;
  bool diacriticInsensitive = false;
  std::string locale = {};  // empty: the root order
};

class Collation {
 public:
  // An unknown locale falls back to the root order (ICU's fallback); never fails.
  explicit Collation(const CollationOptions& options = {});
  Collation(const Collation& other);
  Collation& operator=(const Collation& other);
  Collation(Collation&&) noexcept = default;
  Collation& operator=(Collation&&) noexcept = default;
  ~Collation();

  // Negative when a sorts before b, 0 when they are equal under the options, positive otherwise.
  int compare(StringView a, StringView b) const;
  // Bytes whose plain order (std::string's <) is this collation's order of the texts: for sorting
  // many texts, make each key once and compare the keys. A key is a few bytes per character.
  std::string sortKey(StringView text) const;
  // The first bytes of a key of `text` (at most `size`, fewer when the key is shorter) written to
  // `bytes`; answers how many. These keys order texts as compare does, a prefix that is smaller
  // meaning a text that sorts before, but they may differ from sortKey's: compare them only with
  // each other. Cost: the characters needed for `size` bytes, not the whole text.
  size_t sortKeyPrefix(StringView text, uint8_t* bytes, size_t size) const;

 private:
  struct Closer {
    void operator()(UCollator* collator) const;
  };
  std::unique_ptr<UCollator, Closer> collator_;
};

}  // namespace qv::platform
