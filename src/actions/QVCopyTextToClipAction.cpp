/*
 * Moves text to and from the general pasteboard through two static helpers, one that writes and
 * one that reads. Copying and appending share the writer; appending and whole-text pasting share
 * the reader, which also settles the line breaks.
 */
#include "actions/QVCopyTextToClipAction.h"

#include "engine/LineFormatConverter.h"
#include "platform/AttributedString.h"
#include "platform/HtmlWriter.h"
#include "platform/Pasteboard.h"

namespace qv {

using platform::Pasteboard;

void QVCopyTextToClipAction::writeToGeneralPasteboard(AttributedString& text) {
  // Must come first, so that the plain and HTML forms are both made from the fixed text.
  text.fixAttributes(Range{0, text.length()});
  platform::PasteboardItem item;
  item.setString(text.string(), platform::PasteboardTypeString);
  std::string html = platform::HtmlWriter::write(text);
  item.setData(Data(html.begin(), html.end()), platform::PasteboardTypeHTML);
  Pasteboard& pasteboard = Pasteboard::general();
  // The item is complete before the old contents go, so an exception while building it leaves the
  // pasteboard as it was.
  pasteboard.clearContents();
  pasteboard.writeItems({std::move(item)});
}

AttributedString QVCopyTextToClipAction::generalPasteboardText() {
  AttributedString result;
  std::vector<String> strings = Pasteboard::general().strings();
  if (!strings.empty()) result = AttributedString(std::move(strings.back()));
  LineFormatConverter::convertToInternalNewLine(result);
  return result;
}

void QVCopyTextToClipAction::performAction(AttributedString& text) { writeToGeneralPasteboard(text); }

void QVPasteTextFromClipAction::performAction(AttributedString& text) {
  // The length is read again for each string, so each replaces the one before and the last
  // remains.
  for (const String& string : Pasteboard::general().strings()) text.replaceCharacters(Range{0, text.length()}, string);
  LineFormatConverter::convertToInternalNewLine(text);
}

void AppendToClipAction::performAction(AttributedString& text) {
  // Works on a separate text, so the attribute fixing in the writer does not touch the caller's.
  AttributedString combined = QVCopyTextToClipAction::generalPasteboardText();
  combined.append(text);
  QVCopyTextToClipAction::writeToGeneralPasteboard(combined);
}

void PasteFromClipAction::performAction(AttributedString& text) {
  text = QVCopyTextToClipAction::generalPasteboardText();
}

}  // namespace qv
