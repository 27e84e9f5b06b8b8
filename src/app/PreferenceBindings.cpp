/*
 * Makes check boxes and pop-ups that show a stored preference and write the user's changes back to
 * it. Each factory reads the store through the key, and its signal handler keeps a copy of that
 * key for writing. The text pop-up starts empty and has to be filled in a separate call, which may
 * be repeated when its list changes.
 */
#include "app/PreferenceBindings.h"

#include <QSignalBlocker>

#include "helpers/QVPreferences.h"
#include "ui_platform/QtString.h"

namespace qv::app {
namespace {

platform::UserDefaults& store() { return *QVPreferences::store(); }
String keyString(const QString& key) { return ui::fromQString(key); }

}  // namespace

QCheckBox* boolCheckBox(const QString& key, const QString& text, QWidget* parent) {
  auto* box = new QCheckBox(text, parent);
  // Set before the signal is connected, so showing the stored value does not write it back.
  box->setChecked(store().boolean(keyString(key)));
  QObject::connect(box, &QCheckBox::toggled, box, [key](bool on) { store().set(keyString(key), Value(on)); });
  return box;
}

QComboBox* integerChoice(const QString& key, const QStringList& items, QWidget* parent) {
  auto* choice = new QComboBox(parent);
  choice->addItems(items);
  // A stored value outside the list shows the nearest item: with three items, 7 selects index 2
  // and -1 selects index 0. The list must not be empty, since the upper bound would then be below
  // the lower one.
  choice->setCurrentIndex(static_cast<int>(std::clamp<int64_t>(store().integer(keyString(key)), 0, items.size() - 1)));
  // Qt emits activated for a choice by the user only, so selecting an item in code writes nothing.
  QObject::connect(choice, &QComboBox::activated, choice,
                   [key](int index) { store().set(keyString(key), Value(static_cast<int64_t>(index))); });
  return choice;
}

QComboBox* stringChoice(const QString& key, QWidget* parent) {
  auto* choice = new QComboBox(parent);
  QObject::connect(choice, &QComboBox::activated, choice,
                   [key, choice](int index) { store().set(keyString(key), Value(ui::fromQString(choice->itemText(index)))); });
  return choice;
}

void fillStringChoice(QComboBox& choice, const QString& key, const QStringList& items, const QString& shownOtherwise) {
  // Keeps clearing and refilling from sending index changes to listeners of the pop-up.
  const QSignalBlocker quiet(choice);
  choice.clear();
  choice.addItems(items);
  qsizetype index = items.indexOf(ui::toQString(store().string(keyString(key))));
  if (index < 0) index = items.indexOf(shownOtherwise);
  // Neither text being in the list gives -1, which becomes the first item; the stored text stays
  // as it was.
  choice.setCurrentIndex(static_cast<int>(std::max<qsizetype>(0, index)));
}

QComboBox* sizeChoice(const QString& key, const QList<double>& sizes, QWidget* parent) {
  auto* choice = new QComboBox(parent);
  const double stored = store().real(keyString(key));
  for (double size : sizes) {
    choice->addItem(QString::number(size), size);
    // The match is exact. When no size equals the stored one, the pop-up stays on its first item
    // and the store keeps its value until the user chooses.
    if (size == stored) choice->setCurrentIndex(choice->count() - 1);
  }
  QObject::connect(choice, &QComboBox::activated, choice,
                   [key, choice](int index) { store().set(keyString(key), Value(choice->itemData(index).toDouble())); });
  return choice;
}

}  // namespace qv::app
