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
#include <filesystem>
#include <optional>

namespace qv::editor {

class OpenSaveAccessoryOwner;
class QVTextEditDocument;

class DocumentSavePanel {
 public:
  DocumentSavePanel(QVTextEditDocument& document, const QString& suggestedName, QWidget* parent = nullptr);

  // Runs the dialog modally; the chosen file, or none when the user cancels.
  std::optional<std::filesystem::path> run();

  QFileDialog& dialog() { return dialog_; }
  // The plain document's accessory; nullptr for a rich document.
  OpenSaveAccessoryOwner* accessory() const { return accessory_; }

 private:
  void appendPlainTextExtension(bool on);
  void offerWritableTypes(const QVTextEditDocument& document);

  QFileDialog dialog_;
  OpenSaveAccessoryOwner* accessory_ = nullptr;
};

}  // namespace qv::editor
