// The two routines every toolbar of the application builds its items with.
//
// `toolbarImage` finds a symbol's image: the desktop theme's icon for the symbol (a small table maps
// the symbol names onto freedesktop icon names), else the bundled image of that name, else the
// bundled "question". `makeToolbarItem` makes the item as a QWidgetAction showing `view`, named by
// its identifier (objectName), so a toolbar's items can be found and told apart by identifier.
//
// REQUIRES: a QApplication. Main thread only.
#pragma once

#include <QIcon>
#include <QString>
#include <QWidgetAction>

namespace qv::ui {

QIcon toolbarImage(const QString& symbolName);

// The item takes ownership of `view`. `parent` owns the item.
QWidgetAction* makeToolbarItem(const QString& identifier, const QString& label, const QString& toolTip, QWidget* view,
                               QObject* parent);

}  // namespace qv::ui
