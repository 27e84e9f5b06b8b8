/*
 * Writes object trees as keyed archives and reads them back, and feeds the reader archives built
 * by hand. Trees made with the small helpers go through archiving, then through a binary or XML
 * property list, and the decoded tree is compared with the first one. The hand-made archives fill
 * the object table directly, so they can hold what the writer would not produce: unknown classes,
 * bad references, cycles and extreme nesting. References are indexes into that table, where index
 * 0 is the nil marker.
 */
#include "platform/KeyedArchive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/ChildProcess.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace qv::platform {
namespace {

using Pointer = ArchivedObject::Pointer;
using Fields = ArchivedObject::Dictionary;

// Classes the reader may turn into instances. Foundation containers, strings and data are decoded
// without being listed here.
constexpr StringView Allowed[] = {u"QVCleaner", u"QVGroup"};

Pointer value(const Value& plain) {
  return ArchivedObject::makeValue(plain);
}

Pointer list(ArchivedObject::Array items) {
  return ArchivedObject::makeArray(std::move(items));
}

// The class chain runs from the class itself to its base, the order in which it ends up in
// `$classes`.
Pointer cleaner(Fields fields) {
  return ArchivedObject::makeInstance({u"QVCleaner", u"NSObject"}, std::move(fields));
}

// A failed archiving is reported as a test failure and gives an empty value, so the caller keeps
// running.
Value archiveOf(const Pointer& root) {
  Result<Value> archived = KeyedArchive::archive(root);
  EXPECT_TRUE(archived.ok());
  return archived ? *archived : Value();
}

// The result refers into `archive`, which must outlive it and must have an object table, as
// neither pointer is checked.
const Value::Array& objectsOf(const Value& archive) {
  return *archive.find(u"$objects")->array();
}

// A hand-made archive: `objects` after "$null", the root at `root`.
Value handMade(Value::Array objects, uint64_t root = 1) {
  // The insertion shifts the given objects by one: the first is object 1, which is also the
  // default root. Every Uid in the tests below counts this way.
  objects.insert(objects.begin(), Value(u"$null"));
  return Value(Value::Dictionary{{u"$archiver", u"NSKeyedArchiver"},
                                 {u"$version", 100000},
                                 {u"$top", Value::Dictionary{{u"root", Uid{root}}}},
                                 {u"$objects", std::move(objects)}});
}

// The form in which an archive describes a class; an object points to it through its `$class`
// reference.
Value classDescription(StringView name) {
  return Value::Dictionary{{u"$classname", String(name)}, {u"$classes", Value::Array{String(name), u"NSObject"}}};
}

TEST(KeyedArchive, ObjectsComeBackEqualFromBinaryAndXml) {
  // Mixes numbers, which are stored inline, with a string and a list, which become objects of
  // their own, and puts a nil inside the list.
  const Pointer nested = cleaner({{u"version", value(3)},
                                  {u"userSize", value(12.5)},
                                  {u"enabled", value(true)},
                                  {u"name", value(u"A")},
                                  {u"subList", list({cleaner({{u"name", value(u"sub")}}), nullptr})}});
  // The cases aim at values that are easily confused: the text "$null" must not come back as nil,
  // an empty string is not a missing one, and the integers reach both the signed minimum and the
  // unsigned maximum.
  const struct {
    const char* name;
    Pointer root;
  } cases[] = {
      {"nil root", nullptr},
      {"string", value(u"text")},
      {"empty string", value(u"")},
      {"the nil marker as text", value(u"$null")},
      {"the nil marker as a key", value(Value::Dictionary{{u"$null", u"v"}})},
      {"integers", list({value(0), value(-5), value(INT64_MIN), value(UINT64_MAX)})},
      {"reals and bools", list({value(0.1), value(-1e300), value(true), value(false)})},
      {"date and data", list({value(Date{-12345.5}), value(Data{0, 1, 255})})},
      {"array with a nil element", list({value(u"a"), nullptr, value(u"a")})},
      {"dictionary", value(Value::Dictionary{{u"k", Value::Array{1, u"two", Value::Dictionary{{u"x", 3.0}}}},
                                             {u"", u"empty key"}})},
      {"instance with inline and object fields", nested},
      {"instances shared from two places", list({nested, nested})},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const Value archive = archiveOf(test.root);
    // Both formats are tried for each tree, since each has its own way to store numbers, dates and
    // data.
    for (const std::string& bytes : {writeBinaryPropertyList(archive), writeXmlPropertyList(archive)}) {
      Result<Pointer> read = KeyedArchive::unarchive(bytes, Allowed);
      ASSERT_TRUE(read.ok()) << read.error().message;
      EXPECT_TRUE(sameArchivedObject(*read, test.root));
    }
  }
}

TEST(KeyedArchive, WritesEqualObjectsOnceAndKeepsKindsAndSignsApart) {
  const Pointer item = cleaner({{u"name", value(u"a")}});
  // The text "a" is used four times, twice as an element and twice as a name, and the two
  // instances are equal without being the same object. The numbers are equal to each other in
  // plain C++ comparison, or differ only in sign or kind.
  const Value archive = archiveOf(list({value(u"a"), value(u"a"), item, cleaner({{u"name", value(u"a")}}),
                                        value(0.0), value(-0.0), value(1), value(1.0), value(true)}));
  int texts = 0, cleaners = 0, classes = 0, reals = 0, others = 0;
  // Walks the whole table, including the nil marker and the class descriptions, so a duplicate is
  // counted wherever it was stored.
  for (const Value& object : objectsOf(archive)) {
    if (object.isString() && *object.string() == u"a") ++texts;
    if (object.find(u"name")) ++cleaners;
    if (const Value* name = object.find(u"$classname"); name && name->stringOr() == u"QVCleaner") ++classes;
    if (object.isReal()) ++reals;
    if (object.isInteger() || object.isBool()) ++others;
  }
  EXPECT_EQ(texts, 1);
  EXPECT_EQ(cleaners, 1);
  EXPECT_EQ(classes, 1);
  EXPECT_EQ(reals, 3);  // 0.0, -0.0 and 1.0
  EXPECT_EQ(others, 2);  // 1 and true
}

TEST(KeyedArchive, HasTheArchiverShapeAsPythonReadsIt) {
  const Value archive = archiveOf(cleaner({{u"version", value(3)}, {u"name", value(u"A")}}));
  ASSERT_EQ(archive.find(u"$archiver")->stringOr(), u"NSKeyedArchiver");
  ASSERT_EQ(archive.find(u"$version")->integerOr(), 100000);
  // These checks come before the skip, so the basic shape is tested even without Python.
  ASSERT_EQ(objectsOf(archive).front(), Value(u"$null"));

  if (std::system("python3 -c 'import plistlib' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not available";
  ChildProcess::Options options;
  // The archive goes in through standard input as bytes, and the printed dictionary shows the
  // stored key order and the references.
  options.arguments = {"-c", "import io,plistlib,sys; print(plistlib.load(io.BytesIO(sys.stdin.buffer.read())))"};
  options.input = writeBinaryPropertyList(archive);
  ChildProcess::Result python = ChildProcess::run("/usr/bin/python3", options);
  ASSERT_TRUE(python.succeeded());
  // The number field sits inline in the object; the text is an object of its own.
  EXPECT_EQ(python.output,
            "{'$archiver': 'NSKeyedArchiver', '$objects': ['$null', "
            "{'$classes': ['QVCleaner', 'NSObject'], '$classname': 'QVCleaner'}, 'A', "
            "{'$class': UID(1), 'name': UID(2), 'version': 3}], "
            "'$top': {'root': UID(3)}, '$version': 100000}\n");
}

TEST(KeyedArchive, ReadsTheMutableFoundationClassesAsTheirValues) {
  // Object 1 is the dictionary. Its keys are objects 3 and 5, its values objects 4 and 7, and the
  // classes sit at 2, 6 and 8. The first value is a wrapped string and the second wrapped data, so
  // both must be unwrapped.
  const Value archive = handMade({
      Value::Dictionary{{u"$class", Uid{2}},
                        {u"NS.keys", Value::Array{Uid{3}, Uid{5}}},
                        {u"NS.objects", Value::Array{Uid{4}, Uid{7}}}},
      classDescription(u"NSMutableDictionary"),
      u"text",
      Value::Dictionary{{u"$class", Uid{6}}, {u"NS.string", u"mutable"}},
      u"bytes",
      classDescription(u"NSMutableString"),
      Value::Dictionary{{u"$class", Uid{8}}, {u"NS.data", Data{7, 8}}},
      classDescription(u"NSMutableData"),
  });
  Result<Pointer> read = KeyedArchive::unarchive(archive, Allowed);
  ASSERT_TRUE(read.ok()) << read.error().message;
  EXPECT_TRUE(sameArchivedObject(*read, value(Value::Dictionary{{u"text", u"mutable"}, {u"bytes", Data{7, 8}}})));
}

TEST(KeyedArchive, DecodesAClassOutsideTheAllowListAsNilWithOneLogLine) {
  // The root array holds objects 3, 5, 6 and 7. Objects 3 and 6 share the unlisted class at 4, and
  // the group at 7 reaches object 3 once more through an array stored inline in its field.
  const Value archive = handMade({
      Value::Dictionary{{u"$class", Uid{2}}, {u"NS.objects", Value::Array{Uid{3}, Uid{5}, Uid{6}, Uid{7}}}},
      classDescription(u"NSArray"),
      Value::Dictionary{{u"$class", Uid{4}}, {u"payload", u"inline"}},
      classDescription(u"FooBar"),
      u"kept",
      Value::Dictionary{{u"$class", Uid{4}}},
      Value::Dictionary{{u"$class", Uid{8}}, {u"groupName", Uid{5}}, {u"kqArrayItems", Value::Array{Uid{3}}}},
      classDescription(u"QVGroup"),
  });
  Log::Capture log;
  Result<Pointer> read = KeyedArchive::unarchive(archive, Allowed);
  ASSERT_TRUE(read.ok()) << read.error().message;
  // The refused object leaves a nil in its place instead of shortening the array, so the positions
  // of the other elements stay the same.
  const Pointer group = ArchivedObject::makeInstance(
      {u"QVGroup", u"NSObject"}, {{u"groupName", value(u"kept")}, {u"kqArrayItems", list({nullptr})}});
  EXPECT_TRUE(sameArchivedObject(*read, list({nullptr, value(u"kept"), nullptr, group})));
  // Two objects of the class are met, one of them by two paths, yet the class is logged once.
  EXPECT_EQ(log.systemLines(),
            std::vector<std::string>{"cannotDecodeObjectOfClassName:FooBar originalClasses:(FooBar, NSObject)"});
}

TEST(KeyedArchive, RefusesDamagedAndHostileArchives) {
  const Value arrayClass = classDescription(u"NSArray");
  // Builds an array object whose class reference is 1, so each table that uses it must start with
  // the array class.
  auto arrayOf = [](Value::Array uids) {
    return Value(Value::Dictionary{{u"$class", Uid{1}}, {u"NS.objects", std::move(uids)}});
  };
  // Object 1 is the array class; objects 2... are arrays, each holding the next one.
  Value::Array chain{arrayClass};
  // Makes 10000 arrays, objects 2 to 10001; the last one refers to object 10002, the text added
  // below.
  for (uint64_t i = 2; i < 10002; ++i) chain.push_back(arrayOf({Uid{i + 1}}));
  chain.push_back(u"end");
  // Each array holds the next one twice: a few objects that expand to 2^60.
  Value::Array doubling{arrayClass};
  // Makes 60 arrays, objects 2 to 61, with the leaf at 62. Each level doubles the number of paths,
  // so a limit on table size alone would not catch it.
  for (uint64_t i = 2; i < 62; ++i) doubling.push_back(arrayOf({Uid{i + 1}, Uid{i + 1}}));
  doubling.push_back(u"leaf");
  // The root holds a chain of 200 arrays, then a chain of 100 arrays that ends in the first chain.
  Value::Array sharedDeep{arrayClass, arrayOf({Uid{3}, Uid{204}})};
  // Objects 3 to 202 form the first chain and the leaf is 203, so the leaf lies below 201 arrays,
  // counting the root.
  for (uint64_t i = 3; i < 203; ++i) sharedDeep.push_back(arrayOf({Uid{i + 1}}));
  sharedDeep.push_back(u"leaf");
  for (uint64_t i = 204; i < 303; ++i) sharedDeep.push_back(arrayOf({Uid{i + 1}}));
  // Object 303 leads back to 3. By this path the leaf lies below 1 + 100 + 200 = 301 arrays, so
  // the depth known from the first visit does not hold for the second.
  sharedDeep.push_back(arrayOf({Uid{3}}));

  // A valid archive to cut in half: a binary property list keeps its trailer at the very end, so
  // the first half has lost it.
  const std::string whole = writeBinaryPropertyList(archiveOf(list({value(u"one"), value(u"two")})));
  // Each case names a part of the expected message, so an archive refused for a different reason
  // than the intended one fails the test.
  const struct {
    const char* name;
    const char* reason;
    std::string bytes;
  } cases[] = {
      {"no bytes", "empty", ""},
      {"truncated", "trailer", whole.substr(0, whole.size() / 2)},
      {"a plain property list", "not a keyed archive", writeBinaryPropertyList(Value::Dictionary{{u"root", 1}})},
      {"another archiver", "not a keyed archive", writeBinaryPropertyList(Value::Dictionary{{u"$archiver", u"Other"},
                                                                     {u"$top", Value::Dictionary{}},
                                                                     {u"$objects", Value::Array{}}})},
      {"root out of range", "outside the object table", writeBinaryPropertyList(handMade({u"x"}, 99))},
      {"element out of range", "outside the object table", writeBinaryPropertyList(handMade({arrayClass, arrayOf({Uid{70000}})}, 2))},
      // The table holds "$null" and the given objects: a reference equal to its size is one past the end.
      {"root one past the end", "outside the object table", writeBinaryPropertyList(handMade({u"x"}, 2))},
      {"element one past the end", "outside the object table",
       writeBinaryPropertyList(handMade({arrayClass, arrayOf({Uid{3}})}, 2))},
      {"class one past the end", "class description",
       writeBinaryPropertyList(handMade({Value::Dictionary{{u"$class", Uid{2}}}}))},
      {"self-referencing array", "cycle", writeBinaryPropertyList(handMade({arrayClass, arrayOf({Uid{2}})}, 2))},
      {"two instances referring to each other", "cycle",
       writeBinaryPropertyList(handMade({classDescription(u"QVCleaner"),
                                         Value::Dictionary{{u"$class", Uid{1}}, {u"next", Uid{3}}},
                                         Value::Dictionary{{u"$class", Uid{1}}, {u"next", Uid{2}}}},
                                        2))},
      {"10000 levels deep", "nested too deeply", writeBinaryPropertyList(handMade(chain, 2))},
      {"a shared object reached again deeper", "nested too deeply", writeBinaryPropertyList(handMade(sharedDeep, 2))},
      {"expands to 2^60 objects", "too many objects", writeBinaryPropertyList(handMade(doubling, 2))},
      {"object without a class", "has no class", writeBinaryPropertyList(handMade({Value::Dictionary{{u"NS.objects", 1}}}))},
      {"class that is no class", "class description", writeBinaryPropertyList(handMade({Value::Dictionary{{u"$class", Uid{0}}}}))},
      {"dictionary keys without values", "do not pair up",
       writeBinaryPropertyList(handMade({classDescription(u"NSDictionary"),
                                         Value::Dictionary{{u"$class", Uid{1}},
                                                           {u"NS.keys", Value::Array{Uid{3}}},
                                                           {u"NS.objects", Value::Array{}}},
                                         u"k"},
                                        2))},
      {"dictionary key that is no string", "key is not a string",
       writeBinaryPropertyList(handMade({classDescription(u"NSDictionary"),
                                         Value::Dictionary{{u"$class", Uid{1}},
                                                           {u"NS.keys", Value::Array{7}},
                                                           {u"NS.objects", Value::Array{Uid{0}}}}},
                                        2))},
      {"string object without text", "holds no string",
       writeBinaryPropertyList(handMade({classDescription(u"NSString"), Value::Dictionary{{u"$class", Uid{1}}}}, 2))},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    // Starts from bytes, so the property list parser and the archive reader are both covered, and
    // either may report the error.
    Result<Pointer> read = KeyedArchive::unarchive(test.bytes, Allowed);
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().message.find(test.reason), std::string::npos) << read.error().message;
  }
}

TEST(KeyedArchive, RefusesToWriteATreeItCouldNotReadBack) {
  Pointer deep = value(u"leaf");
  // The leaf counts as a level: MaxArchiveDepth - 1 wrappings give a tree of exactly
  // MaxArchiveDepth levels, which is still accepted. One more list goes over the limit.
  for (int i = 1; i < MaxArchiveDepth; ++i) deep = list({deep});
  EXPECT_TRUE(KeyedArchive::archive(deep).ok());
  EXPECT_FALSE(KeyedArchive::archive(list({deep})).ok());
}

TEST(KeyedArchive, ReadsNumberFieldsLikeACoder) {
  // One field of each kind, to be asked for as other kinds. Numbers and booleans convert into each
  // other, while text and numbers do not.
  const Pointer object = cleaner({{u"integer", value(7)},
                                  {u"real", value(2.9)},
                                  {u"flag", value(true)},
                                  {u"text", value(u"6")}});
  EXPECT_EQ(object->integerField(u"integer"), 7);
  // The fraction is cut off, not rounded: 2.9 gives 2.
  EXPECT_EQ(object->integerField(u"real"), 2);
  EXPECT_EQ(object->integerField(u"flag"), 1);
  EXPECT_EQ(object->realField(u"integer"), 7.0);
  EXPECT_TRUE(object->boolField(u"integer"));
  EXPECT_EQ(object->integerField(u"text"), 0);  // text is no number
  // An absent field reads as zero or false, so a caller can't tell it from a stored zero by this
  // call.
  EXPECT_EQ(object->integerField(u"absent"), 0);
  EXPECT_FALSE(object->boolField(u"absent"));
  EXPECT_EQ(*object->stringField(u"text"), u"6");
  // A field of another kind gives a null pointer, so callers must check before they dereference.
  EXPECT_EQ(object->stringField(u"integer"), nullptr);
}

}  // namespace
}  // namespace qv::platform
