/*
 * Exercises the action registry: how a kind's definition is read and completed, how new atoms get
 * their default parameters, where titles come from, and which editor and row an atom is given. The
 * tests share one registry through registry(), so whatever a test installs in it or in the plug-in
 * table has to be taken out again; the fixture and ScopedPlugin do this by scope. A fake UI
 * factory stands in for real views and keeps the class, nib, kind and atom it was handed, so a
 * test can follow an atom from the registry to its row. Two tests walk the whole catalogue, so a
 * newly added kind is covered by them without new test code.
 */
#include "engine/QVCleanerActionManager.h"

#include <gtest/gtest.h>

#include <set>


#include "actions/QVPActionTest.h"
#include "engine/ActionPluginsData.h"
#include "engine/QVCleanerActionManagerDefinitions.h"
#include "platform/Log.h"
#include "platform/StringTable.h"

namespace qv {
namespace {

QVCleanerActionManager& registry() { return QVCleanerActionManager::shared(); }

// Records what the registry asks of the UI; refuses the classes in `unknownClasses`.
class FakeFactory : public CleanerActionUIFactory {
 public:
  struct Editor : CleanerActionEditor {
    CleanerActionEditorLayout layout;
  };
  // Keeps what the registry hands over, so a test can check the row's parts after actionController
  // returns.
  struct Container : CleanerActionContainer {
    CleanerActionContainerKind kind;
    ActionAtomPtr atom;
    std::unique_ptr<CleanerActionEditor> editor;
    bool atomBeforeEditor = false;
    void setActionAtom(ActionAtomPtr a) override { atom = std::move(a); }
    void connectActionController(std::unique_ptr<CleanerActionEditor> e) override {
      // Noted before the editor is stored, because the order of the two calls cannot be seen from
      // the finished row: an editor connected first would find no atom to show.
      atomBeforeEditor = atom != nullptr;
      editor = std::move(e);
    }
  };

  std::unique_ptr<CleanerActionEditor> makeEditor(StringView editorClass, StringView nibName) override {
    // A null answer is how a factory says that it does not know the class; the registry then has
    // to ask for something else.
    if (unknownClasses.count(String(editorClass))) return nullptr;
    auto editor = std::make_unique<Editor>();
    editor->layout = {String(editorClass), String(nibName)};
    return editor;
  }
  std::unique_ptr<CleanerActionContainer> makeContainer(CleanerActionContainerKind kind) override {
    auto container = std::make_unique<Container>();
    container->kind = kind;
    return container;
  }

  std::set<String> unknownClasses;
};

// The registry outlives each test, so the factory is installed before and withdrawn after. Without
// the withdrawal, the test that expects no editor without a factory would depend on the order in
// which tests run.
class ActionEditorsAndRows : public ::testing::Test {
 protected:
  void SetUp() override { registry().setUIFactory(factory_); }
  void TearDown() override { registry().setUIFactory(nullptr); }
  std::shared_ptr<FakeFactory> factory_ = std::make_shared<FakeFactory>();
};

// Installs a plug-in definition for the life of a scope.
class ScopedPlugin {
 public:
  // The key is copied in the initializer list, before the body moves the pointer away.
  explicit ScopedPlugin(std::shared_ptr<QVPActionTest> plugin) : identifier_(plugin->identifier) {
    ActionPluginsData::shared().pluginInfo[identifier_] = std::move(plugin);
  }
  // Erases the entry and restores nothing, so the identifier should be free when the scope begins.
  ~ScopedPlugin() { ActionPluginsData::shared().pluginInfo.erase(identifier_); }

 private:
  String identifier_;
};

TEST(CleanerActionData, DerivesWhatADefinitionLeavesOutAndIgnoresValuesOfTheWrongKind) {
  // With an empty definition, the key serves as identifier and the nib name is "action-" plus the
  // key with its dots turned into dashes: "text.tag" gives "action-text-tag". The class stays
  // unset.
  const CleanerActionData tag = CleanerActionData::make(u"text.tag", Value(Value::Dictionary{}));
  EXPECT_EQ(tag, (CleanerActionData{u"text.tag", std::nullopt, u"action-text-tag", {}, false}));

  // Each entry has a type its key does not take, down to the integer 1 for the flag "compact".
  // None is converted: the result equals that of an empty definition, with compact false.
  const Value wrongKinds(Value::Dictionary{{u"class", Value(3)},
                                           {u"nibname", Value(true)},
                                           {u"identifier", Value(Value::Array{})},
                                           {u"parameters", Value(u"none")},
                                           {u"compact", Value(1)}});
  EXPECT_EQ(CleanerActionData::make(u"style.text.color", wrongKinds),
            (CleanerActionData{u"style.text.color", std::nullopt, u"action-style-text-color", {}, false}));

  // A kind's key and its atom identifier can differ: "find.regex" is a way to create a "find" atom
  // and shares that action's class and nib.
  const CleanerActionData& regex = registry().actionsInfo().at(u"find.regex");
  EXPECT_EQ(regex.identifier, u"find");
  EXPECT_EQ(regex.classKey, u"QVCleanerFindAction");
  EXPECT_EQ(regex.nibName, u"action-find");
  // Pins the size of the catalogue, so adding or removing a kind means changing this number as
  // well.
  EXPECT_EQ(registry().actionsInfo().size(), 43u);
}

TEST(QVCleanerActionManager, NewAtomsGetTheCatalogueDefaultsAndFreshUuids) {
  const ActionAtomPtr macro = registry().newActionAtom(u"runtime.macro");
  EXPECT_EQ(macro->identifier(), u"runtime.macro");
  EXPECT_EQ(macro->stringParamWithKey(u"name"), u"Macro Name");
  const String uuid = macro->stringParamWithKey(u"uuid");
  // The text form of a UUID: 32 hexadecimal digits and 4 hyphens.
  EXPECT_EQ(uuid.size(), 36u);
  EXPECT_NE(registry().newActionAtom(u"runtime.macro")->stringParamWithKey(u"uuid"), uuid);
  EXPECT_EQ(registry().newActionAtom(u"runtime.group")->stringParamWithKey(u"uuid").size(), 36u);
  // An apply-macro's uuid names the macro it runs, chosen later.
  EXPECT_EQ(registry().newActionAtom(u"runtime.applymacro")->stringParamWithKey(u"uuid"), u"##");

  const ActionAtomPtr regex = registry().newActionAtom(u"find.regex");
  EXPECT_EQ(regex->identifier(), u"find");
  // Once created, the atom no longer says "find.regex"; what remains of the kind is this default
  // parameter.
  EXPECT_EQ(regex->intParamWithKey(u"type"), 1);

  // The atom has its own copy of the defaults.
  regex->setParamValue(Value(u"changed"), u"find");
  // Had the atom shared the catalogue's dictionary, the change above would show up here as
  // "changed".
  EXPECT_EQ(registry().newActionAtom(u"find.regex")->stringParamWithKey(u"find"), u"");
}

TEST(QVCleanerActionManager, AnUndefinedKindGivesAMissingDefinitionAndSaysSo) {
  platform::Log::Capture capture;
  const ActionAtomPtr atom = registry().newActionAtom(u"cleaner.actions");
  // The caller gets a usable atom instead of null, so it needs no null check; the failure shows in
  // the identifier and in the log line.
  EXPECT_EQ(atom->identifier(), u"missing.definition");
  EXPECT_TRUE(atom->parameters().empty());
  EXPECT_EQ(capture.outLines(), std::vector<std::string>{"Error!! Failed to create ActionAtom Dictionary"});
}

TEST(QVCleanerActionManager, TitlesComeFromTheActionDataTableWithTheKeyAsFallback) {
  EXPECT_EQ(registry().altTitle(u"applycleaner"), u"Apply %@");
  // Looks for the ".alt" entry first, then for the plain title, and last returns the identifier
  // itself.
  EXPECT_EQ(QVCleanerActionManager::localizedCustomTitle(u"applycleaner"), u"Apply %@");
  // No alternative title: the plain one; no entry at all: the identifier.
  EXPECT_EQ(registry().altTitle(u"find"), u"find.alt");
  EXPECT_EQ(QVCleanerActionManager::localizedCustomTitle(u"find"), registry().title(u"find"));
  // Without this check the line above would also pass if "find" had no title, since both sides
  // would then be the bare key.
  EXPECT_NE(registry().title(u"find"), u"find");
  EXPECT_EQ(QVCleanerActionManager::localizedCustomTitle(u"no.such"), u"no.such");
  EXPECT_EQ(registry().altTitle(u"no.such"), u"no.such.alt");
}

// The source list and the row titles show these texts; a missing one would show its key.
TEST(QVCleanerActionManager, EveryCatalogueKindHasATitleAndADescription) {
  const platform::StringTable& table = platform::StringTable::named("ActionData");
  for (const auto& [key, entry] : QVCleanerActionManagerDefinitions::actionDictionary()) {
    EXPECT_TRUE(table.contains(key)) << toUtf8(key);
    EXPECT_TRUE(table.contains(key + u".description")) << toUtf8(key);
  }
  // The reverse direction: an alternative title without the placeholder would have no place for
  // the text to be filled in.
  for (const auto& [key, text] : table.entries()) {
    if (key.ends_with(u".alt")) {
      EXPECT_NE(text.find(u"%@"), String::npos) << toUtf8(key);
    }
  }
}

TEST(QVCleanerActionManager, APluginDefinitionIsAskedBeforeTheCatalogue) {
  // Takes the identifier of a catalogue kind on purpose, so that each value below shows which of
  // the two definitions was asked.
  auto plugin = std::make_shared<QVPActionTest>(u"text.wrap", Value::Dictionary{{u"ivalue", Value(2)}});
  plugin->isCompact = false;
  ScopedPlugin installed(plugin);
  // Loading a registry keeps the plug-ins registered before it: the runner needs them as well.
  const QVCleanerActionManager loaded;
  EXPECT_EQ(loaded.title(u"text.wrap"), u"Test Action");
  EXPECT_EQ(loaded.altTitle(u"text.wrap"), u"Test:");
  const ActionAtomPtr atom = loaded.newActionAtom(u"text.wrap");
  EXPECT_EQ(atom->parameters(), (Value::Dictionary{{u"ivalue", Value(2)}}));
  EXPECT_EQ(loaded.containerKind(*atom), CleanerActionContainerKind::standard);  // the catalogue says compact
}

TEST_F(ActionEditorsAndRows, EditorsAndContainersFollowTheAtomsIdentifier) {
  const ActionAtomPtr regex = registry().newActionAtom(u"find.regex");
  auto container = registry().actionController(regex);
  ASSERT_NE(container, nullptr);
  // The cast holds because the fake factory makes no other type of container.
  auto& row = static_cast<FakeFactory::Container&>(*container);
  EXPECT_EQ(row.kind, CleanerActionContainerKind::standard);
  // Compares pointers: the row must hold this very atom, since edits to a copy would never reach
  // the cleaner.
  EXPECT_EQ(row.atom, regex);
  EXPECT_TRUE(row.atomBeforeEditor);
  EXPECT_EQ(static_cast<FakeFactory::Editor&>(*row.editor).layout,
            (CleanerActionEditorLayout{u"QVCleanerFindAction", u"action-find"}));

  struct Case {
    StringView identifier;
    CleanerActionEditorLayout layout;
    CleanerActionContainerKind kind;
  };
  const Case cases[] = {
      {u"style.attribute.remove", {u"QVCleanerAction", u"action-style-attribute-remove"},
       CleanerActionContainerKind::compact},
      {u"runtime.macro", {u"QVNamedBaseAction", u"action-runtime-named"}, CleanerActionContainerKind::compact},
      {u"no.such", {u"QVCleanerAction", u"action-missing"}, CleanerActionContainerKind::standard},
  };
  for (const Case& c : cases) {
    // Made directly, without the catalogue's defaults, so layout and kind have to follow from the
    // identifier alone. An unknown one still gets a layout, the "action-missing" nib in a standard
    // row.
    const ActionAtomPtr atom = QVActionAtom::make(c.identifier);
    EXPECT_EQ(registry().editorLayout(*atom), c.layout) << toUtf8(c.identifier);
    EXPECT_EQ(registry().containerKind(*atom), c.kind) << toUtf8(c.identifier);
  }
}

TEST_F(ActionEditorsAndRows, AnEditorThatCannotBeMadeIsReplacedByTheMissingOne) {
  // Just the font editor's class is refused, so the registry's second request, for the plain class
  // with the missing nib, succeeds.
  factory_->unknownClasses = {u"QVSetFontAction"};
  auto editor = registry().editorForAtom(*QVActionAtom::make(u"style.text.font"));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(static_cast<FakeFactory::Editor&>(*editor).layout,
            (CleanerActionEditorLayout{u"QVCleanerAction", u"action-missing"}));
}

// Uses no fixture, so the shared registry has no factory here. Both calls must answer null instead
// of calling through the empty pointer.
TEST(QVCleanerActionManager, MakesNoEditorOrRowWithoutAFactory) {
  const ActionAtomPtr atom = registry().newActionAtom(u"find");
  EXPECT_EQ(registry().editorForAtom(*atom), nullptr);
  EXPECT_EQ(registry().actionController(atom), nullptr);
}

TEST(QVCleanerActionManager, NewAtomsOfEveryKindSurviveTheirDictionaryForm) {
  for (const auto& [key, entry] : QVCleanerActionManagerDefinitions::actionDictionary()) {
    const CleanerActionData& data = registry().actionsInfo().at(key);
    // Goes through the same dictionary form an atom is rebuilt from, so a default that the form
    // drops or changes shows up for its kind.
    const ActionAtomPtr read = QVActionAtom::makeWithDictionary(registry().newActionAtom(key)->dictionary());
    EXPECT_EQ(read->identifier(), data.identifier) << toUtf8(key);
    Value::Dictionary expected = data.parameters;
    // A fresh uuid cannot equal the catalogue's placeholder, so the expected value is taken from
    // the atom. It is replaced where the definition has a "uuid" entry; one that appeared without
    // such an entry would still fail the comparison.
    if (read->containsUUID() && expected.count(u"uuid")) expected[u"uuid"] = *read->paramValueForKey(u"uuid");
    EXPECT_EQ(read->parameters(), expected) << toUtf8(key);
  }
}

}  // namespace
}  // namespace qv
