/*
 * Rewrites cleaner records of format 5 as dictionaries of format 6, either one at a time or for
 * all matching files below a folder. The flat list of actions becomes the "main" part under
 * "subMain", with identifiers renamed and some settings moved from the parameters to the action.
 * The folder route collects and reads the files first and then runs each record through the same
 * single conversion. The result carries version 3, the number by which QVCleanerImporterHelper
 * knows format 6. Apart from the constant identifier table, nothing is kept between calls.
 */
#include "import/V5Upgrader.h"

#include <algorithm>
#include <map>

#include "helpers/KQDictionaryUtilities.h"
#include "platform/FileIO.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/Uuid.h"

namespace qv {

namespace {

// Named on its own because convertQuorvane5Actions compares the mapped identifier with it, so the
// table entry and that test must agree.
inline constexpr StringView findReplace = u"quorvane.findreplace";

// Built on the first call and kept for the life of the program. An identifier that is not listed
// is no error: convertQuorvane5Actions leaves it as it stands.
const std::map<String, String, std::less<>>& identifierTable() {
  static const std::map<String, String, std::less<>> table{
      {u"com.ostrevan.quorvane.automator.applycleaner", u"quorvane.applycleaner"},
      {u"com.ostrevan.quorvane.automator.findreplace", String(findReplace)},
      {u"com.ostrevan.quorvane.automator.findreplace.repeating", u"quorvane.findreplace.repeating"},
      {u"com.ostrevan.quorvane.automator.wraptext", u"quorvane.wraptext"},
      {u"com.ostrevan.quorvane.automator.quotetext", u"quorvane.quotetext"},
      {u"com.ostrevan.quorvane.automator.inserttext", u"quorvane.inserttext"},
      {u"com.ostrevan.quorvane.automator.tagtext", u"quorvane.tagtext"},
      {u"com.ostrevan.quorvane.automator.sortlines", u"quorvane.sortlines"},
      {u"com.ostrevan.quorvane.automator.prefix.add", u"quorvane.prefix.add"},
      {u"com.ostrevan.quorvane.automator.prefix.remove", u"quorvane.prefix.remove"},
      {u"com.ostrevan.quorvane.automator.suffix.add", u"quorvane.suffix.add"},
      {u"com.ostrevan.quorvane.automator.suffix.remove", u"quorvane.suffix.remove"},
      {u"com.ostrevan.quorvane.automator.extracttext", u"quorvane.extracttext"},
      {u"com.ostrevan.quorvane.automator.applytofoundtext", u"quorvane.findtext.applycleaner"},
      {u"com.ostrevan.quorvane.automator.stylefoundtext", u"quorvane.findtext.applystyle"},
      {u"com.ostrevan.quorvane.automator.findstyle", u"quorvane.findstyle"},
      {u"com.ostrevan.quorvane.automator.settextstyle", u"quorvane.style.text"},
      {u"com.ostrevan.quorvane.automator.tagstyledtext", u"quorvane.tag.styledtext"},
      {u"com.ostrevan.quorvane.automator.runworkflow", u"quorvane.runworkflow"},
  };
  return table;
}

// The root dictionary of the property list in the file at `path`; none for anything else.
std::optional<Value::Dictionary> readDictionary(const std::filesystem::path& path) {
  // None covers a file that cannot be read, one that is no property list and one whose root is not
  // a dictionary. collectFileContents logs one message for all three.
  const std::optional<std::string> bytes = platform::readFile(path);
  if (!bytes) return std::nullopt;
  Result<Value> root = platform::readPropertyList(*bytes);
  if (!root || !root.value().isDictionary()) return std::nullopt;
  return std::move(*root.value().dictionary());
}

}  // namespace

Value V5Upgrader::dict(const Value::Dictionary& dictionary, StringView key, Value defaultValue) {
  const auto found = dictionary.find(key);
  // The default stands in only for an absent key. A value of an unexpected kind is passed on as
  // stored, so a number under "name" stays a number.
  return found != dictionary.end() ? found->second : std::move(defaultValue);
}

Value::Dictionary V5Upgrader::convertV5toV6Format(const Value::Dictionary& cleaner) const {
  // Tested for being an array below. With no such array the cleaner is still converted, with an
  // empty list of actions.
  const auto actions = cleaner.find(u"actions");
  // Built from nothing, so keys of the old record that are not named here are lost. The uuid is
  // made fresh on each call: converting the same record twice gives two different uuids.
  return Value::Dictionary{
      {u"minRequired", u"6.0"},
      {u"version", int64_t{3}},
      {u"name", dict(cleaner, u"name", u"Untitled")},
      {u"description", dict(cleaner, u"description", u"")},
      {u"author", dict(cleaner, u"author", u"")},
      {u"uuid", platform::makeUuid()},
      {u"revision", dict(cleaner, u"revision", int64_t{1})},
      {u"subMain",
       Value::Dictionary{{u"name", u"main"},
                         {u"actions", convertQuorvane5Actions(actions != cleaner.end() && actions->second.isArray()
                                                                  ? *actions->second.array()
                                                                  : Value::Array())}}},
      {u"subList", Value::Array()},
  };
}

Value::Array V5Upgrader::convertQuorvane5Actions(const Value::Array& actions) const {
  Value::Array converted;
  for (const Value& action : actions) {
    // Elements that are not dictionaries are dropped and the rest keep their order, so the result
    // can be shorter than the input.
    if (!action.isDictionary()) continue;
    // A copy, since the input is const. Keys of the action that are not touched below are carried
    // over as they are.
    Value::Dictionary atom = *action.dictionary();
    bool mappedToFindReplace = false;
    if (const auto identifier = atom.find(u"identifier"); identifier != atom.end() && identifier->second.isString()) {
      const auto mapped = identifierTable().find(*identifier->second.string());
      if (mapped != identifierTable().end()) {
        identifier->second = mapped->second;
        // True for the plain find and replace action alone. The repeating variant maps to a
        // different identifier and so gets no granularity.
        mappedToFindReplace = mapped->second == findReplace;
      }
    }
    const auto stored = atom.find(u"parameters");
    // Also a copy. Parameters that are absent or not a dictionary become an empty one, so each
    // converted action has a dictionary under this key.
    Value::Dictionary parameters =
        stored != atom.end() && stored->second.isDictionary() ? *stored->second.dictionary() : Value::Dictionary();
    // The flag moves from the parameters to the action, and must be read before the erase below.
    // Parameters holding "enabled" false and "find" leave the action with "enabled" false and the
    // parameters with "find" alone.
    atom[u"enabled"] = boolForKey(parameters, u"enabled", true);
    parameters.erase(u"enabled");
    atom[u"collapsed"] = false;
    atom[u"showNote"] = false;
    atom[u"userNote"] = u"";
    // Replaces a granularity that the parameters may already hold.
    if (mappedToFindReplace) parameters[u"granularity"] = int64_t{0};
    // Stored last, because the dictionary is moved from here and the steps above still need it.
    atom[u"parameters"] = std::move(parameters);
    converted.emplace_back(std::move(atom));
  }
  return converted;
}

Value::Array V5Upgrader::importAllQuorvane5Files() const { return convertArraytoV6Format(collectFileContents()); }

// A file that cannot be read is logged and skipped, so the result may hold fewer records than
// there are files. The records follow the sorted order of the paths.
std::vector<Value::Dictionary> V5Upgrader::collectFileContents() const {
  std::vector<Value::Dictionary> cleaners;
  // The call returns files, not folders, so each path can be read directly.
  for (const std::filesystem::path& file : customCleanerFoldersArray()) {
    if (std::optional<Value::Dictionary> cleaner = readDictionary(file)) {
      cleaners.push_back(std::move(*cleaner));
    } else {
      platform::Log::system("Unable to open the custom cleaner: " + file.string());
    }
  }
  return cleaners;
}

Value::Array V5Upgrader::convertArraytoV6Format(const std::vector<Value::Dictionary>& cleaners) const {
  Value::Array converted;
  converted.reserve(cleaners.size());
  // One record out for each one in, in the same order, so the two lists can be matched by index.
  for (const Value::Dictionary& cleaner : cleaners) converted.emplace_back(convertV5toV6Format(cleaner));
  return converted;
}

std::vector<std::filesystem::path> V5Upgrader::customCleanerFoldersArray() const {
  // The path is relative to the data folder of the platform, and the extension is given without
  // its dot.
  return fileArrayWithSubpath("Quorvane/Custom Cleaners", "ccleaner", false);
}

// Finds regular files at any depth below the folder. If the folder does not exist the result is
// empty, and an error during the walk ends it with the files found so far.
std::vector<std::filesystem::path> V5Upgrader::fileArrayWithSubpath(const std::filesystem::path& subpath,
                                                                    std::string_view extension,
                                                                    bool /*includeShared*/) const {
  namespace fs = std::filesystem;
  const std::string wanted = "." + std::string(extension);
  std::vector<fs::path> files;
  std::error_code error;
  // Symbolic links to folders are not followed (the default), so a loop ends.
  fs::recursive_directory_iterator entries(platform::Folders::dataHome() / subpath,
                                           fs::directory_options::skip_permission_denied, error);
  for (const fs::recursive_directory_iterator end; !error && entries != end; entries.increment(error)) {
    std::string found = entries->path().extension().string();
    // Only the found extension is put in lower case, so the wanted one must be passed in lower
    // case: "ccleaner" then matches "Mine.CCleaner" too. The lambda takes unsigned char because
    // tolower is undefined for negative values.
    std::transform(found.begin(), found.end(), found.begin(), [](unsigned char c) { return std::tolower(c); });
    std::error_code unreadable;  // a broken link is passed over, and the walk goes on
    if (found == wanted && entries->is_regular_file(unreadable)) files.push_back(entries->path());
  }
  // The walk has no fixed order, so sorting by path makes the result repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace qv
