// CRUDDelegate is the interface of a store that keeps values under text keys: it creates, reads,
// updates and deletes one entry at a time. Failures are values: an operation that cannot do what it
// is asked answers an Error whose message says why (no entry for the key, an entry that exists
// already, a key the store cannot hold, data that could not be written or read) and changes nothing.
#pragma once

#include "platform/Result.h"
#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

class CRUDDelegate {
 public:
  virtual ~CRUDDelegate() = default;

  // Stores `value` under `key`, which holds no entry yet.
  virtual Result<void> create(const String& key, const Value& value) = 0;
  virtual Result<Value> read(const String& key) const = 0;
  // Replaces the value of the entry under `key`, which exists.
  virtual Result<void> update(const String& key, const Value& value) = 0;
  // Deletes the entry under `key`, which exists ("delete" is taken by the language).
  virtual Result<void> remove(const String& key) = 0;
};

}  // namespace qv
