#include "cli/CleanersCommand.h"

#include <unistd.h>

#include "cli/CliEngine.h"
#include "cli/TextStreams.h"

namespace qv::cli {

namespace {

void appendCleaners(const GroupPtr& group, String& listing) {
  if (!group) return;
  for (const GroupItem& item : group->items()) {
    if (item.type != GroupItem::ItemType::token) continue;
    listing += item.value + u"\t" + item.name + u"\n";
  }
}

}  // namespace

int CleanersCommand::run(const std::vector<std::string>& args) {
  if (!args.empty()) return fail("cleaners takes no arguments");
  QuorvaneEngine& engine = startedEngine();
  String listing;
  appendCleaners(engine.baseLibrary().builtinCleanerList(), listing);
  appendCleaners(engine.myLibrary().allCleanersGroup(), listing);
  if (Result<void> written = writeUtf8(STDOUT_FILENO, listing); !written) return fail(written.error().message);
  return ExitSuccess;
}

}  // namespace qv::cli
