// String tables: the localisable texts the system reads from its resources, one `.strings` file per
// table under the resource folder ("Tokens" is Tokens.strings, the default table is
// Localizable.strings).
//
// File format: `"key" = "value";` entries, C and C++ comments, the escapes \" \\ \n \t \r and \Uxxxx.
// A malformed file yields the entries read before the fault; a missing file yields an empty table
// and one line in the system log ("Missing string table: " and the path), so missing names are
// never silent.
//
// Tables are read from resourceDirectory() (ResourceDirectory.h), loaded once on first use and kept
// by the process's StringTables (PlatformServices).
//
// Thread-safe: any thread may look up, load and reload. A loaded table never changes, and the
// reference `named` answers stays valid for the life of its StringTables, across `reloadAll` too.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/String.h"

namespace qv::platform {

class StringTable {
 public:
  // Parses the text of a `.strings` file.
  static StringTable parse(std::string_view utf8);

  // The process-wide table `name` ("Tokens", "BBTokens", "Localizable", ...). Cost: one lock; the
  // first lookup of a table reads its file. The reference stays valid until the services are replaced.
  static const StringTable& named(const std::string& name);
  // Forgets every loaded table, so the next `named` reads the files again (tests move the folder).
  // The tables already handed out are kept, not freed.
  static void reloadAll();

  // The value for `key`, or `fallback` when the table has no such entry.
  const String& lookup(const String& key, const String& fallback) const;
  bool contains(const String& key) const { return entries_.count(key) != 0; }
  size_t size() const { return entries_.size(); }
  // Every entry, in key order.
  const std::map<String, String, std::less<>>& entries() const { return entries_; }

 private:
  std::map<String, String, std::less<>> entries_;
};

// The loaded tables of a process, each read from its file on first use. Main thread only.
class StringTables {
 public:
  const StringTable& named(const std::string& name);
  // Tables already handed out move to `retired_`, so their references stay valid.
  void reloadAll();

 private:
  std::mutex mutex_;
  std::map<std::string, std::unique_ptr<const StringTable>, std::less<>> current_;  // guarded by mutex_
  std::vector<std::unique_ptr<const StringTable>> retired_;                         // guarded by mutex_
};

// NSLocalizedString: the entry of `table` (the default table when empty), else `fallback`, else the key.
String localizedString(const String& key, const std::string& table = {}, const String* fallback = nullptr);

}  // namespace qv::platform
