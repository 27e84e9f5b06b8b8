// Pins the output of every built-in cleaner on one mixed text (curly quotes, dashes, no-break
// spaces, accented and CJK words, tabs, runs of spaces and blank lines), so that a change meant
// only to make a cleaner faster cannot change what it writes.
//
// Each row of fixtures/builtin-digests.txt is a token and the FNV-1a 64 digest of the UTF-8 form
// of fixtures/mixed-text.txt cleaned with it through the clean entry. When a behaviour changes on
// purpose, rewrite the table with
//   QV_UPDATE_DIGESTS=1 build/bin/tests_library --gtest_filter=BuiltinOutputDigest.*
// and commit it with the change. The text itself comes from `bench/compare --megabytes 0.096
// --write-text tests/fixtures/mixed-text.txt`.
#include <gtest/gtest.h>
#include <unicode/uloc.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "engine/CleanEntry.h"
#include "library/BaseCleaners.h"
#include "library/BaseLibrary.h"
#include "platform/SpellChecker.h"
#include "support/ScopedServices.h"

namespace qv {
namespace {

const std::string TablePath = QV_FIXTURE_DIR "/builtin-digests.txt";

// Cleaners whose output is not a function of the text alone.
const std::set<String, std::less<>> Exceptions = {
    u"#LINE_RANDOMIZE",       // a random shuffle
    u"#DATENOW",              // inserts today's date
    u"#NOTIFY_STATS",         // posts statistics as a desktop notification
    u"#NOTIFY_STATS_REMOVE",  // removes that notification
};

uint64_t fnv1a64(const std::string& bytes) {
  uint64_t hash = 0xcbf29ce484222325ULL;
  for (const unsigned char byte : bytes) {
    hash ^= byte;
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

std::string hex(uint64_t value) {
  std::ostringstream out;
  out << std::hex;
  out.width(16);
  out.fill('0');
  out << value;
  return out.str();
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// token -> digest; rows are "TOKEN DIGEST", lines starting with '#' and a space are comments.
std::map<std::string, std::string> readTable() {
  std::map<std::string, std::string> table;
  std::istringstream in(readFile(TablePath));
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line.rfind("# ", 0) == 0) continue;
    const size_t space = line.find(' ');
    table[line.substr(0, space)] = space == std::string::npos ? "" : line.substr(space + 1);
  }
  return table;
}

void writeTable(const std::map<std::string, std::string>& table) {
  std::ofstream out(TablePath, std::ios::binary | std::ios::trunc);
  out << "# FNV-1a 64 of each built-in cleaner's UTF-8 output on mixed-text.txt.\n"
         "# Rewrite with QV_UPDATE_DIGESTS=1 build/bin/tests_library --gtest_filter=BuiltinOutputDigest.*\n";
  for (const auto& [token, digest] : table) out << token << ' ' << digest << '\n';
}

class BuiltinOutputDigest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Case mapping and collation follow the default locale; pin it so the table holds anywhere.
    UErrorCode status = U_ZERO_ERROR;
    uloc_setDefault("en_US", &status);
    // The fixture dictionary, so the spell-checking cleaners do not depend on the machine's.
    services_->spellChecker = std::make_shared<platform::SpellChecker>(QV_FIXTURE_DIR "/hunspell", "test");
    auto& builtins = dynamic_cast<BaseLibrary&>(services_.startBuiltinEngine().baseLibrary());
    table_ = &dynamic_cast<const BaseCleaners&>(builtins.baseCleaners());
  }

  test::ScopedServices services_;
  const BaseCleaners* table_ = nullptr;
};

TEST_F(BuiltinOutputDigest, EveryBuiltinWritesWhatItWroteBefore) {
  const std::string bytes = readFile(QV_FIXTURE_DIR "/mixed-text.txt");
  ASSERT_GT(bytes.size(), 64u * 1024) << "missing fixture mixed-text.txt";
  const String original = fromUtf8(bytes);

  std::map<std::string, std::string> actual;
  for (const String& token : table_->order()) {
    if (token.starts_with(u"#LABEL:") || token == u"#SPACER" || Exceptions.contains(token)) continue;
    AttributedString text(original);
    cleanWith(text, token);
    actual[toUtf8(token)] = hex(fnv1a64(toUtf8(text.string())));
  }
  ASSERT_GT(actual.size(), 100u);

  if (const char* update = std::getenv("QV_UPDATE_DIGESTS"); update != nullptr && std::string(update) == "1") {
    writeTable(actual);
    GTEST_SKIP() << "rewrote " << TablePath;
  }
  const std::map<std::string, std::string> expected = readTable();
  for (const auto& [token, digest] : actual) {
    const auto row = expected.find(token);
    if (row == expected.end()) {
      ADD_FAILURE() << token << " has no row in the table (a new built-in: rewrite the table)";
    } else {
      EXPECT_EQ(digest, row->second) << token << " writes something else than before";
    }
  }
  for (const auto& [token, digest] : expected) {
    EXPECT_TRUE(actual.contains(token)) << token << " is in the table but no longer a built-in";
  }
}

}  // namespace
}  // namespace qv
