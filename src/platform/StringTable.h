// String tables: the localisable texts the system reads from its resources, one `.strings` file per
// table under the resource folder ("Tokens" is Tokens.strings, the default table is
// Localizable.strings).
//
// File format: `"key" = "value";` entries, C and C++ comments, the escapes \" \\ \n \t \r and \Uxxxx.
// A malformed file yields the entries read before the fault; a missing file yields an empty table.
//
// The resource folder is $QV_RESOURCE_DIR when set, else the folder built into the binary. Tables
// are loaded once on first use and kept by the process's StringTables (PlatformServices).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/String.h"

namespace qv::platform {

class StringTable {
 public:
  // Parses the text of a `.strings` file.
  static StringTable parse(std::string_view utf8);

  // The process-wide table `name` ("Tokens", "BBTokens", "Localizable", ...). The reference stays
  // valid until the tables are reloaded or the services replaced.
  static const StringTable& named(const std::string& name);
  // Forgets every loaded table, so the next `named` reads the files again (tests move the folder).
  static void reloadAll();
  static std::string resourceDirectory();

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
  void reloadAll() { loaded_.clear(); }

 private:
  std::map<std::string, std::unique_ptr<StringTable>, std::less<>> loaded_;
};

// NSLocalizedString: the entry of `table` (the default table when empty), else `fallback`, else the key.
String localizedString(const String& key, const std::string& table = {}, const String* fallback = nullptr);

}  // namespace qv::platform
