// The clipboard actions: they move text between a cleaner's text and the general pasteboard.
//
//  - QVCopyTextToClipAction ("text.copytoclip") and CopyTextToClipAction put the text on the
//    general pasteboard as its only item, in plain and HTML form; the characters do not change
//    (the attributes are fixed).
//  - AppendToClipAction puts the pasteboard's text followed by the text back on the pasteboard;
//    the text does not change.
//  - PasteFromClipAction replaces the whole text by the pasteboard's text (no attributes, line
//    breaks converted to "\n"); a pasteboard without a string empties the text.
//  - QVPasteTextFromClipAction lets each plain string on the pasteboard in turn replace all the
//    characters (taking the attributes of the first one replaced), then converts the line breaks
//    to "\n"; a pasteboard without a string leaves the text as it is.
//  - QVAppendTextToClipAction does nothing.
// None of them reads a parameter, and no identifier creates any but QVCopyTextToClipAction.
#pragma once

#include "engine/UserBaseAction.h"

namespace qv {

class QVCopyTextToClipAction : public UserBaseAction {
 public:
  using UserBaseAction::UserBaseAction;

  void performAction(AttributedString& text) override;

  // Fixes the attributes over the whole text, clears the general pasteboard and writes the text as
  // its only item.
  static void writeToGeneralPasteboard(AttributedString& text);
  // The last plain string on the general pasteboard, without attributes and with its line breaks
  // converted to "\n"; empty when there is none.
  static AttributedString generalPasteboardText();
};

class CopyTextToClipAction : public QVCopyTextToClipAction {
 public:
  using QVCopyTextToClipAction::QVCopyTextToClipAction;
};

class QVAppendTextToClipAction : public UserBaseAction {
 public:
  using UserBaseAction::UserBaseAction;
};

class QVPasteTextFromClipAction : public UserBaseAction {
 public:
  using UserBaseAction::UserBaseAction;

  void performAction(AttributedString& text) override;
};

class AppendToClipAction : public UserBaseAction {
 public:
  using UserBaseAction::UserBaseAction;

  void performAction(AttributedString& text) override;
};

class PasteFromClipAction : public UserBaseAction {
 public:
  using UserBaseAction::UserBaseAction;

  void performAction(AttributedString& text) override;
};

}  // namespace qv
