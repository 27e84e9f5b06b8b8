// QVXParameterProxy lets interface bindings read and write the parameters of one atom by key:
// every key asked of it is a parameter key of its connected atom (it has no keys of its own), and
// every write is announced to its observers (before and after) and then to its delegate.
//
// What callers may rely on:
//  - The atom is held weakly: once it is gone the proxy behaves as unconnected.
//  - Without an atom, reads give none, a write of a value changes nothing and tells nobody, and
//    a removal (`setNilValueForKey`) is still announced to observers and the delegate.
//  - An attributed-string value is stored as its plain string.
//  - Connecting an atom announces nothing.
//
// REQUIRES: the delegate and the observers outlive the proxy, or are removed first.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/QVActionAtom.h"
#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

class AttributedString;

class QVXParameterProxyDelegate {
 public:
  virtual ~QVXParameterProxyDelegate() = default;
  // Told after `key` was stored.
  virtual void parameterValueChanged(StringView key) = 0;
  // Told after `key` was removed.
  virtual void parameterValueRemoved(StringView key) = 0;
};

class QVXParameterProxy {
 public:
  enum class Change { willChange, didChange };
  using Observer = std::function<void(StringView key, Change change)>;

  std::shared_ptr<QVActionAtom> connectedAtom() const { return connectedAtom_.lock(); }
  void setConnectedAtom(const std::shared_ptr<QVActionAtom>& atom) { connectedAtom_ = atom; }
  QVXParameterProxyDelegate* delegate() const { return delegate_; }
  void setDelegate(QVXParameterProxyDelegate* delegate) { delegate_ = delegate; }
  // Observers are told in the order they were added; the answer removes the observer again.
  size_t addObserver(Observer observer);
  void removeObserver(size_t observer);

  // The connected atom's parameter `key`; none without an atom or such a parameter.
  std::optional<Value> valueForKey(StringView key) const;
  // Stores `value` under `key`; none is handed to setNilValueForKey.
  void setValue(std::optional<Value> value, StringView key);
  void setValue(const AttributedString& value, StringView key);
  // Removes `key` from the connected atom's parameters.
  void setNilValueForKey(StringView key);

  // A copy of the connected atom's parameters, empty without an atom.
  Value::Dictionary dictionary() const;
  // "Parameters: " and the parameters as a property list, or "" without an atom.
  String descriptionString() const;

 private:
  void notify(StringView key, Change change) const;

  std::weak_ptr<QVActionAtom> connectedAtom_;
  QVXParameterProxyDelegate* delegate_ = nullptr;
  std::vector<std::pair<size_t, Observer>> observers_;
  size_t nextObserver_ = 0;
};

}  // namespace qv
