#include "app/QVPrefsViewController.h"

#include <QHash>

#include "helpers/QVPreferences.h"

namespace qv::app {
namespace {

// The desktop theme's names for the system symbols the panes ask for.
QString themeNameForSymbol(const QString& symbol) {
  static const QHash<QString, QString> names = {
      {QStringLiteral("gearshape"), QStringLiteral("preferences-system")},
      {QStringLiteral("gearshape.2"), QStringLiteral("preferences-other")},
      {QStringLiteral("textbox"), QStringLiteral("accessories-text-editor")},
  };
  return names.value(symbol);
}

}  // namespace

// One width for every pane, so that the toolbar does not jump when the panes change.
QVPrefsViewController::QVPrefsViewController(QWidget* parent) : QWidget(parent) { setMinimumWidth(500); }

QIcon QVPrefsViewController::itemImage() const {
  const std::optional<QString> symbol = imageName11();
  if (symbol && !QVPreferences::store()->boolean(u"DevelopDisableNonSystemPrefIcons", false)) {
    const QIcon icon = QIcon::fromTheme(themeNameForSymbol(*symbol));
    if (!icon.isNull()) return icon;
  }
  return QIcon::fromTheme(imageName(), style()->standardIcon(fallbackIcon()));
}

void QVPrefsViewController::ensureViewLoaded() {
  if (viewLoaded_) return;
  viewLoaded_ = true;
  viewDidLoad();
}

}  // namespace qv::app
