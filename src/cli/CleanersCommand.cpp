#include "cli/CleanersCommand.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

#include "cli/CliEngine.h"
#include "cli/TextStreams.h"
#include "library/MyLibrary.h"
#include "library/NameOrder.h"

namespace qv::cli {

namespace {

void appendCleaners(const GroupPtr& group, String& listing) {
  if (!group) return;
  for (const GroupItem& item : group->items()) {
    if (item.type != GroupItem::ItemType::token) continue;
    listing += item.value + u"\t" + item.name + u"\n";
  }
}

// The engine runs a user cleaner by the key the library file stores it under, which need not be
// the uuid inside it, so the listing shows that key.
void appendUserCleaners(const MyLibrary& library, String& listing) {
  struct Row {
    String nameKey;
    const String* key;
    const String* name;
  };
  std::vector<Row> rows;
  rows.reserve(library.cleaners().items().size());
  for (const auto& [key, cleaner] : library.cleaners().items()) {
    rows.push_back({nameKey(cleaner->name()), &key, &cleaner->name()});
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return compareNameKeys(a.nameKey, b.nameKey) < 0; });
  for (const Row& row : rows) listing += *row.key + u"\t" + *row.name + u"\n";
}

}  // namespace

int CleanersCommand::run(const std::vector<std::string>& args) {
  if (!args.empty()) return fail("cleaners takes no arguments");
  QuorvaneEngine& engine = startedEngine();
  String listing;
  appendCleaners(engine.baseLibrary().builtinCleanerList(), listing);
  if (const auto* library = dynamic_cast<const MyLibrary*>(&engine.myLibrary())) appendUserCleaners(*library, listing);
  if (Result<void> written = writeUtf8(STDOUT_FILENO, listing); !written) return fail(written.error().message);
  return ExitSuccess;
}

}  // namespace qv::cli
