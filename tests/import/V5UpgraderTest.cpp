/*
 * Follows format-5 cleaners on their way to the current format. The first tests look at the
 * format-6 dictionary that V5Upgrader makes: its defaults, its identifiers and the parameters it
 * changes. The next ones send that dictionary on through format 7 and compare the outcome with a
 * cleaner built by hand, both as data and by running it in the engine. The last test writes a
 * folder of files to disk and checks which of them the upgrader picks up.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/CleanEntry.h"
#include "engine/QuorvaneEngine.h"
#include "import/QV6Cleaner.h"
#include "import/QV7CleanerImporter.h"
#include "import/V5Upgrader.h"
#include "library/MyLibrary.h"
#include "platform/FileIO.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "support/ScopedServices.h"

namespace qv {
namespace {

using Dictionary = Value::Dictionary;
using Array = Value::Array;

// A format-5 action has no enabled flag of its own; when a test needs one, it goes in among the
// parameters.
Value v5Action(String identifier, Dictionary parameters) {
  return Dictionary{{u"identifier", std::move(identifier)}, {u"parameters", std::move(parameters)}};
}

// The whole road of a format-5 cleaner: format 6, format 7, the current format.
Dictionary upgraded(const Dictionary& v5) {
  // The format-7 step prints what it was given and made. The capture holds those lines until the
  // function returns.
  platform::Log::Capture quiet;
  const Dictionary v6 = V5Upgrader::defaultUpgrader().convertV5toV6Format(v5);
  // The steps cannot be swapped or skipped, since each reader accepts the output of the one
  // before: the format-6 dictionary becomes a QV6Cleaner, that yields a format-7 cleaner, and its
  // dictionary goes to the last importer.
  return QV7CleanerImporter(QV6Cleaner::makeWithDictionary(v6).quorvane7Cleaner().dictionary()).outDictionary();
}

TEST(V5Upgrader, ConvertsACleanerToTheFormat6Dictionary) {
  // Three actions for three paths: a format-5 find and replace, one that already has its format-6
  // identifier, and one whose identifier is unknown.
  const Dictionary v5{
      {u"name", u"N"},
      {u"version", int64_t{2}},
      {u"actions", Array{v5Action(u"com.ostrevan.quorvane.automator.findreplace",
                                  {{u"enabled", false}, {u"granularity", int64_t{2}}, {u"findString", u"a"}}),
                         v5Action(u"quorvane.findreplace", {{u"granularity", int64_t{2}}}),
                         v5Action(u"com.ostrevan.quorvane.automator.unknown", {})}},
  };
  const V5Upgrader upgrader = V5Upgrader::defaultUpgrader();
  const Dictionary v6 = upgrader.convertV5toV6Format(v5);
  // Format 6 carries version number 3; the 2 of the input is not kept.
  EXPECT_EQ(v6.at(u"version"), Value(int64_t{3}));
  EXPECT_EQ(v6.at(u"minRequired"), Value(u"6.0"));
  EXPECT_EQ(v6.at(u"name"), Value(u"N"));
  EXPECT_EQ(v6.at(u"author"), Value(u""));
  EXPECT_EQ(v6.at(u"revision"), Value(int64_t{1}));
  EXPECT_EQ(v6.at(u"subList"), Value(Array{}));
  // The input has no uuid, so each conversion makes one. Converting the same cleaner twice gives
  // two different cleaners.
  EXPECT_NE(v6.at(u"uuid"), upgrader.convertV5toV6Format(v5).at(u"uuid"));
  EXPECT_EQ(v6.count(u"userVersion"), 0u);

  const Array& actions = *v6.at(u"subMain").find(u"actions")->array();
  ASSERT_EQ(actions.size(), 3u);
  // The enabled flag moves out of the parameters and onto the action, and the other flags and the
  // note are filled with defaults. Granularity 2 becomes 0, while "findString" is carried over as
  // it was.
  EXPECT_EQ(actions[0],
            Value(Dictionary{{u"identifier", u"quorvane.findreplace"},
                             {u"enabled", false},
                             {u"collapsed", false},
                             {u"showNote", false},
                             {u"userNote", u""},
                             {u"parameters", Dictionary{{u"granularity", int64_t{0}}, {u"findString", u"a"}}}}));
  // Only an action that was a format-5 find and replace is forced to granularity 0.
  EXPECT_EQ(*actions[1].find(u"parameters"), Value(Dictionary{{u"granularity", int64_t{2}}}));
  // An action that says nothing about being enabled comes out enabled.
  EXPECT_EQ(*actions[1].find(u"enabled"), Value(true));
  // An unknown identifier is kept, so the action is neither dropped nor renamed.
  EXPECT_EQ(*actions[2].find(u"identifier"), Value(u"com.ostrevan.quorvane.automator.unknown"));

  // Even an empty dictionary converts, with a default name.
  EXPECT_EQ(upgrader.convertV5toV6Format({}).at(u"name"), Value(u"Untitled"));
}

// Fifteen of the nineteen keep their last part and just change prefix. The four that do not are
// applytofoundtext, stylefoundtext, settextstyle and tagstyledtext, so swapping the prefix would
// not be enough.
TEST(V5Upgrader, MapsEveryFormat5IdentifierToItsFormat6One) {
  // Each known identifier is "com.ostrevan.quorvane.automator." followed by the first text.
  const std::pair<StringView, StringView> table[] = {
      {u"applycleaner", u"quorvane.applycleaner"},
      {u"findreplace", u"quorvane.findreplace"},
      {u"findreplace.repeating", u"quorvane.findreplace.repeating"},
      {u"wraptext", u"quorvane.wraptext"},
      {u"quotetext", u"quorvane.quotetext"},
      {u"inserttext", u"quorvane.inserttext"},
      {u"tagtext", u"quorvane.tagtext"},
      {u"sortlines", u"quorvane.sortlines"},
      {u"prefix.add", u"quorvane.prefix.add"},
      {u"prefix.remove", u"quorvane.prefix.remove"},
      {u"suffix.add", u"quorvane.suffix.add"},
      {u"suffix.remove", u"quorvane.suffix.remove"},
      {u"extracttext", u"quorvane.extracttext"},
      {u"applytofoundtext", u"quorvane.findtext.applycleaner"},
      {u"stylefoundtext", u"quorvane.findtext.applystyle"},
      {u"findstyle", u"quorvane.findstyle"},
      {u"settextstyle", u"quorvane.style.text"},
      {u"tagstyledtext", u"quorvane.tag.styledtext"},
      {u"runworkflow", u"quorvane.runworkflow"},
  };
  // All the identifiers go through as the actions of one cleaner, in table order, so each result
  // can be compared with its row by index.
  Array v5Actions;
  for (const auto& [format5, format6] : table) {
    v5Actions.push_back(v5Action(u"com.ostrevan.quorvane.automator." + String(format5), {}));
  }
  const Dictionary v6 = V5Upgrader::defaultUpgrader().convertV5toV6Format({{u"actions", v5Actions}});
  const Array& actions = *v6.at(u"subMain").find(u"actions")->array();
  // Has to stop the test on a mismatch, because the loop below uses the same index for both lists.
  ASSERT_EQ(actions.size(), std::size(table));
  for (size_t row = 0; row < actions.size(); ++row) {
    EXPECT_EQ(*actions[row].find(u"identifier"), Value(String(table[row].second))) << row + 1;
  }
}

TEST(V5Upgrader, ReachesTheCurrentFormatDisabledAndOneRevisionLater) {
  const Dictionary out = upgraded(
      Dictionary{{u"actions", Array{v5Action(u"com.ostrevan.quorvane.automator.findreplace", {{u"enabled", false}})}}});
  // The input has no revision: the format-6 step sets 1 and the later conversion adds one.
  EXPECT_EQ(out.at(u"revision"), Value(int64_t{2}));
  const Array& flat = *out.at(u"actionList").array();
  // The action list is flat: an opening "cleaner.actions", the one action and a closing "endlist".
  // The action is therefore at index 1.
  ASSERT_EQ(flat.size(), 3u);
  EXPECT_EQ(*flat[1].find(u"identifier"), Value(u"find"));
  EXPECT_EQ(*flat[1].find(u"enabled"), Value(false));
  // The flag must not be left behind among the parameters as well, where it would be a second
  // copy.
  EXPECT_EQ(flat[1].find(u"parameters")->find(u"enabled"), nullptr);
}

// An upgraded format-5 cleaner runs through the engine like the current cleaner it stands for.
TEST(V5Upgrader, UpgradedCleanerCleansLikeItsCurrentEquivalent) {
  // Has to outlive the library reference and the applyCleaner calls below, which depend on the
  // engine started here.
  test::ScopedServices services;
  // A cast to a reference throws std::bad_cast if the engine's library is of another type, so the
  // test cannot go on with a wrong one.
  auto& library = dynamic_cast<MyLibrary&>(services.startBuiltinEngine().myLibrary());

  const Dictionary form = upgraded(Dictionary{
      {u"name", u"Five"},
      {u"actions", Array{v5Action(u"com.ostrevan.quorvane.automator.findreplace", {{u"findString", u"cat"},
                                                                                   {u"replaceString", u"dog"},
                                                                                   {u"ignoreCase", true},
                                                                                   {u"regEx", int64_t{0}},
                                                                                   {u"granularity", int64_t{2}}}),
                         v5Action(u"com.ostrevan.quorvane.automator.applytofoundtext",
                                  {{u"findString", u"x+"}, {u"regEx", int64_t{1}}, {u"cleanerName", u"#UPPERCASE"}}),
                         v5Action(u"com.ostrevan.quorvane.automator.findreplace",
                                  {{u"findString", u"a"}, {u"replaceString", u"b"}, {u"enabled", false}})}},
  });
  CleanerRecordPtr converted = QV9Cleaner::makeWithDictionary(&form, false);
  ASSERT_TRUE(converted);

  ActionAtomPtr root = QVActionAtom::make(QV9Identifier::cleanerActions);
  // The expected translation of the first action: ignoreCase true turns into match_case false, and
  // granularity 2 into 0.
  root->addChild(QVActionAtom::make(
      u"find", {{u"find", u"cat"}, {u"replace", u"dog"}, {u"match_case", false}, {u"granularity", int64_t{0}}}));
  // Applying a cleaner to found text turns into a condition with the cleaner as its child. The old
  // regEx value 1 becomes the type of the match.
  ActionAtomPtr conditional = QVActionAtom::make(u"if.match.text", {{u"find", u"x+"}, {u"type", int64_t{1}}});
  conditional->addChild(QVActionAtom::make(u"applycleaner", {{u"cleaner_name", u"#UPPERCASE"}}));
  root->addChild(conditional);
  ActionAtomPtr disabled = QVActionAtom::make(u"find", {{u"find", u"a"}, {u"replace", u"b"}});
  disabled->setEnabled(false);
  root->addChild(disabled);
  CleanerRecordPtr equivalent = QV9Cleaner::make();
  equivalent->setCoreAction(root);
  // Both go into the engine's library, because applyCleaner looks a cleaner up by uuid.
  library.add({converted, equivalent}, {});

  // In "Cat axx" the first action makes "dog axx", and the second uppercases just the match "xx",
  // giving "dog aXX". "catalogue" shows that a match inside a word is replaced too. "bab" would
  // turn into "bbb" if the disabled action ran.
  const std::pair<String, String> cases[] = {
      {u"Cat axx", u"dog aXX"}, {u"CAT catalogue", u"dog dogalogue"}, {u"bab", u"bab"}, {u"", u""}};
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(applyCleaner(text, converted->uuid()), expected) << toUtf8(text);
    EXPECT_EQ(applyCleaner(text, equivalent->uuid()), expected) << toUtf8(text);
  }
}

// The user's format-5 folder, at any depth: only "ccleaner" files (in any case) that hold a
// dictionary are converted, in path order; a loop of folder links ends.
TEST(V5Upgrader, ConvertsEveryCleanerFileOfTheFormat5Folder) {
  namespace fs = std::filesystem;
  const fs::path folder = platform::Folders::dataHome() / "Quorvane" / "Custom Cleaners";
  fs::create_directories(folder / "deep" / "deeper");
  // ASSERT needs a function that returns void, which this lambda does. A failure leaves the lambda
  // alone; the test itself goes on.
  const auto write = [](const fs::path& path, const Value& root) {
    ASSERT_FALSE(platform::writeFileAtomically(path, platform::writeXmlPropertyList(root)));
  };
  write(folder / "b.ccleaner", Dictionary{{u"name", u"B"}});
  // Has a revision of its own, which must survive, and an extension in mixed case.
  write(folder / "deep" / "deeper" / "a.CCleaner", Dictionary{{u"name", u"A"}, {u"revision", int64_t{4}}});
  // A proper dictionary under the wrong extension: passed over without a log line.
  write(folder / "deep" / "c.plist", Dictionary{{u"name", u"C"}});
  // A readable property list whose root is an array. It is logged in the same way as the file
  // below that cannot be parsed.
  write(folder / "list.ccleaner", Array{Value(u"not a cleaner")});
  ASSERT_FALSE(platform::writeFileAtomically(folder / "broken.ccleaner", "\x01garbage"));
  // Points back to the top folder. Following it without a check would never end, or would convert
  // "B" again.
  fs::create_directory_symlink(folder, folder / "deep" / "loop");
  // Has the right extension but no target. It must not appear among the logged failures.
  fs::create_symlink(folder / "gone", folder / "deep" / "broken-link.ccleaner");

  platform::Log::Capture log;
  const Array converted = V5Upgrader::defaultUpgrader().importAllQuorvane5Files();
  ASSERT_EQ(converted.size(), 2u);
  // "b.ccleaner" sorts before "deep/...", so "B" precedes "A": the order is that of the paths, not
  // of the cleaners' names.
  EXPECT_EQ(*converted[0].find(u"name"), Value(u"B"));
  EXPECT_EQ(*converted[1].find(u"name"), Value(u"A"));
  EXPECT_EQ(*converted[1].find(u"revision"), Value(int64_t{4}));
  EXPECT_EQ(*converted[1].find(u"version"), Value(int64_t{3}));
  EXPECT_EQ(log.systemLines(),
            (std::vector<std::string>{"Unable to open the custom cleaner: " + (folder / "broken.ccleaner").string(),
                                      "Unable to open the custom cleaner: " + (folder / "list.ccleaner").string()}));

  fs::remove_all(folder);
  // A folder that does not exist gives an empty list, the normal case for a user without format-5
  // cleaners.
  EXPECT_TRUE(V5Upgrader::defaultUpgrader().importAllQuorvane5Files().empty());
}

}  // namespace
}  // namespace qv
