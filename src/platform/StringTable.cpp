/*
 * Turns quoted key and value pairs from UTF-8 text into an in-memory table and answers lookups
 * from a cache of such tables. A lookup by table name goes through the process services to the
 * cache, which reads and parses the file on a miss while holding its mutex. Parsing is one forward
 * pass over a single position that the reading helpers share. Reloading empties the cache but
 * keeps the old tables alive, so references already handed out still hold.
 */
#include "platform/StringTable.h"
#include "platform/HexDigits.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/ResourceDirectory.h"

#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <vector>

namespace qv::platform {

namespace {

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  // Reads entries until the end or the first malformed one.
  void readInto(std::map<String, String, std::less<>>& entries) {
    while (skipSpaceAndComments()) {
      String key, value;
      if (!readQuoted(key)) return;
      skipSpaceAndComments();
      if (!consume('=')) return;
      skipSpaceAndComments();
      if (!readQuoted(value)) return;
      skipSpaceAndComments();
      if (!consume(';')) return;
      // Stored only once the semicolon is read, so a broken entry leaves nothing behind. A
      // repeated key takes the later value.
      entries[std::move(key)] = std::move(value);
    }
  }

 private:
  bool atEnd() const { return pos_ >= text_.size(); }

  // Returns false at the end of the text.
  bool skipSpaceAndComments() {
    while (!atEnd()) {
      char c = text_[pos_];
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
        ++pos_;
      } else if (text_.substr(pos_, 2) == "//") {
        size_t end = text_.find('\n', pos_);
        pos_ = end == std::string_view::npos ? text_.size() : end + 1;
      } else if (text_.substr(pos_, 2) == "/*") {
        size_t end = text_.find("*/", pos_ + 2);
        // An unclosed comment swallows the rest of the text, which then reads as its end.
        pos_ = end == std::string_view::npos ? text_.size() : end + 2;
      } else {
        return true;
      }
    }
    return false;
  }

  bool consume(char c) {
    if (atEnd() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }

  // Appends to `out`, which may hold partial text when this answers false. Plain characters gather
  // as UTF-8 in `bytes` and are converted in runs, so a multi-byte character is never split.
  bool readQuoted(String& out) {
    if (!consume('"')) return false;
    std::string bytes;
    while (!atEnd()) {
      char c = text_[pos_++];
      if (c == '"') {
        out += fromUtf8(bytes);
        return true;
      }
      if (c != '\\' || atEnd()) {
        bytes.push_back(c);
        continue;
      }
      char e = text_[pos_++];
      switch (e) {
        case 'n': bytes.push_back('\n'); break;
        case 't': bytes.push_back('\t'); break;
        case 'r': bytes.push_back('\r'); break;
        case 'U':
        case 'u': {
          // Exactly four hexadecimal digits: a shorter escape must not swallow the closing quote.
          char16_t unit = 0;
          for (int digit = 0; digit < 4; ++digit, ++pos_) {
            const int value = atEnd() ? -1 : hexDigitValue(static_cast<unsigned char>(text_[pos_]));
            if (value < 0) return false;
            // Each digit shifts the earlier ones up four bits: 00e9 gives 0, 0, 0xe, then 0xe9.
            unit = static_cast<char16_t>(unit << 4 | value);
          }
          // The bytes so far go out first to keep the order. The unit is UTF-16 and bypasses the
          // conversion, so two escapes in a row can form a surrogate pair.
          out += fromUtf8(bytes);
          bytes.clear();
          out.push_back(unit);
          break;
        }
        // Covers the escaped quote and backslash; any other escaped character stands for itself.
        default: bytes.push_back(e); break;
      }
    }
    return false;
  }

  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

StringTable StringTable::parse(std::string_view utf8) {
  StringTable table;
  Parser(utf8).readInto(table.entries_);
  return table;
}

const StringTable& StringTable::named(const std::string& name) {
  return platformServices().stringTables.named(name);
}

void StringTable::reloadAll() { platformServices().stringTables.reloadAll(); }

const StringTable& StringTables::named(const std::string& name) {
  std::lock_guard lock(mutex_);
  const auto found = current_.find(name);
  if (found != current_.end()) return *found->second;
  // Read under the lock: each table is read once, and only the first lookups of a table wait.
  const auto path = resourceDirectory() / (name + ".strings");
  std::ifstream file(path, std::ios::binary);
  std::stringstream contents;
  if (file) {
    contents << file.rdbuf();
  } else {
    Log::system("Missing string table: " + path.string());
  }
  // A missing file is cached as an empty table too, so it is logged once until a reload.
  auto table = std::make_unique<const StringTable>(StringTable::parse(contents.str()));
  return *current_.emplace(name, std::move(table)).first->second;
}

void StringTables::reloadAll() {
  std::lock_guard lock(mutex_);
  // Moving the pointer leaves the table at its address.
  for (auto& [name, table] : current_) retired_.push_back(std::move(table));
  current_.clear();
}

const String& StringTable::lookup(const String& key, const String& fallback) const {
  auto found = entries_.find(key);
  return found == entries_.end() ? fallback : found->second;
}

String localizedString(const String& key, const std::string& table, const String* fallback) {
  const String& value = StringTable::named(table.empty() ? "Localizable" : table).lookup(key, fallback ? *fallback : key);
  return value;
}

}  // namespace qv::platform
