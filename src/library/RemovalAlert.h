// RemovalAlert holds the texts of the alert that confirms deleting library items, built from the
// items' names; the library window shows it, the logic decides what it says.
//
//  - message: the localised "Delete Item?" for exactly one item, "Delete Items?" otherwise (none
//    included).
//  - informativeText: the names as a person reads them, each in typographic quotation marks and
//    separated by commas, `“Tidy”, “Say "hi"”`, then looked up as a localisation key (shown as
//    built when the table has no entry). Control characters in a name are shown as escapes (tab,
//    line feed, carriage return and NUL as \t, \n, \r and \0, the others of C0, DEL and C1 as
//    \u{X} with upper-case hex digits), so no name can break the line.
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

// `names` quoted and separated as described above.
String quotedNames(const std::vector<String>& names);

}  // namespace qv
