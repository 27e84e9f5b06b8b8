// The texts of an action row's header, worked out from the row's atom and its editor's title: the
// title with the user's custom title, a collapsed note's first lines, the child count and the
// header's tooltip. The row container shows them; they are kept apart so that the rules can be
// read and tested without a row.
#pragma once

#include "engine/QVActionAtom.h"
#include "platform/String.h"

namespace qv::cleaner_editor {

// The title of a row: `calculatedTitle` when `customTitle` is empty; for a custom title that
// begins with "+", "* <calculated> : <rest>" where rest drops the "+" and one space after it; for
// any other custom title, "* <custom>".
String rowTitle(const String& calculatedTitle, const String& customTitle);

// rowTitle over the atom's custom title; a user note with hidden details adds " : " and its text,
// each line feed shown as "…", so its first lines stay readable in the header.
String headerTitle(const QVActionAtom& atom, const String& calculatedTitle);

// The number of the atom's children in decimal, or "" for none.
String childCountText(const QVActionAtom& atom);

// The header's tooltip: the comment; for a user note with text, the text, below the comment and an
// en dash on its own line when there is a comment.
String headerToolTip(const QVActionAtom& atom);

}  // namespace qv::cleaner_editor
