// Controls bound to one user default of the standard store (QVPreferences::store()): each shows the
// value when made and writes every change by the user at once. The controls do not follow later
// changes made elsewhere. Main thread only.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QString>
#include <QStringList>

namespace qv::app {

// A check box for a boolean default.
QCheckBox* boolCheckBox(const QString& key, const QString& text, QWidget* parent);
// A pop-up whose item i stores the integer i.
QComboBox* integerChoice(const QString& key, const QStringList& items, QWidget* parent);
// A pop-up that stores the chosen item's text; fillStringChoice puts `items` in it, choosing the
// stored text, else `shownOtherwise`, else the first item, without writing.
QComboBox* stringChoice(const QString& key, QWidget* parent);
void fillStringChoice(QComboBox& choice, const QString& key, const QStringList& items,
                      const QString& shownOtherwise = {});
// A pop-up of point sizes that stores the chosen size as a real number.
QComboBox* sizeChoice(const QString& key, const QList<double>& sizes, QWidget* parent);

}  // namespace qv::app
