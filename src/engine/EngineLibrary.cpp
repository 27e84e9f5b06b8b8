/*
 * Resolves a cleaner token by mapping older names through a table built on first use, then asking
 * the subclass's cleanerForToken.
 */
#include "engine/EngineLibrary.h"

#include "platform/CaseMapping.h"

namespace qv {

namespace {

String aliasKey(const String& name) {
  return !name.empty() && name.front() == u'#' ? name : platform::lowercase(name);
}

}  // namespace

const std::map<String, String, std::less<>>& BuiltinLibrary::aliasTable() const {
  static const std::map<String, String, std::less<>> table = [] {
    std::map<String, String, std::less<>> aliases;
    aliases.emplace(aliasKey(u"Convert to Internet Friendly Text"), u"#NETTEXT");
    return aliases;
  }();
  return table;
}

CleanerPtr BuiltinLibrary::cleaner(const String& token) {
  const auto alias = aliasTable().find(aliasKey(token));
  // A token without an alias is passed on as given, not as its lower-cased key.
  return cleanerForToken(alias != aliasTable().end() ? alias->second : token);
}

}  // namespace qv
