// QVPrefsMigration brings the settings of an earlier version up to the current key set: it drops
// keys that no longer exist, moves the values of renamed keys to their new names, and removes
// deprecated and developer-only keys. The application runs it on the first launch of a new
// version.
//
// What callers may rely on:
//  - Everything works on the standard user defaults of the moment (QVPreferences::store()).
//  - A moved value replaces whatever the new key held; a key with nothing stored is skipped.
//  - Running it again changes nothing, except that a value set since then under one of the keys
//    it removes is removed again (the registered default applies).
//  - Nothing here fails or logs.
//
// Main thread only.
#pragma once

#include <vector>

#include "platform/String.h"

namespace qv {

class QVPrefsMigration {
 public:
  // Removes the dropped keys, applies the key moves in order, then removes the deprecated keys.
  static void updateOlderPreferences();

  // When something is stored under `oldKey`, stores it under `newKey` and removes `oldKey`.
  static void renameKey(StringView oldKey, StringView newKey);
  // Removes each key in order.
  static void removeKeysInArray(const std::vector<StringView>& keys);
  // Every key move, old name to new, in order.
  static void updateKeyList();
  // The deprecated keys, then developCleanupPreferences.
  static void removeDeprecatedKeys();
  // "AppToolbarStyle", "AppToolbarDisplayMode", "AppToolbarSizeMode", "DevelopNewMyLibraryDesign",
  // "DevelopCustomIconTester".
  static void developCleanupPreferences();
};

}  // namespace qv
