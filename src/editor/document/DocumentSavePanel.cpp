/*
 * Sets up a QFileDialog in one of two shapes and turns its answer into a path. The constructor
 * either builds the filters from a rich document's writable types and stops, or attaches an
 * accessory whose check box drives the filters of a plain document. In both shapes the default
 * suffix follows the filter or the box, because Qt adds that suffix to a name typed without an
 * extension. A panel made by `open` lives exactly as long as its dialog, whose destruction deletes
 * it.
 */
#include "editor/document/DocumentSavePanel.h"

#include <QRegularExpression>

#include "editor/document/QVDocumentController.h"
#include "editor/document/QVTextEditDocument.h"
#include "platform/TypeRegistry.h"
#include "ui_platform/QtString.h"
#include "ui_platform/Sheet.h"

namespace qv::editor {

namespace {

// "RTF document (*.rtf)": the extensions of `type`, the preferred one first.
QString filterFor(StringView type) {
  // A type without a preferred extension gives an empty string, which `offerWritableTypes` skips.
  const std::optional<String> preferred = platform::TypeRegistry::preferredFilenameExtension(type);
  if (!preferred) return {};
  QStringList patterns{QStringLiteral("*.") + ui::toQString(*preferred)};
  for (const String& extension : platform::TypeRegistry::filenameExtensions(type)) {
    const QString pattern = QStringLiteral("*.") + ui::toQString(extension);
    if (!patterns.contains(pattern)) patterns.push_back(pattern);
  }
  return QObject::tr("%1 document (%2)").arg(ui::toQString(*preferred).toUpper(), patterns.join(u' '));
}

// The extension a filter adds: that of its first pattern.
QString suffixOf(const QString& filter) {
  // For "RTF document (*.rtf)" start is 13 and the closing bracket is at 19, so three characters
  // from 16 are taken: "rtf". "All files (*)" has no "(*." and gives an empty suffix.
  const qsizetype start = filter.indexOf(QStringLiteral("(*."));
  if (start < 0) return {};
  const qsizetype end = filter.indexOf(QRegularExpression(QStringLiteral("[ )]")), start + 3);
  return filter.mid(start + 3, end - start - 3);
}

}  // namespace

DocumentSavePanel::DocumentSavePanel(QVTextEditDocument& document, const QString& suggestedName, QWidget* parent)
    : dialog_(new QFileDialog(parent, QObject::tr("Save"))) {
  dialog_->setOption(QFileDialog::DontUseNativeDialog);
  dialog_->setAcceptMode(QFileDialog::AcceptSave);
  dialog_->setFileMode(QFileDialog::AnyFile);
  dialog_->selectFile(suggestedName);
  if (document.isRichText()) {
    offerWritableTypes(document);
    return;
  }
  std::unique_ptr<OpenSaveAccessoryOwner> accessory = QVDocumentController::saveAccessory(document);
  // Taken while the unique_ptr still holds the object; it is released below, and `accessory_`
  // never deletes it.
  accessory_ = accessory.get();
  QCheckBox& checkBox = accessory->checkBox();
  QObject::connect(&checkBox, &QCheckBox::toggled, dialog_, [this](bool on) { appendPlainTextExtension(on); });
  // `toggled` reports later changes only, so the box's initial state is applied by hand.
  appendPlainTextExtension(checkBox.isChecked());
  addFileDialogAccessory(*dialog_, accessory.release());
}

DocumentSavePanel::~DocumentSavePanel() { delete dialog_.data(); }

void DocumentSavePanel::open(QVTextEditDocument& document, const QString& suggestedName, QWidget* window, Chosen chosen) {
  auto* panel = new DocumentSavePanel(document, suggestedName, window);
  // The sheet deletes its dialog once answered, and a closing window deletes it unanswered.
  QObject::connect(panel->dialog_, &QObject::destroyed, [panel] {
    // Cleared first, so that the panel's destructor does not delete a dialog already being
    // destroyed.
    panel->dialog_ = nullptr;
    delete panel;
  });
  // The sheet's result code is ignored: `chosenFile` reads the dialog's own result, so a cancel
  // arrives as nullopt.
  ui::openSheet(panel->dialog_, [panel, chosen = std::move(chosen)](int) { chosen(panel->chosenFile()); });
}

std::optional<std::filesystem::path> DocumentSavePanel::chosenFile() const {
  if (dialog_ == nullptr || dialog_->result() != QDialog::Accepted || dialog_->selectedFiles().isEmpty()) return std::nullopt;
  return std::filesystem::path(dialog_->selectedFiles().front().toStdString());
}

void DocumentSavePanel::appendPlainTextExtension(bool on) {
  if (on) {
    dialog_->setNameFilters({filterFor(platform::kUTTypePlainText), QObject::tr("All files (*)")});
    dialog_->setDefaultSuffix(QStringLiteral("txt"));
  } else {
    dialog_->setNameFilters({QObject::tr("All files (*)")});
    dialog_->setDefaultSuffix(QString());
  }
}

void DocumentSavePanel::offerWritableTypes(const QVTextEditDocument& document) {
  QStringList filters;
  QString current;
  for (const String& type : document.writableTypesForSaveOperation(SaveOperation::SaveAs)) {
    const QString filter = filterFor(type);
    // Types that share one filter text get a single row.
    if (filter.isEmpty() || filters.contains(filter)) continue;
    filters.push_back(filter);
    if (type == document.fileType()) current = filter;
  }
  if (filters.isEmpty()) return;
  dialog_->setNameFilters(filters);
  if (!current.isEmpty()) dialog_->selectNameFilter(current);
  // `filterSelected` reports the user's choices, so the suffix of the filter selected at the start
  // is set here.
  dialog_->setDefaultSuffix(suffixOf(dialog_->selectedNameFilter()));
  QObject::connect(dialog_, &QFileDialog::filterSelected, dialog_,
                   [this](const QString& filter) { dialog_->setDefaultSuffix(suffixOf(filter)); });
}

}  // namespace qv::editor
