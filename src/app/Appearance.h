// The application-wide appearance and the two value conversions the preference panes bind by name.
#pragma once

#include <QColor>
#include <QStringList>

#include "platform/Value.h"

namespace qv {
class QVClient;
}

namespace qv::app {

// Applies "AppAppearance" to the whole application: 2 dark, 1 light (both on the Fusion style with
// a palette of that kind), any other value the platform's own style and palette as they were before
// the first call. Qt 6.4 has no colour-scheme switch, so "follow the system" is the platform palette.
// REQUIRES: a QApplication exists; main thread.
void applyAppAppearance();

// The display name of every row of the library's token list, in order; rows that name no cleaner
// (labels, spacers) come back unchanged.
QStringList cleanerListNames(const QVClient& client);

// A colour text (the read forms of kq_deviceColorFromString) as a colour; black when the value is
// no string.
QColor colorFromRgbValue(const Value& value);
// The "RGB:%.1f %.1f %.1f" text of a valid colour; "" for an invalid one.
QString rgbStringFromColor(const QColor& color);

}  // namespace qv::app
