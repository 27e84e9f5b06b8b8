/*
 * Passes keyed reads and writes on to the connected atom and tells observers and the delegate
 * about the writes. Each method locks the weak reference for itself, which keeps the atom alive
 * until that access is done.
 */
#include "engine/QVXParameterProxy.h"

#include <algorithm>

#include "platform/AttributedString.h"
#include "platform/PropertyList.h"

namespace qv {

size_t QVXParameterProxy::addObserver(Observer observer) {
  // Numbers come from a counter and are not reused after a removal, so an old number cannot remove
  // a newer observer.
  observers_.emplace_back(nextObserver_, std::move(observer));
  return nextObserver_++;
}

void QVXParameterProxy::removeObserver(size_t observer) {
  std::erase_if(observers_, [&](const auto& entry) { return entry.first == observer; });
}

void QVXParameterProxy::notify(StringView key, Change change) const {
  // An observer must not add or remove observers during its call, since that would change the
  // vector being walked.
  for (const auto& [id, observer] : observers_) observer(key, change);
}

std::optional<Value> QVXParameterProxy::valueForKey(StringView key) const {
  const auto atom = connectedAtom();
  const Value* value = atom ? atom->paramValueForKey(key) : nullptr;
  return value ? std::optional<Value>(*value) : std::nullopt;
}

void QVXParameterProxy::setValue(std::optional<Value> value, StringView key) {
  if (!value || value->isNone()) {
    setNilValueForKey(key);
    return;
  }
  const auto atom = connectedAtom();
  // Checked before the first notice, so observers never get a willChange without its didChange.
  if (!atom) return;
  notify(key, Change::willChange);
  atom->setParamValue(std::move(value), key);
  notify(key, Change::didChange);
  if (delegate_) delegate_->parameterValueChanged(key);
}

void QVXParameterProxy::setValue(const AttributedString& value, StringView key) {
  // Wrapping the string in a Value selects the other overload, which stores and announces it.
  setValue(Value(value.string()), key);
}

void QVXParameterProxy::setNilValueForKey(StringView key) {
  notify(key, Change::willChange);
  if (const auto atom = connectedAtom()) atom->setParamValue(std::nullopt, key);
  notify(key, Change::didChange);
  if (delegate_) delegate_->parameterValueRemoved(key);
}

Value::Dictionary QVXParameterProxy::dictionary() const {
  const auto atom = connectedAtom();
  return atom ? atom->parameters() : Value::Dictionary{};
}

String QVXParameterProxy::descriptionString() const {
  const auto atom = connectedAtom();
  if (!atom) return {};
  return u"Parameters: " + fromUtf8(platform::writeXmlPropertyList(Value(atom->parameters())));
}

}  // namespace qv
