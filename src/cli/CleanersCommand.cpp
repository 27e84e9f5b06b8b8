#include "cli/CleanersCommand.h"

#include <unistd.h>

#include "cli/TextStreams.h"
#include "library/BaseCleaners.h"

namespace qv::cli {

int CleanersCommand::run(const std::vector<std::string>& args) {
  if (!args.empty()) return fail("cleaners takes no arguments");
  const Group library = BaseCleaners().listItems();
  String listing;
  for (const GroupItem& item : library.items()) {
    if (item.type != GroupItem::ItemType::token) continue;
    listing += item.value + u"\t" + item.name + u"\n";
  }
  std::string error;
  if (!writeUtf8(STDOUT_FILENO, listing, error)) return fail(error);
  return ExitSuccess;
}

}  // namespace qv::cli
