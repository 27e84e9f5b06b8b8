/*
 * Holds one open document: its text in a QTextDocument, its file and type, page settings,
 * properties and encoding. Reading fills the storage and then adopts what the file said, while
 * saving gathers the same state into a DocumentContents for the format's writer. User edits arrive
 * through `textDidChange`, which checks that the file could still hold the text and otherwise asks
 * the user, undoing the edit if declined. Replacing the whole text sets `replacingContents_` so
 * that it is not taken for an edit. Undo works by registering the inverse call before each change.
 */
#include "editor/document/TextEditDocument.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>
#include <chrono>

#include "editor/document/AutosaveRecords.h"
#include "editor/document/DocumentVersions.h"
#include "editor/document/EncodingManager.h"
#include "editor/document/TextDocumentReader.h"
#include "helpers/QVPreferences.h"
#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/StringTable.h"
#include "platform/TextConverter.h"
#include "platform/TypeRegistry.h"
#include "ui_platform/FontConversion.h"
#include "ui_platform/QtString.h"
#include "ui_platform/TextDocumentConversion.h"

namespace qv::editor {

using namespace qv::platform;

namespace {

// A save killed mid-write leaves its temporary beside the file; one unchanged this long is no
// live save's (TextDocumentFormats writes without a lock file beside the user's document).
constexpr std::chrono::minutes kAbandonedTemporaryAge{10};

void removeAbandonedTemporaries(const std::filesystem::path& file) {
  // The call is qualified because this function's own name hides the platform's. A failure is only
  // logged, so the read or save that asked for the cleanup carries on.
  if (std::error_code error = platform::removeAbandonedTemporaries(file, kAbandonedTemporaryAge))
    Log::system("Could not remove an abandoned temporary file beside " + file.string() + ": " + error.message());
}

String localized(StringView key) { return localizedString(String(key)); }
QString localizedQ(StringView key) { return ui::toQString(localized(key)); }

// The text with "\n" for each block separator, as the editor and the writers count it.
String withLineBreaks(String text) {
  // One character replaces one character, so positions and lengths in the result match those in
  // the QTextDocument.
  std::replace(text.begin(), text.end(), u'\u2029', u'\n');
  return text;
}

// The raw text is used because toPlainText would also turn non-breaking spaces into ordinary ones,
// changing what is saved and tested.
String plainString(const QTextDocument& document) { return withLineBreaks(ui::fromQString(document.toRawText())); }

// The `count` characters at `position` of `document`, as plainString has them. A cursor reads
// them fragment by fragment, several times slower than the copy of the whole text, so a range
// that is most of the text is cut from that copy.
String plainString(QTextDocument& document, int position, int count) {
  // characterCount includes the final block separator, which is not part of the text: "ab" counts
  // 3 and gives 2 here.
  const int length = document.characterCount() - 1;
  position = std::clamp(position, 0, length);
  // Clamped after `position`, so the range cannot run past the end. With length 10, position 8 and
  // count 5, the count becomes 2.
  count = std::clamp(count, 0, length - position);
  if (count > length / 2) {
    const QString whole = document.toRawText();
    return withLineBreaks(String(reinterpret_cast<const char16_t*>(whole.utf16()) + position, static_cast<size_t>(count)));
  }
  QTextCursor range(&document);
  range.setPosition(position);
  range.setPosition(position + count, QTextCursor::KeepAnchor);
  return withLineBreaks(ui::fromQString(range.selectedText()));
}

// An encoding number that is not known counts as unable to hold the text.
bool canConvert(StringView text, uint32_t number) {
  const TextEncoding* encoding = TextEncodings::withNumber(number);
  return encoding && TextConverter::canConvertLosslessly(text, *encoding);
}

// These are accepted without looking at the text, which spares `canOfferEncodingForSaving` a copy
// and a trial conversion.
bool alwaysOffered(uint32_t encoding) {
  return encoding == TextEncodings::UTF8 || encoding == TextEncodings::NonLossyASCII ||
         encoding == TextEncodings::UTF16 || encoding == TextEncodings::NoEncoding;
}

double screenDotsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen 96 dots per inch are assumed, which keeps the conversions below away from a
  // division by zero.
  return screen ? screen->logicalDotsPerInchX() : 96.0;
}
double pixelsToPoints(double pixels) { return pixels * 72.0 / screenDotsPerInch(); }
// The inverse of pixelsToPoints: at 96 dots per inch, 36 points are 48 pixels and 48 pixels are 36
// points.
double pointsToPixels(double points) { return points * screenDotsPerInch() / 72.0; }

// The tab interval of plain text, in points: the tab width in spaces of the plain font.
double plainTabInterval(const Font& font) {
  const QFontMetricsF metrics(ui::toQFont(font));
  double space = metrics.horizontalAdvance(QLatin1Char(' '));
  // A font may report no width for the space; its widest character then stands in, so that the tab
  // interval does not collapse to zero. For a space of 8 pixels at 96 dots per inch and a tab
  // width of 4, the result is 6 * 4 = 24 points.
  if (space <= 0) space = metrics.maxWidth();
  return pixelsToPoints(space) * static_cast<double>(QVPreferences::integerForKey(u"TextEditorTabWidth"));
}

const ParagraphStyle& richParagraphStyle() {
  // Built once, on first use, so a later change of the measurement preference has no effect while
  // the program runs.
  static const ParagraphStyle style = [] {
    ParagraphStyle paragraph;
    const bool centimetres = QVPreferences::stringForKey(u"AppleMeasurementUnits") == String(u"Centimeters");
    // One centimetre in points (72 / 2.54), or else half an inch. The twelve stops thus reach 12
    // centimetres or 432 points.
    const double interval = centimetres ? 28.346456692913385 : 36.0;
    const bool rightToLeft = QLocale::system().textDirection() == Qt::RightToLeft;
    paragraph.tabStops.clear();
    for (int i = 1; i <= 12; ++i)
      paragraph.tabStops.push_back({interval * i, rightToLeft ? TextAlignment::Right : TextAlignment::Left});
    return paragraph;
  }();
  return style;
}

// Ties each property key to its field, so that reading and saving walk the same list and cannot
// drift apart. Keywords are missing because their field is a list, not a string, and both
// directions treat them separately.
const std::map<String, String DocumentAttributes::*, std::less<>>& stringProperties() {
  static const std::map<String, String DocumentAttributes::*, std::less<>> properties = {
      {u"company", &DocumentAttributes::company}, {u"author", &DocumentAttributes::author},
      {u"copyright", &DocumentAttributes::copyright}, {u"title", &DocumentAttributes::title},
      {u"subject", &DocumentAttributes::subject}, {u"comment", &DocumentAttributes::comment}};
  return properties;
}

std::vector<String> splitKeywords(const String& keywords) {
  std::vector<String> list;
  size_t start = 0;
  // The bound is inclusive so that an empty string runs the loop once and yields nothing. At the
  // last keyword `end` is the size and `start` becomes size + 1, which ends the loop. " a, ,b"
  // gives "a" and "b": spaces are trimmed and empty pieces dropped.
  while (start <= keywords.size()) {
    size_t end = keywords.find(u',', start);
    if (end == String::npos) end = keywords.size();
    String keyword = keywords.substr(start, end - start);
    while (!keyword.empty() && keyword.front() == u' ') keyword.erase(keyword.begin());
    while (!keyword.empty() && keyword.back() == u' ') keyword.pop_back();
    if (!keyword.empty()) list.push_back(std::move(keyword));
    start = end + 1;
  }
  return list;
}

// Writes the form splitKeywords takes apart again, the space after each comma being trimmed there.
String joinKeywords(const std::vector<String>& keywords) {
  String joined;
  for (const String& keyword : keywords) {
    if (!joined.empty()) joined += u", ";
    joined += keyword;
  }
  return joined;
}

// The user-defaults value of a document property, as text.
String defaultPropertyValue(StringView key) {
  // The preference may be a string or a list of strings, as keywords can be; a value of another
  // kind counts as empty.
  const Value value = QVPreferences::objectForKey(key);
  if (const String* text = value.string()) return *text;
  if (auto list = QVPreferences::stringArrayForKey(key)) return joinKeywords(*list);
  return {};
}

String richTypeForText(bool attachments) { return String(attachments ? kUTTypeRTFD : kUTTypeRTF); }

}  // namespace

// The order matters. No undo manager is set yet, so the default properties register no undo steps;
// the type is set before isRichText is asked; and the signal is connected last, after the first
// fill.
TextEditDocument::TextEditDocument(const String& fileType, QObject* parent) : QObject(parent) {
  setDocumentPropertiesToDefaults();
  setFileType(fileType);
  setContents(AttributedString(), isRichText());
  connect(&textStorage_, &QTextDocument::contentsChange, this, &TextEditDocument::textDidChange);
}

TextEditDocument::~TextEditDocument() = default;

void TextEditDocument::setUndoManager(ui::UndoManager* undo) {
  // The old manager has to let go of the storage before the new one takes over. Passing null
  // detaches the document, after which edits are judged by the storage's own modified flag.
  if (undo_) undo_->untrackDocument(textStorage_);
  undo_ = undo;
  if (undo_) undo_->trackDocument(textStorage_);
}

bool TextEditDocument::isDocumentEdited() const {
  // A restored autosave starts with an empty undo history, which would look clean although its
  // text is not in the file yet.
  if (restoredUnsaved_) return true;
  return undo_ ? !undo_->stack().isClean() : textStorage_.isModified();
}

// Resets each of the three sources isDocumentEdited may consult, so the answer is the same with
// and without an undo manager.
void TextEditDocument::markSaved() {
  restoredUnsaved_ = false;
  textStorage_.setModified(false);
  if (undo_) undo_->stack().setClean();
  emit fileInSync();
}

QTextDocument& TextEditDocument::textStorage() {
  // The document tells of its changes only once it has a layout. It gets one here, when someone
  // may edit it, and not while it is filled: laying out a text as it is inserted piece by piece
  // costs many times the reading.
  textStorage_.documentLayout();
  return textStorage_;
}

// Going through recordedFileType means plain text is held as kUTTypeText, the value isRichTextType
// tests for.
void TextEditDocument::setFileType(StringView type) { fileType_ = recordedFileType(type); }

void TextEditDocument::setPaperSize(Size size) {
  if (printInfo_.paperSize != size) printInfo_.paperSize = size;
}

// --- Text

Attributes TextEditDocument::defaultTextAttributes(bool rich) {
  Attributes attributes;
  if (rich) {
    attributes[AttributeName::Font] = QVPreferences::defaultRichFont();
    attributes[AttributeName::ParagraphStyle] = richParagraphStyle();
  } else {
    const Font font = QVPreferences::defaultPlainFont();
    ParagraphStyle paragraph;
    paragraph.tabStops.clear();
    // Plain text has no explicit stops, just a repeating interval that follows the font and the
    // tab width preference. Rich text gets the twelve stops built above.
    paragraph.defaultTabInterval = plainTabInterval(font);
    attributes[AttributeName::Font] = font;
    attributes[AttributeName::ParagraphStyle] = paragraph;
  }
  return attributes;
}

void TextEditDocument::setContents(const AttributedString& text, bool rich) {
  // The old value is put back at the end rather than false, so a call made during another
  // replacement does not switch the guard off too early.
  const bool wasReplacing = std::exchange(replacingContents_, true);
  const Attributes defaults = defaultTextAttributes(rich);
  const Font& font = std::get<Font>(defaults.at(AttributeName::Font));
  textStorage_.setDefaultFont(ui::toQFont(font));
  QTextOption option = textStorage_.defaultTextOption();
  const auto& paragraph = std::get<ParagraphStyle>(defaults.at(AttributeName::ParagraphStyle));
  // Qt wants pixels while the styles hold points. Rich text uses 36 points between tabs wherever
  // no explicit stop applies.
  option.setTabStopDistance(pointsToPixels(rich ? 36.0 : paragraph.defaultTabInterval));
  textStorage_.setDefaultTextOption(option);
  // The undo of a whole-text replacement is the document's own step, not a text level.
  textStorage_.setUndoRedoEnabled(false);
  if (rich) {
    ui::setAttributedString(textStorage_, text);
  } else {
    // Plain text carries the default attributes only: the fast path keeps the text as it is.
    textStorage_.setPlainText(ui::toQString(text.string()));
  }
  textStorage_.setUndoRedoEnabled(true);
  // Records how the storage was filled, which can differ from `fileType_` for a while: during a
  // rich/plain switch the text is converted before the type is set. attributedText goes by this
  // flag.
  contentsRich_ = rich;
  replacingContents_ = wasReplacing;
}

AttributedString TextEditDocument::attributedText() const {
  // Plain text is returned without attributes, since its look comes from the storage defaults and
  // is not part of the document.
  if (!contentsRich_) return AttributedString(plainString(textStorage_));
  AttributedString text = ui::attributedString(textStorage_, *FontManager::shared());
  // Typed text may carry no font of its own: it shows in the storage's default font, the default
  // rich font, and is written in it (not in the writers' fallback, a font the desktop may lack).
  const Font font = QVPreferences::defaultRichFont();
  text.enumerateAttribute(AttributeName::Font, {0, text.length()}, AttributedString::Enumeration::Forward,
                          [&](const AttributeValue* value, Range run, bool&) {
                            if (value == nullptr) text.addAttribute(String(AttributeName::Font), font, run);
                          });
  return text;
}

bool TextEditDocument::hasAttachments() const {
  for (QTextBlock block = textStorage_.begin(); block.isValid(); block = block.next()) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextCharFormat format = fragment.fragment().charFormat();
      // Images and other attachments are stored under different formats, so both are tested. The
      // walk stops at the first hit but goes through the whole text when there is none.
      if (format.isImageFormat() || format.objectType() == ui::AttachmentObjectType) return true;
    }
  }
  return false;
}

void TextEditDocument::setTextStorage(const AttributedString& text) { replaceContents(text, contentsRich_); }

void TextEditDocument::replaceContents(const AttributedString& text, bool rich) {
  // The old text is captured before setContents overwrites it. Undoing calls this method again,
  // which registers the opposite step and so provides redo.
  registerUndo([this, previous = attributedText(), wasRich = contentsRich_] { replaceContents(previous, wasRich); }, {});
  setContents(text, rich);
}

// --- Reading and writing

Result<void> TextEditDocument::read(const std::filesystem::path& file, StringView type, uint32_t encoding,
                                    bool ignoreRTF, bool ignoreHTML) {
  return read({String(type), encoding, ignoreRTF, ignoreHTML, false}, file);
}

Result<void> TextEditDocument::read(const ReadRequest& request, const std::filesystem::path& file) {
  auto read = TextDocumentReader::read(file, request);
  // Nothing in the document has been touched yet, so a failed read leaves text, file and settings
  // as they were.
  if (!read) return read.error();
  removeAbandonedTemporaries(file);
  ReadDocument& document = read.value();
  const bool rich = isRichTextType(document.fileType);
  setContents(document.contents.text, rich);
  // The old steps refer to text that is gone. They are dropped before markSaved, so that the
  // emptied history is what gets marked clean.
  if (undo_) undo_->removeAllActions();
  markSaved();

  fileURL_ = file;
  setFileType(document.fileType);
  fileTypeToSet_ = fileType_;
  // Kept so that revert can repeat this read with the same type, encoding and flags.
  readRequest_ = request;
  openedIgnoringRichText_ = document.openedIgnoringRichText;
  encoding_ = document.contents.encoding;
  if (document.contents.converted) {
    converted_ = *document.contents.converted > 0;
    lossy_ = *document.contents.converted < 0;
  }
  takeAttributes(document.contents.attributes);
  setPlainTextLineEnding(document.contents.lineEnding);
  // Emitted after the state is in place, so listeners that query the document see the new file.
  emit richTextStateChanged(rich);
  return {};
}

void TextEditDocument::takeAttributes(const DocumentAttributes& attributes) {
  // Stored as a percentage: 150 becomes a factor of 1.5. Zoom and margins missing from the file
  // leave the current values alone.
  if (attributes.viewZoom) scaleFactor_ = *attributes.viewZoom / 100.0;
  if (attributes.leftMargin) printInfo_.leftMargin = *attributes.leftMargin;
  if (attributes.rightMargin) printInfo_.rightMargin = *attributes.rightMargin;
  if (attributes.topMargin) printInfo_.topMargin = *attributes.topMargin;
  if (attributes.bottomMargin) printInfo_.bottomMargin = *attributes.bottomMargin;

  std::optional<Size> paper = attributes.paperSize;
  // A paper size of zero by zero means none was stored; it must not reach the print settings.
  if (paper && *paper == Size{}) paper.reset();
  if (attributes.viewSize) {
    viewSize_ = *attributes.viewSize;
    if (paper) setPaperSize(*paper);
  } else if (paper) {
    // Old files stored the paper where newer ones store the view.
    if (attributes.cocoaVersion && *attributes.cocoaVersion <= 99) {
      // The 12 points come off the width only: a stored 600 by 400 becomes a view of 588 by 400.
      if (paper->width > 0 && paper->height > 0) viewSize_ = {paper->width - 12, paper->height};
    } else {
      setPaperSize(*paper);
    }
  }
  // Unlike the margins, hyphenation, background, properties and the read-only state are always
  // overwritten, with defaults where the file says nothing, so values from an earlier read do not
  // linger.
  hyphenationFactor_ = static_cast<float>(attributes.hyphenationFactor.value_or(0));
  backgroundColor_ = attributes.backgroundColor.value_or(Color::white());
  for (const auto& [key, field] : stringProperties()) properties_[key] = attributes.*field;
  properties_[u"keywords"] = joinKeywords(attributes.keywords);
  readOnly_ = attributes.readOnly;
}

DocumentAttributes TextEditDocument::attributesForSaving() const {
  DocumentAttributes attributes;
  attributes.paperSize = printInfo_.paperSize;
  attributes.readOnly = readOnly_;
  attributes.hyphenationFactor = hyphenationFactor_;
  attributes.leftMargin = printInfo_.leftMargin;
  attributes.rightMargin = printInfo_.rightMargin;
  attributes.bottomMargin = printInfo_.bottomMargin;
  attributes.topMargin = printInfo_.topMargin;
  attributes.viewMode = 0;
  // An unset view size is left out, so that a reader does not take zero by zero for a real one.
  if (viewSize_ != Size{}) attributes.viewSize = viewSize_;
  attributes.backgroundColor = backgroundColor_;
  // Goes through the accessor, which gives an empty string for a property never set.
  for (const auto& [key, field] : stringProperties()) attributes.*field = valueForDocumentProperty(key);
  attributes.keywords = splitKeywords(valueForDocumentProperty(u"keywords"));
  return attributes;
}

Result<DocumentContents> TextEditDocument::contentsForSaving(StringView type) const {
  auto formatType = formatTypeForWriting(type);
  if (!formatType) return formatType.error();
  DocumentContents contents;
  contents.text = attributedText();
  contents.attributes = attributesForSaving();
  if (formatType.value() == kUTTypePlainText) {
    uint32_t encoding = encoding_;
    // An encoding chosen for saving applies to Save and SaveAs alone. If the document is UTF-16
    // and UTF-8 was chosen, SaveTo still writes UTF-16. `currentSaveOperation_` must therefore be
    // set before this runs, as `save` does.
    const bool saving = currentSaveOperation_ == SaveOperation::Save || currentSaveOperation_ == SaveOperation::SaveAs;
    if (saving && encodingForSaving_ != NoEncoding) encoding = encodingForSaving_;
    // The writer needs a definite encoding, so the last resort is the suggested one, which is
    // never NoEncoding.
    if (encoding == NoEncoding) encoding = suggestedDocumentEncoding();
    contents.encoding = encoding;
  }
  contents.lineEnding = plainTextLineEnding();  // plain formats write their breaks with it
  return contents;
}

Result<void> TextEditDocument::save(const std::filesystem::path& file, StringView type, SaveOperation operation) {
  if (undo_) undo_->breakUndoCoalescing();  // typing after the save is a step of its own
  currentSaveOperation_ = operation;
  // Each return below goes through this, so an encoding chosen for saving lasts for one attempt,
  // whether it succeeds or not.
  auto finish = [this](Result<void> result) {
    encodingForSaving_ = NoEncoding;
    return result;
  };
  // Gathered before the disk is touched: a type that cannot be written fails here with the
  // existing file intact.
  auto contents = contentsForSaving(type);
  if (!contents) return finish(contents.error());
  // Taking the value unchecked relies on contentsForSaving having resolved the same type just
  // above; that also means the format exists and has a writer.
  const String formatType = formatTypeForWriting(type).value();
  const TextDocumentFormat* format = TextDocumentFormats::format(formatType);
  // The old contents must be kept before the write replaces them. If that fails the save stops, so
  // no overwrite happens without a kept version.
  auto kept = DocumentVersions::preserveBeforeOverwrite(file);
  if (!kept) return finish(kept.error());
  removeAbandonedTemporaries(file);
  if (auto written = format->write(file, contents.value()); !written) return finish(written.error());

  // Autosaves and SaveTo may fall back to a suggested encoding; it is not adopted as the
  // document's own.
  if (formatType == kUTTypePlainText && (operation == SaveOperation::Save || operation == SaveOperation::SaveAs))
    encoding_ = contents.value().encoding;
  // SaveTo and AutosaveElsewhere write a copy, so the document keeps its file, its type and its
  // edited state.
  if (operation != SaveOperation::SaveTo && operation != SaveOperation::AutosaveElsewhere) {
    fileURL_ = file;
    // `type` may be a view of `fileType_` itself, as when autosave calls. That works because
    // setFileType builds a new string before it assigns.
    setFileType(type);
    markSaved();
  }
  return finish({});
}

Result<void> TextEditDocument::autosave() {
  // Having no file or no changes counts as success, so callers such as toggleRich can go on
  // without telling the cases apart.
  if (!fileURL_ || !isDocumentEdited()) return {};
  return save(*fileURL_, fileType_, SaveOperation::AutosaveInPlace);
}

void TextEditDocument::restoreAutosaved(const AutosaveRecord& record) {
  const bool rich = isRichTextType(record.fileType);
  AttributedString text = record.contents.text;
  // When the recorded contents and the type disagree about being rich, the text gets the defaults
  // of the type. Plain contents under an RTF type, for example, receive the default rich font and
  // paragraph style.
  if (rich != record.richContents) text.setAttributes(defaultTextAttributes(rich), {0, text.length()});
  setContents(text, rich);
  if (undo_) undo_->removeAllActions();

  fileURL_ = record.originalFile;
  setFileType(record.fileType);
  fileTypeToSet_ = fileType_;
  // No read took place, so the request is put together from the record; revert needs it to load
  // the original file.
  readRequest_ = {fileType_, record.encoding, false, false, false};
  openedIgnoringRichText_ = record.openedIgnoringRichText;
  encoding_ = record.encoding;
  converted_ = false;
  lossy_ = false;
  takeAttributes(record.contents.attributes);
  setPlainTextLineEnding(record.lineEnding);
  // Set last of the state, and needed because the emptied undo history would otherwise report the
  // restored text as saved.
  restoredUnsaved_ = true;
  emit richTextStateChanged(rich);
}

Result<void> TextEditDocument::revert() {
  if (!fileURL_) return Error{"The document has no file to revert to."};
  ReadRequest request = readRequest_;
  // Without this a file opened as plain source would have its first bytes examined again and come
  // back as rich text.
  request.alreadyIgnoringRichText = openedIgnoringRichText_;
  // `this->` is needed because the result variable has the same name as the method. On failure the
  // current text stays.
  if (auto read = this->read(request, *fileURL_); !read) return read;
  setFileType(fileTypeToSet_);
  fileTypeToSet_.clear();
  return {};
}

std::vector<String> TextEditDocument::writableTypesForSaveOperation(SaveOperation operation,
                                                                    bool ignoreTemporaryState) const {
  // The search for attachments walks the text, so it is skipped when its answer would be ignored.
  return editor::writableTypesForSaveOperation(operation, isRichText(), !ignoreTemporaryState && hasAttachments(),
                                               ignoreTemporaryState);
}

// --- Encodings

uint32_t TextEditDocument::suggestedDocumentEncoding() const {
  const Value stored = QVPreferences::objectForKey(u"FileSaveEncoding");
  if (stored.isInteger()) {
    const uint64_t number = stored.unsignedOr(TextEncodings::UTF8);
    // The upper bound is checked on the 64-bit value before the cast, so a large number cannot be
    // cut down to a valid one. A stored UTF-8 or UTF-16 falls through to UTF-8, and so does an
    // encoding that would lose characters.
    if (number != TextEncodings::UTF8 && number != TextEncodings::UTF16 && number < NoEncoding &&
        canConvert(plainString(textStorage_), static_cast<uint32_t>(number)))
      return static_cast<uint32_t>(number);
  }
  return TextEncodings::UTF8;
}

uint32_t TextEditDocument::encodingForSavePanel() const {
  // The document's own encoding is proposed only while the text still fits it; one character
  // outside it moves the proposal to the suggested encoding.
  if (encoding_ != NoEncoding && canConvert(plainString(textStorage_), encoding_)) return encoding_;
  return suggestedDocumentEncoding();
}

bool TextEditDocument::canOfferEncodingForSaving(uint32_t encoding) const {
  return alwaysOffered(encoding) || canConvert(plainString(textStorage_), encoding);
}

// --- Checks

std::optional<TextEditError> TextEditDocument::errorInTextEditDomainWithCode(int code) const {
  // The message names the encoding picked for the pending save if there is one, since that is what
  // the write would use.
  const uint32_t named = encodingForSaving_ != NoEncoding ? encodingForSaving_ : encoding_;
  return editor::errorInTextEditDomainWithCode(code, hasAttachments(), EncodingManager::nameOfEncoding(named));
}

std::optional<TextEditError> TextEditDocument::checkAutosavingSafety() const {
  if (!fileURL_) return std::nullopt;
  // Temporary state is ignored on purpose. Otherwise a text with an attachment would narrow the
  // list to RTFD, and other file types would be reported as unwritable just because of it.
  const auto writable = writableTypesForSaveOperation(SaveOperation::SaveAs, true);
  if (std::find(writable.begin(), writable.end(), fileType_) == writable.end())
    return errorInTextEditDomainWithCode(TextEditError::UnwritableType);
  // The type is tested first, so a converted document of an unwritable type is reported as
  // unwritable. At most one problem is returned.
  if (converted_) return errorInTextEditDomainWithCode(TextEditError::ConvertedDocument);
  if (lossy_) return errorInTextEditDomainWithCode(TextEditError::LossyDocument);
  return std::nullopt;
}

std::optional<TextEditError> TextEditDocument::checkAutosavingSafetyAfterChange() const {
  if (!fileURL_) return std::nullopt;
  const auto writable = writableTypesForSaveOperation(SaveOperation::SaveAs, true);
  if (std::find(writable.begin(), writable.end(), fileType_) == writable.end())
    return errorInTextEditDomainWithCode(TextEditError::UnwritableType);
  // Tests the whole text, where textDidChange tests just the added part. The conversion flags are
  // not looked at here.
  if (isRichText() || encoding_ == NoEncoding || canConvert(plainString(textStorage_), encoding_)) return std::nullopt;
  return errorInTextEditDomainWithCode(TextEditError::UnsupportedEncoding);
}

void TextEditDocument::textDidChange(int position, int removed, int added) {
  // Leaves out changes the document makes itself, and further edits while a question about an
  // earlier one is still waiting, so the user is asked once.
  if (replacingContents_ || changePending_ || (removed == 0 && added == 0)) return;
  // A view that gives the text a new layout has Qt announce all of it again, the final break
  // included, which no edit adds: nothing changed.
  if (removed == 0 && added == textStorage_.characterCount()) return;
  if (!fileURL_) {
    const auto writable = writableTypesForSaveOperation(SaveOperation::SaveAs, true);
    // With no file there is nothing to endanger, so an unwritable type is switched to RTF or RTFD
    // without asking.
    if (std::find(writable.begin(), writable.end(), fileType_) == writable.end())
      setFileType(richTypeForText(hasAttachments()));
    return;
  }
  std::optional<TextEditError> error = checkAutosavingSafety();
  // A pure deletion cannot bring in a character the encoding lacks, so it skips the test.
  if (!error && !isRichText() && encoding_ != NoEncoding && added > 0) {
    // The text before the change fitted the encoding; only the new characters can break it.
    if (!canConvert(plainString(textStorage_, position, added), encoding_)) {
      error = errorInTextEditDomainWithCode(TextEditError::UnsupportedEncoding);
    }
  }
  // Without an alert presenter there is nobody to ask, and the edit stands.
  if (!error || !alerts_) return;
  // Asked after the edit is complete, so that declining can undo it.
  changePending_ = true;
  // Runs from the event loop once the current edit has returned. Giving `this` as context cancels
  // the call if the document is destroyed first, and the error is copied because the local one
  // will be gone.
  QTimer::singleShot(0, this, [this, problem = *error] { presentChangeError(problem); });
}

void TextEditDocument::presentChangeError(const TextEditError& error) {
  ui::Alert alert;
  alert.messageText = ui::toQString(error.description);
  alert.informativeText = ui::toQString(error.recoverySuggestion);
  for (const String& option : error.recoveryOptions) alert.buttons << ui::toQString(option);
  alerts_->present(alert, window_, [this, error](const ui::AlertAnswer& answer) {
    // Buttons are added in the order of the recovery options, so the difference is the option's
    // index counted from zero, as `recover` expects.
    recover(error, answer.button - ui::AlertAnswer::FirstButtonReturn);
  });
}

void TextEditDocument::recover(const TextEditError& error, int option) {
  enum class Outcome { Resolve, Duplicate, Decline, SavePanel };
  // Declining is the default, so an unlisted code or option undoes the edit instead of letting it
  // through.
  Outcome outcome = Outcome::Decline;
  switch (error.code) {
    case TextEditError::ConvertedDocument:
      outcome = option == 0 ? Outcome::Resolve : option == 2 ? Outcome::Duplicate : Outcome::Decline;
      break;
    case TextEditError::LossyDocument:
      // The positions are swapped for a lossy document: option 0 duplicates and option 2 goes on,
      // whereas a converted document has them the other way round. Reordering the options in the
      // error would change what the buttons do.
      outcome = option == 2 ? Outcome::Resolve : option == 0 ? Outcome::Duplicate : Outcome::Decline;
      break;
    case TextEditError::UnwritableType:
      outcome = option == 0 ? Outcome::Resolve : option == 2 ? Outcome::Duplicate : Outcome::Decline;
      break;
    case TextEditError::UnsupportedEncoding:
      outcome = option == 0 ? Outcome::SavePanel : Outcome::Decline;
      break;
  }
  switch (outcome) {
    case Outcome::Resolve: {
      const auto writable = writableTypesForSaveOperation(SaveOperation::SaveAs, true);
      // The edit is accepted, so the document moves to a type that can be saved. Clearing both
      // flags keeps checkAutosavingSafety from raising the same question at the next keystroke.
      if (std::find(writable.begin(), writable.end(), fileType_) == writable.end())
        setFileType(richTypeForText(hasAttachments()));
      converted_ = false;
      lossy_ = false;
      break;
    }
    case Outcome::SavePanel:
      emit savePanelRequested();
      break;
    case Outcome::Duplicate:
      // Emitted before the undo below, so a directly connected slot still finds the edit in the
      // text. This document then gives the edit up, as if declined.
      emit duplicateRequested();
      [[fallthrough]];
    case Outcome::Decline: {
      // Undoing changes the storage, and without the guard that change would come back through
      // textDidChange as a new edit.
      const bool wasReplacing = std::exchange(replacingContents_, true);
      if (undo_) {
        undo_->undo();
      } else {
        textStorage_.undo();
      }
      replacingContents_ = wasReplacing;
      break;
    }
  }
  // Cleared after the undo, for each outcome; until then textDidChange stays silent.
  changePending_ = false;
}

// --- Settings

void TextEditDocument::registerUndo(std::function<void()> action, const String& name) {
  if (!undo_) return;
  undo_->registerUndo(std::move(action));
  if (!name.empty()) undo_->setActionName(ui::toQString(localized(name)));
}

void TextEditDocument::toggleReadOnly() {
  // Registered before the flag flips, so the name describes this step: a read-only document gives
  // "Allow Editing". The action is its own inverse.
  registerUndo([this] { toggleReadOnly(); }, readOnly_ ? u"Allow Editing" : u"Prevent Editing");
  readOnly_ = !readOnly_;
}

// Any positive factor counts as on and goes to 0; off goes to 0.9. Undo restores the exact earlier
// factor, not merely on or off.
void TextEditDocument::toggleHyphenation() { changeHyphenationFactor(hyphenationFactor_ > 0 ? 0.0 : 0.9); }

void TextEditDocument::changeHyphenationFactor(double factor) {
  registerUndo([this, previous = hyphenationFactor_] { changeHyphenationFactor(previous); }, {});
  hyphenationFactor_ = factor;
}

const std::vector<String>& TextEditDocument::knownDocumentProperties() {
  // The clearing, defaulting and comparing methods below go through this list, so a property
  // missing from it is skipped by them.
  static const std::vector<String> keys = {u"company", u"author", u"keywords", u"copyright",
                                           u"title",   u"subject", u"comment"};
  return keys;
}

String TextEditDocument::valueForDocumentProperty(StringView key) const {
  const auto found = properties_.find(key);
  return found != properties_.end() ? found->second : String();
}

void TextEditDocument::setValueForDocumentProperty(StringView key, const String& value) {
  const String previous = valueForDocumentProperty(key);
  // The key is copied into a String because the view passed in may be gone by the time the undo
  // runs. It also serves as the action name.
  registerUndo([this, key = String(key), previous] { setValueForDocumentProperty(key, previous); }, String(key));
  properties_[String(key)] = value;
}

bool TextEditDocument::hasDocumentProperties() const {
  // Measured against the user's defaults, not against empty: an author that equals the default
  // author does not count as information.
  return std::any_of(knownDocumentProperties().begin(), knownDocumentProperties().end(),
                     [this](const String& key) { return valueForDocumentProperty(key) != defaultPropertyValue(key); });
}

void TextEditDocument::clearDocumentProperties() {
  for (const String& key : knownDocumentProperties()) {
    // Empty properties are skipped so that they add no undo steps that change nothing.
    if (!valueForDocumentProperty(key).empty()) setValueForDocumentProperty(key, {});
  }
}

void TextEditDocument::setDocumentPropertiesToDefaults() {
  for (const String& key : knownDocumentProperties()) {
    const String value = defaultPropertyValue(key);
    if (valueForDocumentProperty(key) != value) setValueForDocumentProperty(key, value);
  }
}

// --- Rich and plain

bool TextEditDocument::toggleRichWillLoseInformation() const {
  if (QVPreferences::boolForKey(u"AppDontWarnWhenSwitchingToPlainText")) return false;
  // The empty test protects the lookup at position 0, which needs a character to be there.
  if (isRichText() && !textStorage_.isEmpty()) {
    const AttributedString text = attributedText();
    Range first;
    const Attributes& attributes = text.attributes(0, &first);
    // The first run must cover the whole text and carry the default attributes. In a text of 10
    // characters whose first 4 are bold, the run is 4 long and formatting would be lost.
    if (first.length < text.length() || attributes != defaultTextAttributes(true)) return true;
  }
  return hasDocumentProperties();
}

void TextEditDocument::toggleRich() {
  auto convert = [this] {
    // Pending edits reach the file first, in the old format. If that fails the conversion does not
    // start, since it would replace the file's contents with the converted text.
    if (auto saved = autosave(); !saved) {
      presentError(localizedQ(u"The document could not be saved."), QString::fromStdString(saved.error().message));
      return;
    }
    toggleRichWithNewFileType(std::nullopt);
  };
  if (!toggleRichWillLoseInformation() || !alerts_) {
    convert();
    return;
  }
  ui::Alert alert;
  alert.messageText = localizedQ(u"Convert this document to plain text?");
  alert.informativeText = localizedQ(
      u"Making a rich text document plain will lose all text styles (such as fonts and colors), images, "
      u"attachments, and document properties.");
  alert.buttons = {localizedQ(u"OK"), localizedQ(u"Cancel")};
  // `convert` is captured by value because the answer may arrive after this method has returned.
  alerts_->present(alert, window_, [convert](const ui::AlertAnswer& answer) {
    if (answer.button == ui::AlertAnswer::FirstButtonReturn) convert();
  });
}

void TextEditDocument::toggleRichWithNewFileType(const std::optional<String>& type) {
  const bool wasRich = isRichText();
  const bool undoing = undo_ && (undo_->isUndoing() || undo_->isRedoing());
  // The toggle, the text replacement and the property changes each register an action; grouping
  // makes them one step for the user.
  if (undo_) undo_->beginUndoGrouping();
  if (wasRich) {
    // Worked out before the conversion, which removes the attachments. Undo passes this type back
    // in, so a document with images returns to RTFD rather than RTF.
    const String richType = hasAttachments() || fileType_ == kUTTypeRTFD ? String(kUTTypeRTFD) : String(kUTTypeRTF);
    registerUndo([this, richType] { toggleRichWithNewFileType(richType); }, {});
    emit richTextStateChanged(false);
    convertTextForRichTextState(false, true);
    if (!undoing) clearDocumentProperties();  // an undo restores them by itself
  } else {
    registerUndo([this] { toggleRichWithNewFileType(String(kUTTypePlainText)); }, {});
    emit richTextStateChanged(true);
    convertTextForRichTextState(true, false);
    if (!undoing) setDocumentPropertiesToDefaults();
  }
  if (undo_) {
    // While undoing or redoing, the state seen is the opposite of the one the named action began
    // with. Undoing "Make Plain Text" starts from plain text: wasRich is false and undoing is
    // true, so the name stays "Make Plain Text".
    undo_->setActionName(localizedQ(wasRich != undoing ? u"Make Plain Text" : u"Make Rich Text"));
    undo_->endUndoGrouping();
  }

  // An explicit type comes from the undo actions; a direct toggle from plain text gives RTF.
  const String newType = type ? *type : String(wasRich ? kUTTypePlainText : kUTTypeRTF);
  if (!fileURL_) {
    setFileType(newType);
    return;
  }
  // The file takes the new type at once; a failure is reported and the document keeps its text
  // without a file rather than claiming a file it could not write.
  if (auto saved = save(*fileURL_, newType, SaveOperation::AutosaveInPlace); !saved) {
    presentError(localizedQ(u"The document could not be saved in its new format."),
                 QString::fromStdString(saved.error().message));
    // Text and type have already changed in memory, so the document goes on as an unsaved one of
    // the new type.
    fileURL_.reset();
    setFileType(newType);
  }
}

void TextEditDocument::convertTextForRichTextState(bool rich, bool removeAttachments) {
  // During undo or redo the text comes back through the step replaceContents registered;
  // converting here too would replace it a second time.
  if (undo_ && (undo_->isUndoing() || undo_->isRedoing())) return;
  AttributedString text = attributedText();
  if (removeAttachments && !rich) {
    String characters = text.string();
    // Goes from the end so that deletions do not shift the positions still to visit. With
    // attachments at 1 and 3, removing 3 first leaves 1 where it was.
    for (int64_t i = static_cast<int64_t>(characters.size()) - 1; i >= 0; --i) {
      // Both conditions count: an object replacement character without an attachment behind it is
      // ordinary text and stays.
      if (characters[static_cast<size_t>(i)] == u'\uFFFC' && text.attribute(AttributeName::Attachment, i))
        text.deleteCharacters({i, 1});
    }
  }
  // The length is taken anew because attachments may have been removed. Giving the whole text the
  // defaults is what drops the old styling.
  text.setAttributes(defaultTextAttributes(rich), {0, text.length()});
  replaceContents(text, rich);
}

void TextEditDocument::presentError(const QString& description, const QString& details) {
  // The log entry and the signal do not depend on a presenter, so a failure leaves a trace even
  // where no alert can be shown.
  Log::system(toUtf8(ui::fromQString(description + QStringLiteral(" ") + details)));
  emit errorPresented(description);
  if (!alerts_) return;
  ui::Alert alert;
  alert.messageText = description;
  alert.informativeText = details;
  alert.style = ui::Alert::Style::Critical;
  alerts_->present(alert, window_, [](const ui::AlertAnswer&) {});
}

// --- Menus

bool TextEditDocument::validateCommand(const QString& command, State& state) {
  if (command == QLatin1String("toggleReadOnly")) {
    // Titles say what choosing the command will do, so they name the opposite of the current
    // state.
    state.title = localizedQ(readOnly_ ? u"Allow Editing" : u"Prevent Editing");
    return true;
  }
  if (command == QLatin1String("toggleHyphenation")) {
    state.title = localizedQ(hyphenationFactor_ > 0 ? u"Do not Allow Hyphenation" : u"Allow Hyphenation");
    // Of the three commands this alone sets `enabled`; the others leave the caller's value as it
    // is.
    state.enabled = !readOnly_;
    return true;
  }
  if (command == QLatin1String("toggleRich")) {
    state.title = localizedQ(isRichText() ? u"Make Plain Text" : u"Make Rich Text");
    return true;
  }
  // False tells the caller that the command is not one of this document's.
  return false;
}

// Takes the same names as validateCommand and ignores others. It does not test whether the command
// is enabled, so callers validate first.
void TextEditDocument::performCommand(const QString& command) {
  if (command == QLatin1String("toggleReadOnly")) toggleReadOnly();
  if (command == QLatin1String("toggleHyphenation")) toggleHyphenation();
  if (command == QLatin1String("toggleRich")) toggleRich();
}

}  // namespace qv::editor
