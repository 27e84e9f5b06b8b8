// Sheets: dialogs shown window-modal on the window they belong to, answered from the event loop
// instead of a nested one, so the rest of the application keeps running while they are up.
//
// Main thread only.
#pragma once

#include <QDialog>
#include <functional>

class QPrinter;

namespace qv::ui {

// Shows `dialog` as a sheet of its parent window (application-modal without one) and returns at
// once; `finished` gets the dialog's result, then the dialog is deleted.
void openSheet(QDialog* dialog, std::function<void(int result)> finished);

// Asks for the settings of `printer` in a print dialog sheet of `window`, and hands `answered`
// whether to print. REQUIRES: `printer` lives until `answered` runs.
using PrintSheet = std::function<void(QPrinter& printer, QWidget* window, std::function<void(bool)> answered)>;
void openPrintSheet(QPrinter& printer, QWidget* window, std::function<void(bool)> answered);

}  // namespace qv::ui
