/*
 * Keeps a list of key and display-function pairs, and moves values both ways between controls and
 * the proxy. Each bind method connects the control's change signal to write() and registers a
 * function that shows a stored value; that function runs once at binding and again after the proxy
 * reports a change of the key. When the proxy announces a write, the observer thus refreshes the
 * other controls bound to the same key too. The showing_ flag breaks the loop, since setting a
 * control may emit the same signal as an edit.
 */
#include "cleaner_editor/ParameterBinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>
#include <limits>

#include "cleaner_editor/WrappingTextField.h"
#include "editor/findfield/QVTextField.h"
#include "helpers/QVHexColorTransformer.h"
#include "ui_platform/ColorConversion.h"
#include "ui_platform/QtString.h"
#include "ui_platform/SPColorWell.h"

namespace qv::cleaner_editor {
namespace {

QString textOf(const Value* value) {
  return value != nullptr && value->isString() ? ui::toQString(*value->string()) : QString();
}

// A missing value, or one that is neither a number nor a bool, gives 0, and an integer beyond
// int's range is clamped instead of wrapping: 5000000000 becomes 2147483647.
int numberOf(const Value* value) {
  if (value == nullptr || !(value->isNumber() || value->isBool())) return 0;
  const int64_t number = value->integerValue();
  return static_cast<int>(std::clamp<int64_t>(number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

Value valueOf(const QVariant& data) {
  if (data.typeId() == QMetaType::QString) return Value(ui::fromQString(data.toString()));
  return Value(data.toLongLong());
}

bool matches(const QVariant& data, const Value& value) {
  if (data.typeId() == QMetaType::QString) return value.isString() && ui::fromQString(data.toString()) == *value.string();
  return (value.isNumber() || value.isBool()) && value.integerValue() == data.toLongLong();
}

}  // namespace

ParameterBinder::ParameterBinder(QVXParameterProxy& proxy, QObject* parent) : QObject(parent), proxy_(proxy) {
  observer_ = proxy_.addObserver([this](StringView key, QVXParameterProxy::Change change) {
    if (change == QVXParameterProxy::Change::didChange) refresh(key);
  });
}

ParameterBinder::~ParameterBinder() { proxy_.removeObserver(observer_); }

void ParameterBinder::add(StringView key, std::function<void(const Value*)> show) {
  // The binding is stored before the refresh, because refresh() reaches controls only through this
  // list.
  bindings_.push_back({String(key), std::move(show)});
  refresh(key);
}

void ParameterBinder::write(StringView key, Value value) {
  // A control also reports what changes nothing (a field re-coloured as a pattern): storing that
  // would record an undo step, and one taken after an undo would drop the redo.
  if (showing_ || proxy_.valueForKey(key) == value) return;
  proxy_.setValue(std::move(value), key);
}

void ParameterBinder::refresh(StringView key) {
  const std::optional<Value> value = proxy_.valueForKey(key);
  // The former flag is restored rather than cleared, so a refresh nested inside a show function
  // does not reopen write() while the outer one is still setting controls.
  const bool wasShowing = showing_;
  showing_ = true;
  for (const Binding& binding : bindings_) {
    if (binding.key == key) binding.show(value ? &*value : nullptr);
  }
  showing_ = wasShowing;
}

void ParameterBinder::refreshAll() {
  for (const Binding& binding : bindings_) refresh(binding.key);
}

void ParameterBinder::bindText(QLineEdit* field, StringView key) {
  // The lambda outlives this call, so it holds its own copy of the key rather than the view.
  const String stored(key);
  connect(field, &QLineEdit::textEdited, this, [this, stored](const QString& text) { write(stored, Value(ui::fromQString(text))); });
  add(key, [field](const Value* value) {
    if (const QString text = textOf(value); field->text() != text) field->setText(text);
  });
}

void ParameterBinder::bindText(WrappingTextField* field, StringView key) {
  const String stored(key);
  // Unlike a line edit's textEdited, textChanged is also emitted by setPlainText, so showing_ must
  // be set while the field is filled.
  connect(field, &QTextEdit::textChanged, this, [this, field, stored] { write(stored, Value(ui::fromQString(field->toPlainText()))); });
  add(key, [field](const Value* value) {
    // Only a different text is set, so that typing keeps its cursor.
    if (const QString text = textOf(value); field->toPlainText() != text) field->setPlainText(text);
  });
}

void ParameterBinder::bindText(editor::QVTextField* field, StringView key) {
  const String stored(key);
  connect(field, &QTextEdit::textChanged, this, [this, field, stored] { write(stored, Value(field->patternString())); });
  add(key, [field](const Value* value) {
    if (const QString text = textOf(value); ui::toQString(field->patternString()) != text) field->setStringValue(text);
  });
}

void ParameterBinder::bindFlag(QCheckBox* box, StringView key) {
  const String stored(key);
  connect(box, &QCheckBox::toggled, this, [this, stored](bool on) { write(stored, Value(on)); });
  add(key, [box](const Value* value) { box->setChecked(value != nullptr && value->boolValue()); });
}

void ParameterBinder::bindNumber(QSpinBox* field, StringView key) {
  const String stored(key);
  connect(field, &QSpinBox::valueChanged, this, [this, stored](int number) { write(stored, Value(int64_t{number})); });
  // The spin box forces the number into its range: with a range of 1 to 999 a missing parameter
  // gives 0 and shows as 1, yet nothing is stored, because any valueChanged arrives while showing_
  // is set.
  add(key, [field](const Value* value) { field->setValue(numberOf(value)); });
}

void ParameterBinder::bindChoice(QComboBox* choice, StringView key) {
  const String stored(key);
  connect(choice, &QComboBox::activated, this, [this, choice, stored](int index) {
    const QVariant data = choice->itemData(index);
    write(stored, data.isValid() ? valueOf(data) : Value(int64_t{index}));
  });
  add(key, [choice](const Value* value) {
    // -1 leaves the choice with nothing selected, as for a missing value; otherwise the first
    // match wins. Among items without data, a stored integer 2 selects index 2, while the string
    // "2" matches none.
    int shown = -1;
    for (int index = 0; value != nullptr && index < choice->count() && shown < 0; ++index) {
      const QVariant data = choice->itemData(index);
      if (data.isValid() ? matches(data, *value) : (value->isNumber() && value->integerValue() == index)) shown = index;
    }
    choice->setCurrentIndex(shown);
  });
}

void ParameterBinder::bindColor(ui::SPColorWell* well, StringView key) {
  const String stored(key);
  connect(well, &ui::SPColorWell::colorChanged, this, [this, stored](ui::SPColorWell* changed) {
    write(stored, Value(QVHexColorTransformer().reverseTransformedValue(ui::fromQColor(changed->color()))));
  });
  add(key, [well](const Value* value) {
    well->setColor(ui::toQColor(QVHexColorTransformer().transformedValue(value != nullptr ? *value : Value())));
  });
}

}  // namespace qv::cleaner_editor
