// PasteboardCleaner cleans the contents of a pasteboard in place with a cleaner, keeping rich text
// rich and plain text plain. It is the pasteboard half of the application's client delegate: every
// clean request from outside the editor windows ends here.
//
// What callers may rely on:
//  - The classes read: plain strings alone when the pasteboard has plain text but no rich item
//    (RTF, RTFD, HTML or the private attributed-string array); otherwise attributed strings first, then
//    QVAttributedStringArray, so an item with both RTF and the array type reads as an attributed
//    string.
//  - Each object is cleaned with `cleaner` (a token or a name, as the engine takes it) and the
//    pasteboard is cleared once and written once, one item per object in the order read: an
//    attributed string in its rich forms, a string as plain text alone, an array as an array of
//    the cleaned items under its private type.
//  - The pasteboard is left as it was when nothing on it reads as one of those classes, and when
//    the process has no engine yet (cleaning before the engine starts changes nothing).
//  - A cleaner that names nothing still rewrites the contents (the texts unchanged), so other
//    forms the items carried are replaced by those the objects are written in.
//
// Main thread only; synchronous: when `cleanPasteboard` returns, the pasteboard holds the result.
#pragma once

#include "platform/Pasteboard.h"
#include "platform/String.h"

namespace qv {

class PasteboardCleaner {
 public:
  static void cleanPasteboard(platform::Pasteboard& pasteboard, const String& cleaner);
};

}  // namespace qv
