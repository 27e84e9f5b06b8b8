// ToolbarConfiguration is the layout of one customisable toolbar: the identifiers of its items in
// order, shared by every window that shows a toolbar with that identifier. The layout is kept in
// the user defaults under "NSToolbar Configuration <identifier>" (an array of strings), so it lasts
// across launches; every change is announced to every toolbar of the process through
// `itemsChanged`.
//
// What callers may rely on:
//  - `items()` is the stored layout, or the default layout while none is stored or the stored value
//    is not an array of strings.
//  - `setItems` stores and announces the layout even when it equals the default; `resetToDefault`
//    removes the stored layout and announces the default.
//
// Main thread only.
#pragma once

#include <QObject>
#include <QStringList>

namespace qv::ui {

class ToolbarConfiguration : public QObject {
  Q_OBJECT

 public:
  // The one configuration of `identifier` in this process; `defaultItems` counts on the first call
  // for an identifier only.
  static ToolbarConfiguration& shared(const QString& identifier, const QStringList& defaultItems);

  ToolbarConfiguration(QString identifier, QStringList defaultItems);

  const QString& identifier() const { return identifier_; }
  const QStringList& defaultItems() const { return defaultItems_; }
  QStringList items() const;
  void setItems(const QStringList& items);
  void resetToDefault();

 signals:
  void itemsChanged(const QStringList& items);

 private:
  QString key() const;

  QString identifier_;
  QStringList defaultItems_;
};

}  // namespace qv::ui
