// DocumentSavePanel is the save dialog of a text document: a non-native QFileDialog (the native
// ones take no accessory) that asks where to save and in which form.
//  - A plain document gets the save accessory below the file list: the encoding for saving (the
//    document's, encodings that cannot hold the text disabled) and the ".txt" check box. With the
//    box on, the dialog offers plain text files and adds ".txt" to a name without an extension;
//    with it off, every file is shown and the name is kept as typed.
//  - A rich document chooses among the types it can be written in, one filter each; the chosen
//    filter's extension is added to a name without one (the document takes the type of the
//    extension when it is saved).
//
// Main thread only. The document must outlive the panel.
#pragma once

#include <QFileDialog>
#include <QPointer>
#include <filesystem>
#include <functional>
#include <optional>

namespace qv::editor {

class OpenSaveAccessoryOwner;
class QVTextEditDocument;

class DocumentSavePanel {
 public:
  DocumentSavePanel(QVTextEditDocument& document, const QString& suggestedName, QWidget* parent = nullptr);
  ~DocumentSavePanel();
  DocumentSavePanel(const DocumentSavePanel&) = delete;
  DocumentSavePanel& operator=(const DocumentSavePanel&) = delete;

  // Shows a panel for `document` as a sheet of `window` and returns at once; `chosen` gets the file,
  // or none when the user cancels. The panel goes when it is answered, or unanswered with `window`.
  using Chosen = std::function<void(std::optional<std::filesystem::path>)>;
  static void open(QVTextEditDocument& document, const QString& suggestedName, QWidget* window, Chosen chosen);

  // The file the dialog was accepted with; none when it was cancelled.
  std::optional<std::filesystem::path> chosenFile() const;

  QFileDialog& dialog() { return *dialog_; }
  // The plain document's accessory; nullptr for a rich document.
  OpenSaveAccessoryOwner* accessory() const { return accessory_; }

 private:
  void appendPlainTextExtension(bool on);
  void offerWritableTypes(const QVTextEditDocument& document);

  // Owned here, but a child of its window, which may take it first.
  QPointer<QFileDialog> dialog_;
  OpenSaveAccessoryOwner* accessory_ = nullptr;
};

}  // namespace qv::editor
