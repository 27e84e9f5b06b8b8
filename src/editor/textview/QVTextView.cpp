/*
 * Applies cleaners to the selected text and supplies the preference-driven colours, fonts and
 * commands of the editor's text view. A cleaner chosen by token starts in applyCleaner(token),
 * which picks the ranges; the overload for several ranges copies their texts, cleans the copies
 * and replaces the originals inside one undo group, and the resulting ranges become the new
 * selection. Commands such as myScrub take the same path.
 */
#include "editor/textview/QVTextView.h"

#include "client/QVClient.h"
#include "editor/window/EditWindowPort.h"
#include "engine/CleanEntry.h"
#include "helpers/QVPrefKey.h"
#include "helpers/QVPreferences.h"
#include "ui_platform/ColorConversion.h"
#include "ui_platform/FontConversion.h"
#include "ui_platform/QtString.h"

namespace qv::editor {

// The layout manager is installed here and not in the base constructor because a virtual call made
// while the base is being built would reach the base's invisiblesColor.
QVTextView::QVTextView(QWidget* parent) : QVCoreTextView(parent) {
  installQVTextLayoutManager();  // now invisiblesColor answers with the preference
  resetCurrentLineOptions();
}

std::vector<AttributedString> QVTextView::cleanRTFArray(const std::vector<AttributedString>& texts,
                                                        const String& token) {
  return cleanedAttributedStrings(texts, token);
}

std::vector<AttributedString> QVTextView::textsToClean(const std::vector<Range>& ranges) const {
  if (isRichText()) return arrayOfStringsFromRanges(ranges);
  // A plain text has the attributes of its first character throughout, and keeps them whatever the
  // cleaner makes: reading the characters alone spares a conversion per fragment.
  const String characters = string();
  std::vector<AttributedString> texts;
  texts.reserve(ranges.size());
  for (Range range : ranges) {
    // One character is enough to carry the attributes; the statement after it swaps in the range's
    // full characters. A range past the end is cut: location 5 and length 12 in a text of 10
    // characters give from 5 and length 5.
    AttributedString text = attributedSubstring(Range{range.location, std::min<int64_t>(range.length, 1)});
    const auto size = static_cast<int64_t>(characters.size());
    const int64_t from = std::clamp<int64_t>(range.location, 0, size);
    text.replaceCharacters(Range{0, text.length()},
                           StringView(characters).substr(from, std::clamp<int64_t>(range.length, 0, size - from)));
    texts.push_back(std::move(text));
  }
  return texts;
}

// Opens no undo group and emits no didChangeText; the overload for several ranges does both around
// it. The change is offered to shouldChangeText with the cleaned characters, so a filter judges
// the final text.
Range QVTextView::applyCleaner(const String& token, Range range) {
  if (range.length == 0) return range;
  const AttributedString cleaned = cleanedWith(textsToClean({range}).front(), token);
  if (!shouldChangeText(range, cleaned.string())) return range;
  return replaceCharacters(range, cleaned);
}

std::vector<Range> QVTextView::applyCleaner(const String& token, const std::vector<Range>& ranges) {
  ui::UndoManager& undo = undoManager();
  undo.beginUndoGrouping();
  // Starting from the given ranges means that a refused change answers them unmoved.
  std::vector<Range> result = ranges;
  editQuietly([&](QTextCursor&) {
    if (ranges.size() == 1) {
      result = {applyCleaner(token, ranges.front())};
    } else if (auto covered = replaceWithAttributedStringArray(cleanRTFArray(textsToClean(ranges), token), ranges)) {
      result = std::move(*covered);
    }
  });
  emit didChangeText();
  undo.setActionName(ui::toQString(undoName(token)));
  undo.endUndoGrouping();
  return result;
}

void QVTextView::applyCleaner(const String& token) {
  std::vector<Range> ranges = selectedRanges();
  // Only a single insertion point is widened to the whole text. With the preference off, the empty
  // range passes through and nothing is cleaned.
  if (ranges.size() == 1 && ranges.front().length == 0 && QVPreferences::boolForKey(QVPrefKey::AppAllowNoSelection)) {
    ranges = {Range{0, textLength()}};
  }
  setSelectedRanges(applyCleaner(token, ranges));  // clipped to the text there
}

void QVTextView::myScrub() { applyCleaner(String(u"#MYSCRUB")); }

String QVTextView::undoName(const String& token) const {
  if (names_) return names_->nameFor(token);
  return QVClient::shared()->nameFor(token);
}

std::optional<QColor> QVTextView::invisiblesColor() const {
  const std::optional<Color> color = QVPreferences::colorForKey(QVPrefKey::TextEditorInvisiblesColor);
  // Nothing is a valid answer here: the layout manager turns it into the default colour.
  if (!color) return std::nullopt;
  return ui::toQColor(*color);
}

QColor QVTextView::highlightCurrentLineColor() const {
  const std::optional<Color> color = QVPreferences::colorForKey(QVPrefKey::TextEditorCurrentLineColor2);
  return color ? ui::toQColor(*color) : QVCoreTextView::highlightCurrentLineColor();
}

void QVTextView::convertToRichText() {
  QVCoreTextView::convertToRichText();
  // Runs after the base conversion and only ever shows the ruler; with the preference off its
  // visibility is left as the base set it.
  if (QVPreferences::boolForKey(QVPrefKey::TextEditorShowRuler)) setRulerVisible(true);
}

void QVTextView::convertToPlainText() {
  QVCoreTextView::convertToPlainText();
  const QFont font = ui::toQFont(QVPreferences::defaultPlainFont());
  // The document's default font covers text without a font of its own; the typing attributes set
  // below give characters typed next the same font.
  document()->setDefaultFont(font);
  QTextCharFormat typing;
  typing.setFont(font);
  setTypingAttributes(typing);
}

void QVTextView::performTextFinderAction(int tag) {
  if (tag != 1) return;
  if (auto* editWindow = dynamic_cast<EditWindowPort*>(window())) editWindow->showSidebarPanel(EditWindowPort::findPanel);
}

bool QVTextView::validateCommand(const QString& command, State& state) {
  // Returning true tells the caller that the command is known, even when it is disabled. The name
  // must match the one tested in performCommand.
  if (command == QLatin1String("myScrub")) {
    state.enabled = !isReadOnly();
    return true;
  }
  return QVCoreTextView::validateCommand(command, state);
}

void QVTextView::performCommand(const QString& command) {
  if (command == QLatin1String("myScrub")) {
    myScrub();
    return;
  }
  QVCoreTextView::performCommand(command);
}

QVTextView* currentEditorTextView(const ui::WindowTracker& windows) {
  // An editor window that is the main window settles the answer at once. Otherwise a focused
  // QVTextView in it wins, and only then is the window list searched in its own order.
  if (QWidget* main = windows.mainWindow()) {
    if (auto* editWindow = dynamic_cast<EditWindowPort*>(main)) return editWindow->mainTextView();
    if (auto* focused = qobject_cast<QVTextView*>(main->focusWidget())) return focused;
  }
  for (QWidget* window : windows.windowList()) {
    if (auto* editWindow = dynamic_cast<EditWindowPort*>(window)) return editWindow->mainTextView();
  }
  return nullptr;
}

}  // namespace qv::editor
