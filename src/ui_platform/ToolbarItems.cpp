/*
 * Finds toolbar images and wraps widgets as toolbar actions. An image comes from the desktop theme
 * when the symbol has a mapped name the theme knows, and otherwise from the bundled images.
 */
#include "ui_platform/ToolbarItems.h"

#include <QHash>
#include <QWidget>

#include "ui_platform/BundledImage.h"

namespace qv::ui {

namespace {

QString themeNameForSymbol(const QString& symbol) {
  static const QHash<QString, QString> names = {
      {QStringLiteral("plus"), QStringLiteral("list-add")},
      {QStringLiteral("star"), QStringLiteral("emblem-favorite")},
  };
  // An unlisted symbol gives an empty string, which sends toolbarImage straight to the bundled
  // image.
  return names.value(symbol);
}

}  // namespace

QIcon toolbarImage(const QString& symbolName) {
  const QString themeName = themeNameForSymbol(symbolName);
  if (!themeName.isEmpty() && QIcon::hasThemeIcon(themeName)) return QIcon::fromTheme(themeName);
  return bundledImage(symbolName);
}

QWidgetAction* makeToolbarItem(const QString& identifier, const QString& label, const QString& toolTip, QWidget* view,
                               QObject* parent) {
  auto* item = new QWidgetAction(parent);
  item->setObjectName(identifier);
  item->setText(label);
  item->setIconText(label);
  item->setToolTip(toolTip);
  // The toolbar shows the view in place of a plain button, so the view needs the tooltip and the
  // accessible name itself. It must not be null.
  view->setToolTip(toolTip);
  view->setAccessibleName(label);
  item->setDefaultWidget(view);
  return item;
}

}  // namespace qv::ui
