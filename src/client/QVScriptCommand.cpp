/*
 * Runs each script command by reading its direct parameter and arguments leniently, calling the
 * shared client and wrapping the answer in a Value. makeScriptCommand picks the class from a table
 * of names and hands it the parameters, after which performDefaultImplementation does the work.
 * The argument readers turn a missing key and a wrong type into the same empty result, so each
 * command needs just one default. Some commands also tell an absent argument dictionary from an
 * empty one: the first ends them early, the second lets them run on defaults.
 */
#include "client/QVScriptCommand.h"

#include <functional>
#include <utility>

#include "client/QVClient.h"
#include "platform/CaseMapping.h"
#include "platform/Pasteboard.h"
#include "platform/StringTable.h"

namespace qv {

namespace {

String localized(StringView key) { return platform::localizedString(String(key)); }

Value stringList(std::vector<String> texts) {
  Value::Array list;
  list.reserve(texts.size());
  for (String& text : texts) list.emplace_back(std::move(text));
  return Value(std::move(list));
}

// The pasteboard the direct parameter names, else the general one.
template <typename Use>
void withPasteboard(const String* name, Use use) {
  // Only a missing name means the general pasteboard; an empty text is still passed on as a name.
  if (!name) return use(platform::Pasteboard::general());
  // The shared pointer is held here so that the pasteboard lives until the callback has finished.
  const std::shared_ptr<platform::Pasteboard> named = platform::Pasteboard::named(*name);
  use(*named);
}

}  // namespace

QVClient& QVScriptCommand::client() { return *QVClient::shared(); }

const String* QVScriptCommand::directText() const {
  // A file parameter holds the other alternative of the variant, so it gives nullptr just as a
  // value that is not text does.
  const Value* value = std::get_if<Value>(&directParameter_);
  return value ? value->string() : nullptr;
}

const Value* QVScriptCommand::argument(StringView key) const {
  // The pointer handed back points into the command's own dictionary and must not outlive the
  // command.
  if (!evaluatedArguments_) return nullptr;
  const auto found = evaluatedArguments_->find(key);
  return found == evaluatedArguments_->end() ? nullptr : &found->second;
}

std::optional<String> QVScriptCommand::textArgument(StringView key) const {
  const Value* value = argument(key);
  if (!value || !value->isString()) return std::nullopt;
  return *value->string();
}

std::optional<bool> QVScriptCommand::booleanArgument(StringView key) const {
  const Value* value = argument(key);
  // The type is checked before reading, so the text "true" counts as absent and leaves the
  // caller's default in force.
  if (!value || !value->isBool()) return std::nullopt;
  return value->boolOr();
}

// Does not look at the direct parameter, unlike QVCmdCleanPasteboard, which lets it choose the
// pasteboard.
Value QVCmdCleanClipboard::performDefaultImplementation() {
  if (const std::optional<String> cleaner = textArgument(ScriptArgumentKey::cleanerName)) {
    client().cleanClipboardWith(*cleaner);
  }
  return {};
}

Value QVCmdMakePlainPasteboard::performDefaultImplementation() {
  withPasteboard(directText(), [](platform::Pasteboard& pasteboard) {
    // The text is taken out before the types are declared anew, so it can be written back whatever
    // that does to the old contents.
    std::optional<String> text = pasteboard.string(platform::PasteboardTypeString);
    if (!text) return;
    pasteboard.declareTypes({String(platform::PasteboardTypeString)});
    pasteboard.setString(std::move(*text), platform::PasteboardTypeString);
  });
  return {};
}

Value QVCmdCleanPasteboard::performDefaultImplementation() {
  const std::optional<String> cleaner = textArgument(ScriptArgumentKey::cleanerName);
  if (!cleaner) return {};
  withPasteboard(directText(),
                 [&](platform::Pasteboard& pasteboard) { client().cleanPasteboard(pasteboard, *cleaner); });
  return {};
}

Value QVCmdCleanText::performDefaultImplementation() {
  const String* text = directText();
  // Arguments without a cleaner name still go on, with the empty name; no arguments at all end
  // here.
  if (!text || !hasEvaluatedArguments()) return Value(String());
  const String cleaner = textArgument(ScriptArgumentKey::cleanerName).value_or(String());
  // The text travels through a pasteboard of its own, so the user's clipboard is left alone and
  // the client's pasteboard cleaning can be reused.
  const std::shared_ptr<platform::Pasteboard> pasteboard = platform::Pasteboard::unique();
  pasteboard->clearContents();
  pasteboard->setString(*text, platform::PasteboardTypeString);
  client().cleanPasteboard(*pasteboard, cleaner);
  std::vector<String> cleaned = pasteboard->strings();
  // Only the first string is answered, and a pasteboard left without strings gives the empty
  // string.
  return Value(cleaned.empty() ? String() : std::move(cleaned.front()));
}

Value QVCmdCleanFile::performDefaultImplementation() {
  // The parameter must hold a path; a path written as a text value is not taken for a file.
  if (const std::filesystem::path* file = directFile(); file && hasEvaluatedArguments()) {
    client().cleanWithUrl(*file, *evaluatedArguments());
  }
  return {};
}

Value QVCmdPickCleaner::performDefaultImplementation() {
  if (!hasEvaluatedArguments()) return Value(QVClient::cancelToken);
  // The default is the localised group name rather than an id, so it has to agree with the name
  // the group bears in the current language.
  const String start = textArgument(ScriptArgumentKey::startingGroup).value_or(localized(u"Standard"));
  const bool asToken = booleanArgument(ScriptArgumentKey::asToken).value_or(false);
  const String token = client().showPickListWithStart(start);
  // A cancel goes through nameFor as well, and reaches the script as "#CANCEL" because unknown
  // tokens come back unchanged.
  return Value(asToken ? token : client().nameFor(token));
}

Value QVCmdGroupNames::performDefaultImplementation() {
  // Stays in force for a missing limit and for one that matches neither word.
  QVGroupType limit = QVGroupType::all;
  if (const std::optional<String> value = textArgument(ScriptArgumentKey::limitValue)) {
    const String lowered = platform::lowercase(*value);
    // Only the argument is lowercased, so the localised words must be lowercase to match:
    // "Built-In" becomes "built-in" and selects the built-in groups without the library.
    if (lowered == localized(u"built-in")) {
      limit = QVGroupType::builtinWithoutLibrary;
    } else if (lowered == localized(u"user")) {
      limit = QVGroupType::user;
    }
  }
  // The client takes the raw value of the enum, for example 3 for the user groups, so those values
  // must stay in step.
  return stringList(client().grouplist(static_cast<int64_t>(limit)));
}

Value QVCmdGroupItems::performDefaultImplementation() {
  if (!hasEvaluatedArguments()) return stringList({});
  const String name = textArgument(ScriptArgumentKey::groupName).value_or(localized(u"Standard"));
  const bool asToken = booleanArgument(ScriptArgumentKey::asToken).value_or(false);
  const std::optional<Group> group = client().groups().groupNamed(name);
  if (!group) return stringList({});
  std::vector<String> texts;
  texts.reserve(group->items().size());
  // Each item adds exactly one text, labels and separators included, so the token list and the
  // name list of a group line up by position.
  for (const GroupItem& item : group->items()) {
    if (asToken) {
      texts.push_back(listToken(item));
    } else if (item.name.empty() && item.type == GroupItem::ItemType::token) {
      texts.push_back(client().nameFor(item.value));
    } else {
      texts.push_back(item.name);
    }
  }
  return stringList(std::move(texts));
}

Value QVCmdNameToToken::performDefaultImplementation() {
  const String* name = directText();
  return Value(name ? client().tokenFor(*name) : String());
}

Value QVCmdTokenToName::performDefaultImplementation() {
  const String* token = directText();
  return Value(token ? client().nameFor(*token) : String());
}

Value QVCmdTextEncodingList::performDefaultImplementation() { return stringList(client().textEncodingList()); }

Value QVCmdIsValidTextEncoding::performDefaultImplementation() {
  const String* name = directText();
  // Without a text the check is not made and the answer is false.
  return Value(name && client().validateEncodingName(*name));
}

std::unique_ptr<QVScriptCommand> makeScriptCommand(StringView className, ScriptDirectParameter directParameter,
                                                   std::optional<Value::Dictionary> evaluatedArguments) {
  using Maker = std::function<std::unique_ptr<QVScriptCommand>(ScriptDirectParameter, std::optional<Value::Dictionary>)>;
  // The in_place_type tag carries the command class as an ordinary argument, which lets the lambda
  // deduce it; the result is a factory with the one signature the table needs.
  auto maker = []<typename Command>(std::in_place_type_t<Command>) -> Maker {
    return [](ScriptDirectParameter direct, std::optional<Value::Dictionary> arguments) {
      return std::make_unique<Command>(std::move(direct), std::move(arguments));
    };
  };
  // Built once, on the first call. A new command class needs a row here, or its name gives
  // nullptr.
  static const std::pair<StringView, Maker> commands[] = {
      {u"QVCmdCleanClipboard", maker(std::in_place_type<QVCmdCleanClipboard>)},
      {u"QVCmdMakePlainPasteboard", maker(std::in_place_type<QVCmdMakePlainPasteboard>)},
      {u"QVCmdCleanPasteboard", maker(std::in_place_type<QVCmdCleanPasteboard>)},
      {u"QVCmdCleanText", maker(std::in_place_type<QVCmdCleanText>)},
      {u"QVCmdCleanFile", maker(std::in_place_type<QVCmdCleanFile>)},
      {u"QVCmdPickCleaner", maker(std::in_place_type<QVCmdPickCleaner>)},
      {u"QVCmdGroupNames", maker(std::in_place_type<QVCmdGroupNames>)},
      {u"QVCmdGroupItems", maker(std::in_place_type<QVCmdGroupItems>)},
      {u"QVCmdNameToToken", maker(std::in_place_type<QVCmdNameToToken>)},
      {u"QVCmdTokenToName", maker(std::in_place_type<QVCmdTokenToName>)},
      {u"QVCmdTextEncodingList", maker(std::in_place_type<QVCmdTextEncodingList>)},
      {u"QVCmdIsValidTextEncoding", maker(std::in_place_type<QVCmdIsValidTextEncoding>)},
  };
  for (const auto& [name, make] : commands) {
    // The parameters are moved only in the matching row, so the rows passed over leave them
    // intact.
    if (name == className) return make(std::move(directParameter), std::move(evaluatedArguments));
  }
  return nullptr;
}

}  // namespace qv
