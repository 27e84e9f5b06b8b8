// The generation-6 library archive, built with the keyed-archive writer.
#include "import/QV6LibraryArchive.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/QVActionAtom.h"
#include "import/QVCleanerImporter.h"
#include "platform/AttributeValueArchive.h"
#include "platform/FileIO.h"
#include "platform/KeyedArchive.h"
#include "platform/Log.h"

namespace qv {
namespace {

using platform::ArchivedObject;
using Pointer = ArchivedObject::Pointer;

// Gives every token and name back unchanged, so a group can be built without any library of
// cleaners to look names up in.
class TokensAsNames final : public TokenNameLookup {
 public:
  String nameFor(const String& token) const override { return token; }
  String tokenFor(const String& name) const override { return name; }
};

Pointer text(StringView value) { return ArchivedObject::makeValue(Value(value)); }
Pointer number(int64_t value) { return ArchivedObject::makeValue(Value(value)); }
// Each instance lists its class chain from the most derived class to NSObject, as keyed archives
// do; the reader decides by class name what it will decode.
Pointer instance(StringView className, ArchivedObject::Dictionary fields) {
  return ArchivedObject::makeInstance({String(className), u"NSObject"}, std::move(fields));
}
// List classes keep their elements under `kqArrayItems`, beside fields such as a name in the same
// object. `emplace` adds that key to whatever fields the caller passed.
Pointer list(StringView className, ArchivedObject::Array items, ArchivedObject::Dictionary fields = {}) {
  fields.emplace(u"kqArrayItems", ArchivedObject::makeArray(std::move(items)));
  return instance(className, std::move(fields));
}

// The smallest useful cleaner: archive version 3 with a single wrap action in its main subroutine
// and no further subroutines. The tests below recognise it by uuid U6, name A and wrap amount 72.
Pointer wrapCleaner() {
  const Pointer atom =
      instance(u"QVActionAtom", {{u"identifier", text(u"quorvane.wraptext")},
                                 {u"enabled", ArchivedObject::makeValue(Value(true))},
                                 {u"parameters", ArchivedObject::makeValue(Value(Value::Dictionary{
                                                     {u"wrapAmount", Value(72)}}))}});
  return instance(u"QVCleaner", {{u"version", number(3)},
                                 {u"uuid", text(u"U6")},
                                 {u"name", text(u"A")},
                                 {u"revision", number(1)},
                                 {u"subMain", list(u"QVSubroutine", {atom}, {{u"name", text(u"main")}})}});
}

// The root is a plain dictionary whose two entries are list objects, not bare arrays. The result
// is the archive's bytes, ready for `read` or for writing to disk.
std::string library(ArchivedObject::Array cleaners, ArchivedObject::Array groups) {
  const Pointer root = ArchivedObject::makeDictionary(
      {{u"cleanerList", list(u"QVCleanerList", std::move(cleaners))}, {u"groupList", list(u"QVGroupList", std::move(groups))}});
  return platform::KeyedArchive::archivedData(root).value();
}

// The second item has neither token nor colour. It is there to be dropped: the group read from
// this must list just #X.
Pointer groupX() {
  const Pointer item = instance(u"QVGroupItem", {{u"token", text(u"#X")},
                                                 {u"color", platform::AttributeValueArchive::archivedColor(Color::rgb(1, 0, 0))}});
  return list(u"QVGroup", {item, instance(u"QVGroupItem", {})}, {{u"groupName", text(u"G")}});
}

TEST(QV6LibraryArchive, ReadsCleanersAsFormat7AndGroupsAsGroupDictionaries) {
  platform::Log::Capture quiet;
  const Result<QV6LibraryArchive> read = QV6LibraryArchive::read(library({wrapCleaner()}, {groupX()}));
  ASSERT_TRUE(read);
  ASSERT_EQ(read->cleaners.size(), 1u);
  // The archive says version 3, so 4 shows that the cleaner was already converted to format 7
  // while reading.
  EXPECT_EQ(read->cleaners[0].find(u"version")->second, Value(4));
  EXPECT_EQ(read->cleaners[0].find(u"name")->second, Value(u"A"));
  ASSERT_EQ(read->groups.size(), 1u);
  // Tokens appear twice in a group dictionary, bare under `list` and paired with a colour under
  // `richlist`. The empty second item is in neither, and pure red comes out as #FF0000.
  EXPECT_EQ(read->groups[0],
            (Value::Dictionary{{u"name", Value(u"G")},
                               {u"list", Value(Value::Array{Value(u"#X")})},
                               {u"richlist", Value(Value::Array{Value(Value::Dictionary{
                                                 {u"token", Value(u"#X")}, {u"hexColor", Value(u"#FF0000")}})})}}));
}

TEST(QV6LibraryArchive, PassesOverClassesOutsideTheListAndRefusesWhatIsNoArchive) {
  platform::Log::Capture log;
  // The foreign object stands before the cleaner, so this also shows that reading goes on after an
  // object it has to skip.
  const Result<QV6LibraryArchive> read =
      QV6LibraryArchive::read(library({instance(u"FooBar", {}), wrapCleaner()}, {}));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->cleaners.size(), 1u);
  ASSERT_FALSE(log.systemLines().empty());
  // Only the start of the line is compared, since the class list that follows is not the point
  // here.
  EXPECT_EQ(log.systemLines()[0].rfind("cannotDecodeObjectOfClassName:FooBar originalClasses:", 0), 0u);

  const std::string whole = library({wrapCleaner()}, {});
  // Damage to the archive as a whole gives an error result, in contrast to a single foreign
  // object, which is merely passed over.
  EXPECT_FALSE(QV6LibraryArchive::read(whole.substr(0, whole.size() / 2)));
  EXPECT_FALSE(QV6LibraryArchive::read("not an archive"));
  // A root that is no dictionary holds no records.
  const Result<QV6LibraryArchive> plain = QV6LibraryArchive::read(platform::KeyedArchive::archivedData(text(u"x")).value());
  ASSERT_TRUE(plain);
  EXPECT_TRUE(plain->cleaners.empty());
}

TEST(QV6LibraryArchive, ReadsGroupColoursOfBothArchivedForms) {
  // An NSColor in the old typed-stream form: calibrated RGB (1, 0.5, 0), alpha 1.
  const std::string typedStream =
      std::string("\x04\x0bstreamtyped\x81\xe8\x03", 16) + std::string("\x84\x01@\x84\x84\x84\x07NSColor", 14) +
      std::string("\x00\x84\x84\x08NSObject\x00\x85", 14) +
      std::string("\x84\x01" "c\x01\x84\x04" "ffff\x01\x83\x00\x00\x00\x3f\x00\x01\x86", 19);
  // A null colour leaves the field out altogether, which is how an item that never had a colour is
  // built.
  const auto entry = [](StringView token, Pointer color) {
    ArchivedObject::Dictionary fields{{u"token", text(token)}};
    if (color) fields.emplace(u"color", std::move(color));
    return instance(u"QVGroupItem", std::move(fields));
  };
  // Wraps raw bytes as a data value, the way an item holds a typed-stream colour, in contrast to
  // the colour object that `archivedColor` gives.
  const auto data = [](const std::string& bytes) { return ArchivedObject::makeValue(Value(Data(bytes.begin(), bytes.end()))); };
  // One item for each way a colour can turn up: typed-stream bytes, an archived colour object,
  // three bytes that are neither, and no colour at all.
  const Pointer group = list(u"QVGroup",
                             {entry(u"#T", data(typedStream)), entry(u"#K", platform::AttributeValueArchive::archivedColor(Color::gray(1))),
                              entry(u"#D", data("\x01\x02\x03")), entry(u"#N", nullptr)},
                             {{u"groupName", text(u"G")}});
  const Result<QV6LibraryArchive> read = QV6LibraryArchive::read(library({}, {group}));
  ASSERT_TRUE(read) << read.error().message;
  ASSERT_EQ(read->groups.size(), 1u);
  // The middle component of #T is 0.5, and 0.5 × 255 = 127.5 rounds up to 128, hence 80 in
  // #FF8000. Unreadable and absent colours both become black, so no item is lost because of its
  // colour.
  const Value::Array expected{Value(Value::Dictionary{{u"token", Value(u"#T")}, {u"hexColor", Value(u"#FF8000")}}),
                              Value(Value::Dictionary{{u"token", Value(u"#K")}, {u"hexColor", Value(u"#FFFFFF")}}),
                              Value(Value::Dictionary{{u"token", Value(u"#D")}, {u"hexColor", Value(u"#000000")}}),  // unreadable
                              Value(Value::Dictionary{{u"token", Value(u"#N")}, {u"hexColor", Value(u"#000000")}})};
  EXPECT_EQ(read->groups[0].at(u"richlist"), Value(expected));
}

TEST(QV6LibraryArchive, ImportsAsRowsWithConvertedRecords) {
  // `XDG_CACHE_HOME` must be set before this runs: `getenv` gives null for an unset variable, and
  // a path cannot be built from null.
  const std::filesystem::path folder = std::getenv("XDG_CACHE_HOME");
  const std::filesystem::path file = folder / "old.qvDatabase";
  // The writer returns an error value that is false on success, so `ASSERT_FALSE` here means that
  // the file was written.
  ASSERT_FALSE(platform::writeFileAtomically(file, library({wrapCleaner()}, {groupX()})));
  platform::Log::Capture log;
  const ImportFileContainerPtr container = QVCleanerImporter().readFrom(file);
  EXPECT_EQ(container->fileType, ImportFileType::v6database);
  ASSERT_EQ(container->cleaners()->children.size(), 1u);
  const ImportItemPtr& cleaner = container->cleaners()->children[0];
  EXPECT_EQ(cleaner->uuid, u"U6");
  // `convertedDict` is already in the current format, so its flat action list can be unflattened
  // directly, and both the identifier and the `wrap_amount` key are the new ones.
  const ActionAtomPtr root = QVActionAtom::unflattenWithList(*cleaner->convertedDict->find(u"actionList")->second.array());
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->children().size(), 1u);
  EXPECT_EQ(root->children()[0]->identifier(), u"text.wrap");
  EXPECT_EQ(root->children()[0]->parameters().find(u"wrap_amount")->second, Value(72));
  // The group has no uuid of its own: it gets a fresh one and so converts.
  ASSERT_EQ(container->groups()->children.size(), 1u);
  const ImportItemPtr& group = container->groups()->children[0];
  const MyGroupPtr converted = QVCleanerImporter::makeGroup(&*group->convertedDict, {}, TokensAsNames());
  ASSERT_NE(converted, nullptr);
  // The fresh uuid has to be the same in the row and in its converted dictionary, or the imported
  // group could not be matched with the row it came from.
  EXPECT_EQ(converted->uuid(), group->uuid);

  // The same archive as the one file of a folder of that name.
  const std::filesystem::path package = folder / "package.qvDatabase";
  // The folder must exist before the archive is written into it.
  std::filesystem::create_directories(package);
  ASSERT_FALSE(platform::writeFileAtomically(package / "library", library({wrapCleaner()}, {groupX()})));
  const ImportFileContainerPtr fromFolder = QVCleanerImporter().readFrom(package);
  EXPECT_EQ(fromFolder->fileType, ImportFileType::v6database);
  ASSERT_EQ(fromFolder->cleaners()->children.size(), 1u);
  EXPECT_EQ(fromFolder->cleaners()->children[0]->uuid, u"U6");
  EXPECT_EQ(fromFolder->groups()->children.size(), 1u);

  const std::filesystem::path damaged = folder / "damaged.qvDatabase";
  // Starts with the signature of a binary property list, so the file looks right at first and
  // fails only when it is parsed.
  ASSERT_FALSE(platform::writeFileAtomically(damaged, "bplist00 damaged"));
  // A failed import still returns a container, only without records, so it can be used without a
  // null check. The reason goes to the log.
  EXPECT_TRUE(QVCleanerImporter().readFrom(damaged)->flatList().empty());
  ASSERT_FALSE(log.systemLines().empty());
  // Looks at the last line because the capture has been running since before the first import, and
  // the earlier reads may have logged lines of their own.
  EXPECT_EQ(log.systemLines().back().rfind("Import Quorvane 6 Database Error: ", 0), 0u);
}

}  // namespace
}  // namespace qv
