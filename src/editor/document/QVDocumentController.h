// QVDocumentController opens and creates the application's text documents: it adds the encoding and
// ignore-rich-text choices to the open dialog, remembers them per chosen file for the reading, and
// decides the type of new documents.
//
// What callers may rely on:
//  - A file chosen in the open dialog is read with the choices made there, also when it is opened
//    again later while the application runs; any other file with the "FileOpenEncoding" and
//    "FileIgnoreRichText" preferences. HTML is always opened as its source text.
//  - New documents are RTF when "AppNewDocTextFormatType" is 1, plain text otherwise, unless
//    `openUntitledDocumentOfType` names the type for that one document.
//  - The dialogs are reached through OpenPanel, so tests answer them; the application's panel is a
//    non-native QFileDialog with the accessory below its file list.
//
// Main thread only.
#pragma once

#include <QFileDialog>
#include <QObject>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "editor/document/OpenSaveAccessoryOwner.h"
#include "editor/document/QVTextEditDocument.h"

namespace qv::editor {

// The open dialog as the controller drives it.
class OpenPanel {
 public:
  using Completion = std::function<void(bool confirmed, const std::vector<std::filesystem::path>& files)>;
  virtual ~OpenPanel() = default;
  // Shows `accessory` (owned by the panel from then on) below the file list.
  virtual void setAccessoryView(QWidget* accessory) = 0;
  // Runs the panel and calls `done` once, when the user confirms or cancels.
  virtual void run(Completion done) = 0;
};

// Puts `accessory` (owned by `dialog` from then on) below the file list of a non-native dialog.
void addFileDialogAccessory(QFileDialog& dialog, QWidget* accessory);

// The application's open dialog: a non-native QFileDialog (the native ones take no accessory).
class FileDialogOpenPanel : public OpenPanel {
 public:
  explicit FileDialogOpenPanel(QWidget* parent = nullptr);
  void setAccessoryView(QWidget* accessory) override;
  void run(Completion done) override;
  QFileDialog& dialog() { return dialog_; }

 private:
  QFileDialog dialog_;
};

struct OpenSettings {
  uint32_t encoding = platform::TextEncodings::NoEncoding;
  bool ignoreHTML = false;
  bool ignoreRichText = false;
  friend bool operator==(const OpenSettings&, const OpenSettings&) = default;
};

class QVDocumentController : public QObject {
  Q_OBJECT

 public:
  explicit QVDocumentController(QObject* parent = nullptr);

  // Runs the open dialog with the accessory; on confirmation remembers the choices for each chosen
  // file. `done` gets the dialog's answer and files either way.
  void beginOpenPanel(OpenPanel& panel, OpenPanel::Completion done);
  const std::map<std::filesystem::path, OpenSettings>& customOpenSettings() const { return customOpenSettings_; }

  uint32_t lastSelectedEncodingForURL(const std::filesystem::path& file) const;
  bool lastSelectedIgnoreHTMLForURL(const std::filesystem::path& file) const { return true; }
  bool lastSelectedIgnoreRichForURL(const std::filesystem::path& file) const;

  // Reads `file` into a new document with the remembered choices. When plain text does not read in
  // the chosen encoding, the error says how to open it ("Automatic", or the encoding the bytes look
  // like, in the open dialog's encoding menu), and the next open dialog starts on that encoding.
  Result<std::unique_ptr<QVTextEditDocument>> openDocument(const std::filesystem::path& file);
  std::unique_ptr<QVTextEditDocument> openUntitledDocument() const;
  // kq_openUntitledDocumentOfType: a new document of `type`, whatever the preference.
  std::unique_ptr<QVTextEditDocument> openUntitledDocumentOfType(StringView type);

  String defaultType() const;
  const std::optional<String>& overrideTypeName() const { return overrideTypeName_; }
  void setOverrideTypeName(std::optional<String> type) { overrideTypeName_ = std::move(type); }

  // The accessory of the open and save dialogs (encodingAccessory:includeDefaultEntry:...).
  static std::unique_ptr<OpenSaveAccessoryOwner> encodingAccessory(uint32_t encoding, bool includeDefaultEntry);
  // The save dialog's accessory for a plain document (prepareSavePanel): the document's encoding for
  // saving chosen, encodings that cannot hold the text disabled, the ".txt" check box from
  // "FileAddExtensionToNewPlainTextFiles". The pop-up's choice becomes the encoding for saving.
  static std::unique_ptr<OpenSaveAccessoryOwner> saveAccessory(TextEditDocument& document);

 private:
  Error explainedReadError(const std::filesystem::path& file, uint32_t encoding, Error error);

  std::map<std::filesystem::path, OpenSettings> customOpenSettings_;
  std::optional<uint32_t> suggestedOpenEncoding_;  // for the next open dialog, after a failed read
  std::optional<String> overrideTypeName_;
};

}  // namespace qv::editor
