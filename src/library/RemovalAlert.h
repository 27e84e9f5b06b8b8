// RemovalAlert holds the texts of the alert that confirms deleting library items, built from the
// items' names; the library window shows it, the logic decides what it says.
//
//  - message: the localised "Delete Item?" for exactly one item, "Delete Items?" otherwise (none
//    included).
//  - informativeText: the names as a bracketed list of quoted literals, `["Tidy", "Say \"hi\""]`,
//    then looked up as a localisation key (shown as built when the table has no entry). Inside the
//    quotes, `"` and `\` are escaped with a backslash, tab, line feed, carriage return and NUL as
//    \t, \n, \r and \0, and the other control characters (C0, DEL, C1) as \u{X} with upper-case
//    hex digits: nothing in a name can close the quote or break the line.
//  - buttons: the localised "Delete" (first, the default) and "Cancel".
//  - backup option: titled the localised "Backup MyLibrary before deleting", and on every time an
//    alert is built.
#pragma once

#include <vector>

#include "library/EditorNavItem.h"

namespace qv {

struct RemovalAlert {
  String message;
  String informativeText;
  String deleteButton;
  String cancelButton;
  String backupOptionTitle;
  bool backupOptionOn = true;

  static RemovalAlert forItems(const std::vector<EditorNavItem>& items);
};

// `names` written as a bracketed list of quoted string literals, as described above.
String quotedList(const std::vector<String>& names);

}  // namespace qv
