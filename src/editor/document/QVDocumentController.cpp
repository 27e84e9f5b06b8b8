/*
 * Opens text documents with the encoding and the ignore choices made for each file in the open
 * dialog, and builds the accessories for the open and save dialogs. beginOpenPanel stores the
 * confirmed choices under the file's normalized path, and openDocument looks them up there,
 * falling back to the preferences. When the chosen encoding cannot decode a file, the error names
 * a better choice and the next open dialog starts with it selected. New documents take their type
 * from the preferences unless an override is set for the call.
 */
#include "editor/document/QVDocumentController.h"

#include <QGridLayout>
#include <QStandardItemModel>

#include "helpers/QVPreferences.h"
#include "platform/EncodingDetector.h"
#include "platform/FileIO.h"
#include "platform/TextConverter.h"
#include "platform/StringTable.h"
#include "platform/TypeRegistry.h"
#include "ui_platform/QtString.h"

namespace qv::editor {

namespace fs = std::filesystem;
using platform::TextEncodings;

namespace {

QString localized(StringView key) { return ui::toQString(platform::localizedString(String(key))); }

// Choices are stored and looked up under the same spelling: in "/home/u", both "a.txt" and
// "docs/../a.txt" become "/home/u/a.txt". Links are not resolved.
fs::path key(const fs::path& file) {
  std::error_code ignored;
  return fs::absolute(file, ignored).lexically_normal();
}

uint32_t preferredOpenEncoding() {
  const uint64_t number = QVPreferences::objectForKey(u"FileOpenEncoding").unsignedOr(TextEncodings::UTF8);
  // The stored number has 64 bits, so it is checked against the largest accepted value before
  // narrowing; a larger one falls back to UTF-8.
  return number <= TextEncodings::NoEncoding ? static_cast<uint32_t>(number) : TextEncodings::UTF8;
}

// Encodings are checked against the text only while that stays cheap.
constexpr int64_t kMaxEncodingChecks = 5'000'000;

}  // namespace

FileDialogOpenPanel::FileDialogOpenPanel(QWidget* parent) : dialog_(parent) {
  // The accessory is placed in the dialog's own layout, which a native dialog does not offer.
  dialog_.setOption(QFileDialog::DontUseNativeDialog);
  dialog_.setFileMode(QFileDialog::ExistingFiles);
  dialog_.setAcceptMode(QFileDialog::AcceptOpen);
  dialog_.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
}

void addFileDialogAccessory(QFileDialog& dialog, QWidget* accessory) {
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  accessory->setParent(&dialog);
  if (grid) {
    // A new row below the existing ones, across all columns, puts the accessory under the file
    // list.
    grid->addWidget(accessory, grid->rowCount(), 0, 1, grid->columnCount());
  } else {
    dialog.layout()->addWidget(accessory);
  }
}

void FileDialogOpenPanel::setAccessoryView(QWidget* accessory) { addFileDialogAccessory(dialog_, accessory); }

void FileDialogOpenPanel::run(Completion done) {
  // The connection serves one run only, so running the panel again does not call an earlier
  // `done`. open() returns at once and the result arrives here later.
  QObject::connect(&dialog_, &QDialog::finished, &dialog_, [this, done](int result) {
    std::vector<fs::path> files;
    for (const QString& file : dialog_.selectedFiles()) files.emplace_back(file.toStdString());
    done(result == QDialog::Accepted, files);
  }, Qt::SingleShotConnection);
  dialog_.open();
}

QVDocumentController::QVDocumentController(QObject* parent) : QObject(parent) {}

void QVDocumentController::beginOpenPanel(OpenPanel& panel, OpenPanel::Completion done) {
  const bool ignoreHTML = QVPreferences::boolForKey(u"FileIgnoreHTML");
  const bool ignoreRich = QVPreferences::boolForKey(u"FileIgnoreRichText");
  const uint32_t encoding = suggestedOpenEncoding_.value_or(preferredOpenEncoding());
  std::unique_ptr<OpenSaveAccessoryOwner> accessory = encodingAccessory(encoding, true);
  QCheckBox* checkBox = &accessory->checkBox();
  EncodingPopUpButtonCell* popUp = &accessory->encodingPopUp();
  if (suggestedOpenEncoding_) popUp->offerEncoding(*suggestedOpenEncoding_);
  checkBox->setText(localized(u"Ignore rich text commands"));
  checkBox->setToolTip(localized(
      u"If selected, HTML and RTF files will be loaded as plain text, allowing you to see and edit the HTML or RTF "
      u"directives."));
  // One check box stands for two preferences. When they differ it starts partially checked, and
  // leaving it so keeps each as it was: HTML ignored and rich text not stays exactly that, while
  // checking the box ignores both and clearing it ignores neither.
  if (ignoreHTML == ignoreRich) {
    checkBox->setTristate(false);
    checkBox->setChecked(ignoreRich);
  } else {
    checkBox->setTristate(true);
    checkBox->setCheckState(Qt::PartiallyChecked);
  }
  // The panel takes the accessory over here. The two pointers taken earlier are read when the
  // panel finishes, so the accessory has to live until then.
  panel.setAccessoryView(accessory.release());
  panel.run([this, checkBox, popUp, ignoreHTML, ignoreRich, done](bool confirmed, const std::vector<fs::path>& files) {
    if (confirmed) {
      // The suggestion is used up only by a confirmed dialog; after a cancel the next one offers
      // it again.
      suggestedOpenEncoding_.reset();
      const Qt::CheckState state = checkBox->checkState();
      OpenSettings settings;
      settings.encoding = popUp->selectedEncoding();
      settings.ignoreHTML = state == Qt::Checked || (state == Qt::PartiallyChecked && ignoreHTML);
      settings.ignoreRichText = state == Qt::Checked || (state == Qt::PartiallyChecked && ignoreRich);
      for (const fs::path& file : files) customOpenSettings_[key(file)] = settings;
    }
    done(confirmed, files);
  });
}

uint32_t QVDocumentController::lastSelectedEncodingForURL(const fs::path& file) const {
  const auto found = customOpenSettings_.find(key(file));
  return found != customOpenSettings_.end() ? found->second.encoding : preferredOpenEncoding();
}

bool QVDocumentController::lastSelectedIgnoreRichForURL(const fs::path& file) const {
  const auto found = customOpenSettings_.find(key(file));
  return found != customOpenSettings_.end() ? found->second.ignoreRichText
                                            : QVPreferences::boolForKey(u"FileIgnoreRichText");
}

Result<std::unique_ptr<QVTextEditDocument>> QVDocumentController::openDocument(const fs::path& file) {
  auto type = platform::TypeRegistry::typeOfFile(file);
  if (!type) return type.error();
  auto document = std::make_unique<QVTextEditDocument>(defaultType());
  const uint32_t encoding = lastSelectedEncodingForURL(file);
  // The encoding and ignore choices are those last confirmed for this path, so a file that did not
  // come through the dialog is read by the preferences.
  auto read = document->read(file, type.value(), encoding, lastSelectedIgnoreRichForURL(file),
                             lastSelectedIgnoreHTMLForURL(file));
  if (!read) return explainedReadError(file, encoding, read.error());
  return document;
}

Error QVDocumentController::explainedReadError(const fs::path& file, uint32_t encoding, Error error) {
  const platform::TextEncoding* chosen = TextEncodings::withNumber(encoding);
  if (chosen == nullptr) return error;  // "Automatic" read what it found
  const std::optional<std::string> bytes = platform::readFile(file);
  // The bytes are decoded again to find the cause: if that works, the failure lay elsewhere and
  // the error stays as it is. A lone byte 0xE9 read as UTF-8, for example, fails here and goes on
  // to detection.
  if (!bytes || platform::TextConverter::decode(*bytes, *chosen)) return error;  // not a fault of the encoding
  const platform::TextEncoding& likely = platform::EncodingDetector::detect(*bytes);
  std::string how = " To open it, choose File > Open\u2026 and pick \"Automatic\"";
  // The detected encoding is named only if it differs from the one that failed and really decodes
  // the bytes.
  if (likely.number != encoding && platform::TextConverter::decode(*bytes, likely)) {
    how += " or \"" + std::string(likely.name) + "\"";
    suggestedOpenEncoding_ = likely.number;
  } else {
    // This still counts as a suggestion, so the next dialog uses it in place of the preferred
    // encoding.
    suggestedOpenEncoding_ = TextEncodings::NoEncoding;
  }
  error.message += how + " in the \"Text encoding\" menu below the file list.";
  return error;
}

std::unique_ptr<QVTextEditDocument> QVDocumentController::openUntitledDocument() const {
  return std::make_unique<QVTextEditDocument>(defaultType());
}

std::unique_ptr<QVTextEditDocument> QVDocumentController::openUntitledDocumentOfType(StringView type) {
  // The override lasts for one call: defaultType reads it while the document is made, and leaving
  // it set would give later untitled documents this type as well.
  setOverrideTypeName(String(type));
  auto document = openUntitledDocument();
  setOverrideTypeName(std::nullopt);
  return document;
}

String QVDocumentController::defaultType() const {
  if (overrideTypeName_) return *overrideTypeName_;
  // Only the value 1 asks for rich text; any other number gives plain text.
  return String(QVPreferences::integerForKey(u"AppNewDocTextFormatType") == 1 ? platform::kUTTypeRTF
                                                                                : platform::kUTTypePlainText);
}

std::unique_ptr<OpenSaveAccessoryOwner> QVDocumentController::encodingAccessory(uint32_t encoding,
                                                                                bool includeDefaultEntry) {
  return std::make_unique<OpenSaveAccessoryOwner>(encoding, includeDefaultEntry);
}

std::unique_ptr<OpenSaveAccessoryOwner> QVDocumentController::saveAccessory(TextEditDocument& document) {
  // The document's encoding is settled before the pop-up is built from it, so a user who never
  // touches the pop-up saves in the encoding it shows.
  document.setEncodingForSaving(document.encodingForSavePanel());
  auto accessory = encodingAccessory(document.encodingForSaving(), false);
  QCheckBox& checkBox = accessory->checkBox();
  checkBox.setText(localized(u"If no extension is provided, use \u201c.txt\u201d."));
  checkBox.setToolTip(
      localized(u"Automatically append \u201c.txt\u201d to the file name if no known file name extension is provided."));
  checkBox.setChecked(QVPreferences::boolForKey(u"FileAddExtensionToNewPlainTextFiles"));

  EncodingPopUpButtonCell& popUp = accessory->encodingPopUp();
  // The cost is taken as characters times entries: 100,000 characters and 20 entries make
  // 2,000,000 and are checked, while 300,000 characters make 6,000,000 and leave every entry
  // enabled.
  const int64_t length = document.textStorage().characterCount();
  if (auto* model = qobject_cast<QStandardItemModel*>(popUp.model());
      model && popUp.count() > 0 && length * popUp.count() < kMaxEncodingChecks) {
    for (int row = popUp.count() - 1; row >= 0; --row) {
      const QVariant encoding = popUp.itemData(row);
      // Entries without encoding data are left alone; those the document cannot offer are greyed
      // out but stay in the list.
      if (encoding.isValid() && !document.canOfferEncodingForSaving(encoding.value<quint32>()))
        model->item(row)->setEnabled(false);
    }
  }
  // `activated` fires only when the user picks an entry, so filling the pop-up from code does not
  // change the document. The connection ends when either the pop-up or the document goes, which
  // keeps both captured references valid.
  QObject::connect(&popUp, qOverload<int>(&QComboBox::activated), &document,
                   [&document, &popUp] { document.setEncodingForSaving(popUp.selectedEncoding()); });
  return accessory;
}

}  // namespace qv::editor
