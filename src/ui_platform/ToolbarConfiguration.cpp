/*
 * Keeps toolbar layouts in the preferences and tells listeners when they change. One object per
 * identifier is created on demand and lives in a process-wide map. The layout itself is not
 * cached: reads go to the preferences, and changes write there before emitting the signal.
 */
#include "ui_platform/ToolbarConfiguration.h"

#include <map>
#include <memory>

#include "helpers/QVPreferences.h"
#include "ui_platform/QtString.h"

namespace qv::ui {

ToolbarConfiguration& ToolbarConfiguration::shared(const QString& identifier, const QStringList& defaultItems) {
  static std::map<QString, std::unique_ptr<ToolbarConfiguration>> configurations;
  // Looking up a new identifier inserts an empty slot, which the next line fills. Slots are not
  // removed, so the returned reference stays valid while the map lives.
  std::unique_ptr<ToolbarConfiguration>& slot = configurations[identifier];
  if (!slot) slot = std::make_unique<ToolbarConfiguration>(identifier, defaultItems);
  return *slot;
}

ToolbarConfiguration::ToolbarConfiguration(QString identifier, QStringList defaultItems)
    : identifier_(std::move(identifier)), defaultItems_(std::move(defaultItems)) {}

// The key the Develop menu's toolbar reset removes.
QString ToolbarConfiguration::key() const { return QStringLiteral("NSToolbar Configuration ") + identifier_; }

QStringList ToolbarConfiguration::items() const {
  const std::optional<std::vector<String>> stored = QVPreferences::stringArrayForKey(fromQString(key()));
  // An empty stored list is still a layout and is returned as such; just a missing result falls
  // back to the default.
  if (!stored) return defaultItems_;
  QStringList items;
  for (const String& item : *stored) items << toQString(item);
  return items;
}

void ToolbarConfiguration::setItems(const QStringList& items) {
  Value::Array stored;
  for (const QString& item : items) stored.emplace_back(fromQString(item));
  QVPreferences::setObject(Value(std::move(stored)), fromQString(key()));
  // Emitted after storing, so that a listener that calls items() reads the new layout.
  emit itemsChanged(items);
}

void ToolbarConfiguration::resetToDefault() {
  QVPreferences::removeObjectForKey(fromQString(key()));
  emit itemsChanged(defaultItems_);
}

}  // namespace qv::ui
