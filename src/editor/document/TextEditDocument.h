// TextEditDocument is one text document of the application: its text, the file it came from, the
// type and encoding it is saved in, and the document-level settings the text formats store.
//
// What callers may rely on:
//  - `textStorage()` is the one QTextDocument of the document for its whole life; a window attaches
//    by showing it (QTextEdit::setDocument) and never replaces it. Its contents are replaced by a
//    read, a revert and the rich/plain toggle; the editor holds "\n" breaks only.
//  - Reading (`read`) decides between rich and plain as TextDocumentReader.h says, into a new text:
//    a failed read or revert leaves the text, the type and every setting as they were.
//  - Plain text is recorded as the type "public.text"; every other type is rich. A plain document
//    remembers the encoding and the line ending it was read with and writes them back; a save in
//    another encoding (`setEncodingForSaving`, the save panel's choice) then becomes its encoding.
//  - `save` writes all of the file or nothing, and before this process first writes over an existing
//    file it keeps a copy of it (DocumentVersions.h). The document's file and type follow a save or
//    save-as; a save-to leaves them.
//  - A read and a save remove the temporaries an earlier save killed mid-write left beside the
//    file (ours only, unchanged for ten minutes: FileIO.h's removeAbandonedTemporaries).
//  - Changes that can no longer be saved in the document's type or encoding are reported through
//    the alert presenter with the error of TextEditError.h and its options; declining takes the
//    change back. An untitled document whose type cannot hold its text becomes RTF (RTFD with
//    attachments) at the change.
//  - With an undo manager, typing is undone through it (it tracks the text storage), toggles and
//    property changes register their undo with it, named as the menus name them, and the document's
//    edited state is the manager's clean state. Replacing the whole text (a read, a revert, the
//    rich/plain toggle) is one step of its own and ends the text history before it.
//  - A document restored from a recovery record (`restoreAutosaved`) is edited until it is saved
//    or reverted, whatever its undo history says.
//
// Main thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTextDocument>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "editor/document/TextDocumentFormats.h"
#include "editor/document/TextDocumentReader.h"
#include "editor/document/TextDocumentTypes.h"
#include "editor/document/TextEditError.h"
#include "platform/Color.h"
#include "platform/DocumentAttributes.h"
#include "ui_platform/ActionRouter.h"
#include "ui_platform/AlertPresenter.h"
#include "ui_platform/UndoManager.h"

namespace qv::editor {

struct AutosaveRecord;

// The paper and margins a document prints with, in points.
struct PrintInfo {
  Size paperSize{612, 792};
  double leftMargin = 72;
  double rightMargin = 72;
  double topMargin = 72;
  double bottomMargin = 72;
  bool fitsWidth = false;
  bool centredHorizontally = true;
  bool centredVertically = true;
  friend bool operator==(const PrintInfo&, const PrintInfo&) = default;
};

class TextEditDocument : public QObject, public ui::ActionResponder {
  Q_OBJECT

 public:
  static constexpr uint32_t NoEncoding = platform::TextEncodings::NoEncoding;

  // A new, empty document of `fileType` (the document controller's default type).
  explicit TextEditDocument(const String& fileType, QObject* parent = nullptr);
  ~TextEditDocument() override;

  QTextDocument& textStorage();
  const QTextDocument& textStorage() const { return textStorage_; }

  // The collaborators; none is required. The window is the parent of the alerts.
  void setUndoManager(ui::UndoManager* undo);
  ui::UndoManager* undoManager() const { return undo_; }
  void setAlertPresenter(ui::AlertPresenter* presenter) { alerts_ = presenter; }
  void setWindow(QWidget* window) { window_ = window; }

  // --- The file
  const std::optional<std::filesystem::path>& fileURL() const { return fileURL_; }
  const String& fileType() const { return fileType_; }
  void setFileType(StringView type);
  bool isRichText() const { return isRichTextType(fileType_); }
  bool isDocumentEdited() const;

  // Reads `file` of `type` (readFromURL:ofType:encoding:ignoreRTF:ignoreHTML:); on success the
  // document is that file's.
  Result<void> read(const std::filesystem::path& file, StringView type, uint32_t encoding, bool ignoreRTF,
                    bool ignoreHTML);
  // Reads the file again with the choices of the first read; on failure keeps the current text.
  Result<void> revert();
  // Writes the document to `file` in `type`.
  Result<void> save(const std::filesystem::path& file, StringView type, SaveOperation operation);
  // Saves in place, when there is a file and unsaved changes.
  Result<void> autosave();
  // Takes the text and the state a recovery record kept: the document is then its original file's
  // (none for an untitled one), in the recorded type, encoding and line ending, and edited.
  void restoreAutosaved(const AutosaveRecord& record);

  // What the file would hold (fileWrapperOfType:), for `type`.
  Result<DocumentContents> contentsForSaving(StringView type) const;
  std::vector<String> writableTypesForSaveOperation(SaveOperation operation, bool ignoreTemporaryState = false) const;

  // --- Encodings
  uint32_t encoding() const { return encoding_; }
  void setEncoding(uint32_t encoding) { encoding_ = encoding; }
  uint32_t encodingForSaving() const { return encodingForSaving_; }
  void setEncodingForSaving(uint32_t encoding) { encodingForSaving_ = encoding; }
  // "FileSaveEncoding" when it is set, is neither UTF-8 nor UTF-16, and holds the whole text;
  // UTF-8 otherwise.
  uint32_t suggestedDocumentEncoding() const;
  // The save panel's first choice: the document's encoding when it holds the text, else the suggestion.
  uint32_t encodingForSavePanel() const;
  // Whether the encoding may be offered for this text in the save panel (always for UTF-8, UTF-16,
  // non-lossy ASCII and "Automatic").
  bool canOfferEncodingForSaving(uint32_t encoding) const;

  // --- Checks before a change (errors of TextEditError.h)
  std::optional<TextEditError> checkAutosavingSafety() const;
  std::optional<TextEditError> checkAutosavingSafetyAfterChange() const;
  std::optional<TextEditError> errorInTextEditDomainWithCode(int code) const;

  // --- Document settings
  bool isReadOnly() const { return readOnly_; }
  bool isConverted() const { return converted_; }
  bool isLossy() const { return lossy_; }
  bool isOpenedIgnoringRichText() const { return openedIgnoringRichText_; }
  double hyphenationFactor() const { return hyphenationFactor_; }
  double scaleFactor() const { return scaleFactor_; }
  void setScaleFactor(double factor) { scaleFactor_ = factor; }
  Size viewSize() const { return viewSize_; }
  void setViewSize(Size size) { viewSize_ = size; }
  const Color& backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(const Color& color) { backgroundColor_ = color; }
  const PrintInfo& printInfo() const { return printInfo_; }
  void setPrintInfo(const PrintInfo& info) { printInfo_ = info; }
  Size paperSize() const { return printInfo_.paperSize; }
  void setPaperSize(Size size);

  void toggleReadOnly();
  void toggleHyphenation();

  // The document properties "company", "author", "keywords" (comma-separated here), "copyright",
  // "title", "subject" and "comment"; their defaults are the user defaults of the same keys.
  static const std::vector<String>& knownDocumentProperties();
  String valueForDocumentProperty(StringView key) const;
  void setValueForDocumentProperty(StringView key, const String& value);
  bool hasDocumentProperties() const;
  void clearDocumentProperties();
  void setDocumentPropertiesToDefaults();

  // --- Rich and plain
  // The menu's Make Plain Text / Make Rich Text: warns first when the change loses information.
  void toggleRich();
  bool toggleRichWillLoseInformation() const;
  // The conversion itself, one undo step; `type` is the new type (nothing: plain from rich, RTF
  // from plain).
  virtual void toggleRichWithNewFileType(const std::optional<String>& type);
  // Replaces the whole text, as one undo step.
  void setTextStorage(const AttributedString& text);
  AttributedString attributedText() const;
  bool hasAttachments() const;

  // The default attributes of new text in the rich or plain state: the preferences' font and, for
  // rich text, 12 tab stops at half an inch (one centimetre with "AppleMeasurementUnits"
  // "Centimeters"); for plain text a tab interval of "TextEditorTabWidth" spaces.
  static Attributes defaultTextAttributes(bool rich);

  // ActionResponder: "toggleReadOnly", "toggleHyphenation", "toggleRich".
  bool validateCommand(const QString& command, State& state) override;
  void performCommand(const QString& command) override;

 signals:
  // The text views must switch between rich and plain editing.
  void richTextStateChanged(bool rich);
  // The user chose to duplicate the document instead of changing it (the controller makes the copy).
  void duplicateRequested();
  // The user agreed to save in another encoding: the save panel should run.
  void savePanelRequested();
  void errorPresented(const QString& description);
  // The text is now what the document's file holds: after a read, a revert or a save in place.
  void fileInSync();

 protected:
  // The line ending of plain text, kept by the editor document.
  virtual void setPlainTextLineEnding(platform::LineEnding) {}
  virtual platform::LineEnding plainTextLineEnding() const { return platform::LineEnding::LF; }

 private:
  Result<void> read(const ReadRequest& request, const std::filesystem::path& file);
  void setContents(const AttributedString& text, bool rich);
  void takeAttributes(const DocumentAttributes& attributes);
  DocumentAttributes attributesForSaving() const;
  void textDidChange(int position, int removed, int added);
  void presentChangeError(const TextEditError& error);
  void recover(const TextEditError& error, int option);
  void convertTextForRichTextState(bool rich, bool removeAttachments);
  // Replaces the text as one undo step that restores the text and the state it was shown in.
  void replaceContents(const AttributedString& text, bool rich);
  void changeHyphenationFactor(double factor);
  void presentError(const QString& description, const QString& details);
  void registerUndo(std::function<void()> action, const String& name);
  void markSaved();

  QTextDocument textStorage_;
  QPointer<ui::UndoManager> undo_;
  ui::AlertPresenter* alerts_ = nullptr;
  QPointer<QWidget> window_;

  std::optional<std::filesystem::path> fileURL_;
  String fileType_;
  String fileTypeToSet_;
  ReadRequest readRequest_;  // the first read's choices, for a revert

  std::map<String, String, std::less<>> properties_;
  uint32_t encoding_ = NoEncoding;
  uint32_t encodingForSaving_ = NoEncoding;
  SaveOperation currentSaveOperation_ = SaveOperation::Save;
  bool readOnly_ = false;
  bool converted_ = false;
  bool openedIgnoringRichText_ = false;
  bool lossy_ = false;
  double hyphenationFactor_ = 0;
  double scaleFactor_ = 1;
  Size viewSize_;
  Color backgroundColor_ = Color::white();
  PrintInfo printInfo_;
  bool contentsRich_ = false;  // the state the text was last set in
  bool replacingContents_ = false;
  bool changePending_ = false;
  bool restoredUnsaved_ = false;  // restored from a recovery record and not saved since
};

}  // namespace qv::editor
