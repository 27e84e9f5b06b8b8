// The keyed-archive form of the format-7 model: what it writes reads back, old and foreign archives
// are refused the way the format says, and damaged archives give errors.
#include <gtest/gtest.h>

#include "import/QV7Cleaner.h"
#include "import/QV7Identifier.h"
#include "platform/KeyedArchive.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace qv {
namespace {

using platform::ArchivedObject;
using platform::writeBinaryPropertyList;
using Pointer = ArchivedObject::Pointer;

Pointer plain(const Value& value) { return ArchivedObject::makeValue(value); }
// Callers name their own classes, most derived first, and NSObject is added as the end of the
// chain.
Pointer instance(std::vector<String> classes, ArchivedObject::Dictionary fields) {
  classes.push_back(u"NSObject");
  return ArchivedObject::makeInstance(std::move(classes), std::move(fields));
}
Pointer cleanerOf(ArchivedObject::Dictionary fields) { return instance({u"QV7Cleaner"}, std::move(fields)); }
// A subroutine is itself a list: its chain is QV7Subroutine, QV7List, NSObject, and its actions
// sit under `kqArrayItems` next to fields such as the name.
Pointer subroutineOf(ArchivedObject::Array items, ArchivedObject::Dictionary fields = {}) {
  fields.emplace(u"kqArrayItems", ArchivedObject::makeArray(std::move(items)));
  return instance({u"QV7Subroutine", u"QV7List"}, std::move(fields));
}

// Two outcomes have to be kept apart: an archive that cannot be decoded is an error, while a sound
// archive that holds no cleaner of this format gives an empty optional. This helper expects the
// first never to happen, so tests of damaged archives call `unarchive` themselves.
std::optional<QV7Cleaner> read(const Pointer& root) {
  Result<std::optional<QV7Cleaner>> cleaner = QV7Cleaner::unarchive(platform::KeyedArchive::archivedData(root).value());
  EXPECT_TRUE(cleaner.ok());
  return cleaner ? *cleaner : std::nullopt;
}

QV7Cleaner sampleCleaner() {
  QV7Cleaner cleaner;
  cleaner.uuid = u"C-1";
  cleaner.name = u"Tidy";
  cleaner.author = u"Ada";
  cleaner.userDescription = u"cleans";
  cleaner.revision = 7;
  // The parameters mix an integer, a real and a boolean, so a change of number type shows up. The
  // key "$null" looks like the archive's own marker for nil and has to come back as an ordinary
  // key.
  QV7ActionAtom find(String(QV7Identifier::find),
                     Value::Dictionary{{u"find", Value(u"a")},
                                       {u"find_array", Value::Array{Value(1), Value(2.5), Value(true)}},
                                       {u"nested", Value::Dictionary{{u"$null", Value(u"not nil")}}}});
  find.userNote = u"note";
  find.enabled = false;
  find.collapsed = true;
  find.showNote = true;
  // A fraction, so that storing the size as an integer would be noticed.
  find.userSize = 42.5;
  cleaner.mainSubroutine.items = {find, QV7ActionAtom(String(QV7Identifier::ifEnd))};
  QV7Subroutine first(u"first");
  first.items.emplace_back(String(QV7Identifier::runGosub), Value::Dictionary{{u"subroutine_name", Value(u"second")}});
  cleaner.addSubroutine(first);
  cleaner.addSubroutine(QV7Subroutine(u"second"));
  return cleaner;
}

TEST(QV7CleanerArchive, WhatIsWrittenReadsBackWithoutTheUserVersion) {
  QV7Cleaner cleaner = sampleCleaner();
  cleaner.userVersion = u"2.1";
  // The bytes are made while the user version is still "2.1"; the empty string checked below is
  // therefore the work of the archive form and not of the sample.
  const Result<std::optional<QV7Cleaner>> read = QV7Cleaner::unarchive(cleaner.archivedData().value());
  ASSERT_TRUE(read.ok()) << read.error().message;
  ASSERT_TRUE(read->has_value());
  EXPECT_EQ((*read)->userVersion, u"");
  // Cleared after archiving so that the comparison of whole dictionaries can cover all the
  // remaining fields.
  cleaner.userVersion.clear();
  EXPECT_EQ((*read)->dictionary(), cleaner.dictionary());
  EXPECT_EQ((*read)->formatVersion, 4);
}

TEST(QV7CleanerArchive, WritesTheClassesAndKeysOfTheFormat) {
  // Looks at the object tree before it becomes bytes, so that class names and keys are checked
  // themselves. A round trip alone would not notice a key misspelt the same way in writing and
  // reading.
  const Pointer archived = sampleCleaner().encodeWithCoder();
  EXPECT_EQ(archived->classes(), (std::vector<String>{u"QV7Cleaner", u"NSObject"}));
  EXPECT_EQ(archived->integerField(u"version"), 4);
  // The key is written even though its value is always expected to be empty.
  EXPECT_EQ(*archived->stringField(u"user_version"), u"");
  const ArchivedObject* main = archived->field(u"sub_main");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->classes(), (std::vector<String>{u"QV7Subroutine", u"QV7List", u"NSObject"}));
  EXPECT_EQ(archived->field(u"sub_list")->array()->size(), 2u);
  const ArchivedObject& atom = *main->field(u"kqArrayItems")->array()->front();
  EXPECT_EQ(atom.className(), u"QV7ActionAtom");
  // Checks the stored types as well as the values: the size stays a real number, and the flag
  // below stays a boolean instead of becoming 1.
  EXPECT_EQ(*atom.field(u"user_size")->value(), Value(42.5));
  EXPECT_EQ(*atom.field(u"show_note")->value(), Value(true));
  EXPECT_NE(atom.field(u"parameters")->dictionary(), nullptr);
}

// Four is the one version accepted. Anything lower, including a missing version, logs a pointer to
// the older reader; anything higher is refused without a line.
TEST(QV7CleanerArchive, GivesNoCleanerForAnyVersionButFourAndPointsOlderOnesToTheOldReader) {
  // A null `version` stands for an archive without that key. The last value is 2^32 + 4 =
  // 4294967300, whose lower 32 bits are 4, so it would pass as version four if the number were
  // narrowed before the comparison.
  const struct {
    const char* name;
    Pointer version;
    bool logs;
  } cases[] = {
      {"absent", nullptr, true},
      {"three", plain(Value(3)), true},
      {"negative", plain(Value(-4)), true},
      {"five", plain(Value(5)), false},
      {"wraps onto four in 32 bits", plain(Value(int64_t{1} << 32 | 4)), false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    platform::Log::Capture log;
    ArchivedObject::Dictionary fields{{u"name", plain(Value(u"Old"))}};
    if (test.version) fields.emplace(u"version", test.version);
    EXPECT_FALSE(read(cleanerOf(std::move(fields))).has_value());
    EXPECT_EQ(log.systemLines(), test.logs ? std::vector<std::string>{"Use QV6Cleaner to convert older archives"}
                                           : std::vector<std::string>{});
  }
}

TEST(QV7CleanerArchive, MissingFieldsTakeTheArchiveDefaults) {
  // Only the identifier is archived, which makes every other property of the atom fall back to
  // what the reader assumes for a missing key.
  const Pointer bareAtom = instance({u"QV7ActionAtom"}, {{u"identifier", plain(Value(u"quorvane.text.wrap"))}});
  const std::optional<QV7Cleaner> cleaner =
      read(cleanerOf({{u"version", plain(Value(4))}, {u"sub_main", subroutineOf({bareAtom})}}));
  ASSERT_TRUE(cleaner.has_value());
  // The generated uuid differs from run to run, so it can only be checked for being there.
  EXPECT_FALSE(cleaner->uuid.empty());
  EXPECT_EQ(cleaner->name, u"Untitled");
  EXPECT_EQ(cleaner->author, u"Unknown");
  EXPECT_EQ(cleaner->userDescription, u"");
  EXPECT_EQ(cleaner->revision, 0);
  EXPECT_TRUE(cleaner->subList.empty());
  EXPECT_EQ(cleaner->mainSubroutine.name, u"Untitled");  // the archived main subroutine had no name
  ASSERT_EQ(cleaner->mainSubroutine.items.size(), 1u);
  const QV7ActionAtom& atom = cleaner->mainSubroutine.items.front();
  EXPECT_EQ(atom.identifier, u"quorvane.text.wrap");
  EXPECT_FALSE(atom.enabled);  // an absent flag reads as false, unlike a new atom
  EXPECT_EQ(atom.userSize, 0.0);
  EXPECT_TRUE(atom.parameters.empty());
}

TEST(QV7CleanerArchive, PassesOverObjectsOfTheWrongClass) {
  platform::Log::Capture log;
  // The parameters hold one plain value and two objects. Neither object may end up in the
  // parameters, not even the one whose class is known, while the plain entry beside them must
  // survive.
  const Pointer atom = instance({u"QV7ActionAtom"}, {{u"identifier", plain(Value(u"quorvane.find"))},
                                                     {u"enabled", plain(Value(true))},
                                                     {u"parameters", ArchivedObject::makeDictionary({
                                                                         {u"find", plain(Value(u"x"))},
                                                                         {u"evil", instance({u"Evil"}, {})},
                                                                         {u"atom", instance({u"QV7ActionAtom"}, {})},
                                                                     })}});
  // Of the three entries in this list only the atom belongs; the unknown class and the nested
  // subroutine have to be left out.
  const Pointer sub = subroutineOf({atom, instance({u"Evil"}, {}), subroutineOf({})}, {{u"name", plain(Value(u"s"))}});
  // Here a known class stands in the wrong place: an atom as the main subroutine, and another in
  // the list of subroutines. Each is ignored without giving up the rest of the cleaner.
  const std::optional<QV7Cleaner> cleaner = read(cleanerOf({{u"version", plain(Value(4))},
                                                            {u"sub_main", atom},
                                                            {u"sub_list", ArchivedObject::makeArray({atom, sub})}}));
  ASSERT_TRUE(cleaner.has_value());
  EXPECT_TRUE(cleaner->mainSubroutine.items.empty());  // an atom is no subroutine
  ASSERT_EQ(cleaner->subList.size(), 1u);
  ASSERT_EQ(cleaner->subList[0].items.size(), 1u);
  EXPECT_EQ(cleaner->subList[0].items[0].parameters, (Value::Dictionary{{u"find", Value(u"x")}}));
  // The unknown class occurs both in the parameters and in the subroutine but is reported once.
  // Known classes in the wrong place are dropped without a line.
  EXPECT_EQ(log.systemLines(), std::vector<std::string>{"cannotDecodeObjectOfClassName:Evil originalClasses:(Evil, NSObject)"});

  // A cleaner of another generation is not read as this one.
  EXPECT_FALSE(read(instance({u"QVCleaner"}, {{u"version", plain(Value(4))}})).has_value());
  EXPECT_FALSE(read(subroutineOf({})).has_value());
  // An archived nil is a valid archive without a cleaner, so it gives an empty optional and no
  // error.
  EXPECT_FALSE(read(nullptr).has_value());
}

// A hand-made archive: `objects` after "$null", the root at 1.
std::string handMade(Value::Array objects) {
  // Slot 0 is the archive's nil, so after this insertion the first object passed in has index 1,
  // the second index 2 and so on. Callers have to number their `Uid` references that way.
  objects.insert(objects.begin(), Value(u"$null"));
  return writeBinaryPropertyList(Value::Dictionary{{u"$archiver", u"NSKeyedArchiver"},
                                                   {u"$version", 100000},
                                                   {u"$top", Value::Dictionary{{u"root", Uid{1}}}},
                                                   {u"$objects", std::move(objects)}});
}

Value classDescription(Value::Array classes) {
  // A copy is needed, since `push_back` may move the elements and the array itself is moved into
  // the dictionary afterwards.
  const Value name = classes.front();
  classes.push_back(u"NSObject");
  return Value::Dictionary{{u"$classname", name}, {u"$classes", std::move(classes)}};
}

// In the hand-made archive the objects are numbered by position: 1 is the cleaner, 3 its main
// subroutine and 5 the item array, each followed by its class description. The array refers back
// to 1, so the path 1, 3, 5, 1 never ends, and a decoder that simply followed references would
// recurse until the stack ran out.
TEST(QV7CleanerArchive, DamagedArchivesGiveErrors) {
  const std::string whole = sampleCleaner().archivedData().value();
  // The main subroutine holds the cleaner that holds it.
  const std::string cycle = handMade({
      Value::Dictionary{{u"$class", Uid{2}}, {u"version", 4}, {u"sub_main", Uid{3}}},
      classDescription({u"QV7Cleaner"}),
      Value::Dictionary{{u"$class", Uid{4}}, {u"kqArrayItems", Uid{5}}},
      classDescription({u"QV7Subroutine", u"QV7List"}),
      Value::Dictionary{{u"$class", Uid{6}}, {u"NS.objects", Value::Array{Uid{1}}}},
      classDescription({u"NSArray"}),
  });
  Value deep = Value::Dictionary{};
  // Each pass wraps the dictionary in another one, so the parameters alone end up with
  // `MaxArchiveDepth` levels around the innermost dictionary. The cleaner, subroutine and atom
  // objects that hold them come on top, which puts the whole over the limit.
  for (int level = 0; level < platform::MaxArchiveDepth; ++level) deep = Value::Dictionary{{u"k", std::move(deep)}};
  QV7Cleaner deepCleaner = sampleCleaner();
  deepCleaner.mainSubroutine.items.front().parameters = *deep.dictionary();

  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"truncated", whole.substr(0, whole.size() / 2)},
      {"no bytes", ""},
      {"a plain property list", writeBinaryPropertyList(Value(sampleCleaner().dictionary()))},
      {"a reference cycle", cycle},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    // Asks for an error and not merely for a missing cleaner. The plain property list shows the
    // difference: it parses and describes a valid cleaner, but it is not a keyed archive.
    EXPECT_FALSE(QV7Cleaner::unarchive(test.bytes).ok());
  }
  EXPECT_FALSE(deepCleaner.archivedData().ok());  // too deep to read back, so never written
}

}  // namespace
}  // namespace qv
