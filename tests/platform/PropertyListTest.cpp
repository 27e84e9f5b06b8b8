/*
 * Checks the reader and the two writers of property lists: binary and XML can be written, and the
 * older text form can only be read. Trees are built as values, written, read back and compared,
 * and hand-made bytes reach cases that the writers never produce. Damaged, cyclic or too deeply
 * nested input has to come back as an error, not crash or run away. The streaming tests take one
 * inner dictionary entry by entry, and the last test exchanges files with Python's plistlib.
 */
#include "platform/PropertyList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace qv::platform {
namespace {

using Dictionary = Value::Dictionary;
using Array = Value::Array;

// Reads `bytes` where success is expected. A failure is recorded with its message and an empty
// value is returned, so the test goes on and shows its other mismatches too.
Value read(std::string_view bytes, PropertyListFormat* format = nullptr) {
  auto result = readPropertyList(bytes, format);
  if (!result) {
    ADD_FAILURE() << "read failed: " << result.error().message;
    return {};
  }
  return std::move(result).value();
}

bool fails(std::string_view bytes) {
  return !readPropertyList(bytes).ok();
}

// Wraps a string in `depth` containers, dictionaries and arrays by turns, starting with a
// dictionary: nested(2) is an array holding {k: leaf}. The Python script builds the same shape.
Value nested(int depth) {
  Value value(u"leaf");
  for (int i = 0; i < depth; ++i)
    value = Value(i % 2 ? Value(Array{std::move(value)}) : Value(Dictionary{{u"k", std::move(value)}}));
  return value;
}

// Every kind and the awkward corners of each. Dates have whole seconds: the XML form keeps no more.
Value sampleTree() {
  String awkward = u"a";
  // The null is added by itself because a literal would end at it. Like the lone surrogate and the
  // control character below, it is not allowed in XML 1.0 text, yet it has to survive both
  // writers.
  awkward += u'\0';
  awkward += u"\r\n\t<&>\"' \u00e9 \U0001F600 ";
  awkward += char16_t(0xD800);  // a lone surrogate
  awkward += char16_t(0x01);
  Data bytes;
  // As 7 is odd, the first 256 products give each byte value once; going on to 300 also makes the
  // length too big for one byte.
  for (int i = 0; i < 300; ++i) bytes.push_back(static_cast<uint8_t>(i * 7));
  // The numbers lie at the edges of the storage widths, and the last two integers fit only an
  // unsigned 64-bit type. The deep entry makes 501 nested containers together with this
  // dictionary, which must stay within MaxPropertyListDepth for the tree to be readable.
  return Value(Dictionary{
      {u"integers",
       Array{0, 1, 255, 256, 65535, 65536, -1, -300, INT64_MIN, INT64_MAX, uint64_t{1} << 63, UINT64_MAX}},
      {u"reals", Array{0.0, -0.0, 0.1, -2.5e-300, 1.7976931348623157e308, HUGE_VAL, -HUGE_VAL}},
      {u"flags", Array{true, false}},
      {u"dates", Array{Date{0}, Date{-1577880000}, Date{723000000}}},
      {u"data", Array{Data{}, bytes}},
      {u"strings", Array{u"", u"plain", awkward, String(100, u'x')}},
      {u"uids", Array{Uid{0}, Uid{70000}}},
      {u"empty", Array{Dictionary{}, Array{}}},
      {awkward, u"awkward key"},
      {u"deep", nested(500)},
  });
}

TEST(PropertyList, EveryKindRoundTripsThroughBothWriters) {
  Value tree = sampleTree();
  PropertyListFormat format;
  EXPECT_EQ(read(writeBinaryPropertyList(tree), &format), tree);
  EXPECT_EQ(format, PropertyListFormat::Binary);
  EXPECT_EQ(read(writeXmlPropertyList(tree), &format), tree);
  EXPECT_EQ(format, PropertyListFormat::Xml);
}

TEST(PropertyList, NanRoundTrips) {
  for (const std::string& bytes :
       {writeBinaryPropertyList(Value(std::nan(""))), writeXmlPropertyList(Value(std::nan("")))}) {
    // NaN is not equal to itself, so the trees cannot be compared. The fallback 0 makes a value
    // that is not a real fail the check.
    EXPECT_TRUE(std::isnan(read(bytes).realOr(0)));
  }
}

// A property list has no decimal numbers: a Decimal is stored as a real, the XML form with every digit.
TEST(PropertyList, StoresDecimalsAsReals) {
  const Value decimal(*Decimal::parse("0.1000000000000000000001"));
  // The last digit lies far beyond what a double can hold, so the nearest double is the same one
  // as for 0.1.
  EXPECT_EQ(read(writeBinaryPropertyList(decimal)), Value(0.1));
  EXPECT_NE(writeXmlPropertyList(decimal).find("<real>0.1000000000000000000001</real>"), std::string::npos);
  EXPECT_EQ(read(writeXmlPropertyList(decimal)), Value(0.1));
}

TEST(PropertyList, BinaryKeepsFractionalDatesAndXmlKeepsWholeSeconds) {
  Value date(Date{-0.25});
  EXPECT_EQ(read(writeBinaryPropertyList(date)), date);
  // The fraction is rounded down, not toward zero: a quarter of a second before the reference date
  // becomes -1.
  EXPECT_EQ(read(writeXmlPropertyList(date)), Value(Date{-1}));
  EXPECT_NE(writeXmlPropertyList(Value(Date{0})).find("<date>2001-01-01T00:00:00Z</date>"),
            std::string::npos);
}

TEST(PropertyList, XmlKeepsDatesOutsideTheFourDigitYears) {
  // Year 10000, year -1 and one far beyond: the XML form must read back what it wrote.
  for (double seconds : {2.5e11, -6.4e10, 1.0e15, -1.0e15}) {
    // These are whole seconds small enough for a double to hold exactly, so the comparison needs
    // no tolerance.
    EXPECT_EQ(read(writeXmlPropertyList(Value(Date{seconds}))), Value(Date{seconds})) << seconds;
  }
  // This is about 2028.1 years before 2001, which falls in December of year -28; the sign is
  // followed by four digits.
  EXPECT_NE(writeXmlPropertyList(Value(Date{-6.4e10})).find("<date>-0028-12-03T06:13:20Z</date>"), std::string::npos);
  // Beyond every calendar the writer clamps, and what it wrote still reads.
  const Value huge = read(writeXmlPropertyList(Value(Date{1.0e300})));
  // Clamping still has to give a date, not some other kind of value or an error.
  ASSERT_TRUE(huge.date());
  EXPECT_EQ(read(writeXmlPropertyList(huge)), huge);
}

TEST(PropertyList, BinaryWriterStoresRepeatedScalarsOnce) {
  Array repeated(200, Value(u"the same rather long string value"));
  Array distinct;
  // Two added letters tell the strings apart: the first goes round every 26 steps and the second
  // moves on after each round, so 27 gives B and b.
  for (int i = 0; i < 200; ++i)
    distinct.push_back(
        Value(u"the same rather long string value" + String(1, u'A' + i % 26) + String(1, u'a' + i / 26)));
  // Both lists have 200 entries, but the first needs its string of 33 characters once plus the
  // references to it, so less than a tenth of the size is a loose bound.
  EXPECT_LT(writeBinaryPropertyList(Value(repeated)).size() * 10,
            writeBinaryPropertyList(Value(distinct)).size());
}

TEST(PropertyList, NestingBeyondTheLimitIsAnError) {
  for (auto write : {writeBinaryPropertyList, writeXmlPropertyList}) {
    // The limit itself is still allowed and one container more is refused, whichever writer
    // produced the bytes.
    EXPECT_EQ(read(write(nested(MaxPropertyListDepth))), nested(MaxPropertyListDepth));
    EXPECT_TRUE(fails(write(nested(MaxPropertyListDepth + 1))));
  }
  // The same limit in the text form: exactly as many open brackets as allowed, the innermost array
  // being empty, and then one pair more.
  std::string text;
  for (int i = 0; i < MaxPropertyListDepth; ++i) text += "(";
  EXPECT_EQ(read(text + std::string(MaxPropertyListDepth, ')')).kind(), Value::Kind::Array);
  EXPECT_TRUE(fails("(" + text + std::string(MaxPropertyListDepth + 1, ')')));
  EXPECT_TRUE(fails(std::string(100000, '[')));  // not a plist at all, and deep: no stack overflow
}

// A hand-made binary list: `objects` are the encoded objects, object 0 is the top.
std::string binaryList(const std::vector<std::string>& objects) {
  std::string out = "bplist00";
  std::vector<size_t> offsets;
  for (const std::string& object : objects) {
    // The offset is taken before the object is added, so it points at the object's marker byte.
    offsets.push_back(out.size());
    out += object;
  }
  size_t table = out.size();
  // Each offset is a single byte, so everything ahead of the table must stay below 256 bytes.
  // Longer lists need wider offsets here and in the trailer.
  for (size_t offset : offsets) out.push_back(static_cast<char>(offset));
  // The trailer is the fixed 32 bytes at the end of a binary list. Its last three fields are
  // 8-byte big-endian numbers: object count, top object and table offset. Setting only the last
  // byte of a field is enough for values below 256, and the top object stays 0.
  std::string trailer(32, '\0');
  trailer[6] = 1;  // offset width
  trailer[7] = 1;  // reference width
  trailer[15] = static_cast<char>(objects.size());
  trailer[31] = static_cast<char>(table);
  return out + trailer;
}

TEST(PropertyList, BinaryDictionaryKeepsTheLaterOfRepeatedKeys) {
  // {a: 1, a: 2}, and {b: 1, a: 2, b: 3} whose keys are out of order.
  EXPECT_EQ(read(binaryList({"\xD2\x01\x01\x02\x03", "\x51" "a", "\x10\x01", "\x10\x02"})),
            Value(Dictionary{{u"a", 2}}));
  // A dictionary lists its key references first and then its value references in the same order.
  // Object 1, the key b, is named first and third, so it gets the first value and then the third,
  // which stays.
  EXPECT_EQ(read(binaryList({"\xD3\x01\x02\x01\x03\x04\x05", "\x51" "b", "\x51" "a", "\x10\x01",
                             "\x10\x02", "\x10\x03"})),
            Value(Dictionary{{u"a", 2}, {u"b", 3}}));
}

TEST(PropertyList, BinaryReferenceCyclesAndExplodingSharingAreErrors) {
  // Two references to one object are no cycle, so the reader may not refuse an object just because
  // it has met it before.
  EXPECT_EQ(read(binaryList({"\xA2\x01\x01", "\x10\x07"})), Value(Array{7, 7}));  // sharing is fine
  EXPECT_TRUE(fails(binaryList({"\xA1\x00"})));                                   // array holds itself
  EXPECT_TRUE(fails(binaryList({std::string("\xD1\x01\x00", 3), "\x51k"})));      // dict value is itself
  EXPECT_TRUE(fails(binaryList({"\xA1\x01", "\xA1\x00"})));                       // two arrays in a loop
  // Each array holds the next one twice: 2^60 leaves from 60 small objects.
  std::vector<std::string> objects;
  // Object i points twice at object i + 1, and the last array points at the string added after the
  // loop. Nothing refers back, so looking for cycles alone would not stop this input; the amount
  // of expansion has to be limited.
  for (int i = 0; i < 60; ++i) objects.push_back(std::string("\xA2") + char(i + 1) + char(i + 1));
  objects.push_back("\x51x");
  EXPECT_TRUE(fails(binaryList(objects)));
}

// Reads `bytes` handing over the dictionary at `path`; the entries handed over are in `handed`.
// Each entry's own object, when given, must read as the entry's value.
Result<Value> readStreamed(std::string_view bytes, std::vector<StringView> path,
                           std::vector<std::pair<String, Value>>& handed) {
  // `handed` is captured by reference and must live until the read returns. The object is
  // optional; where it is given, reading it again must produce the value delivered with it.
  auto entry = [&handed](String key, Value value, std::optional<PropertyListObject> object) {
    if (object) {
      EXPECT_EQ(object->read().value(), value);
    }
    handed.emplace_back(std::move(key), std::move(value));
  };
  // The bytes are copied into a shared string, so the reader does not depend on the caller's view
  // staying valid.
  return readPropertyList(std::make_shared<const std::string>(bytes), StreamedDictionary{std::move(path), entry});
}

TEST(PropertyList, StreamedDictionaryHandsOverItsEntriesInKeyOrderInEveryForm) {
  // Listed as b and then a in the tree below, while the handed entries are expected as a and then
  // b.
  const Dictionary a{{u"x", 2}}, b{{u"x", 1}};
  const Value whole(Dictionary{{u"c", Dictionary{{u"list", Dictionary{{u"b", b}, {u"a", a}}}, {u"other", 5}}},
                               {u"top", u"t"}});
  // What the call returns: the streamed dictionary keeps its place but is empty, and everything
  // around it is unchanged.
  const Value left(Dictionary{{u"c", Dictionary{{u"list", Dictionary{}}, {u"other", 5}}}, {u"top", u"t"}});
  const Value notAllDictionaries(Dictionary{{u"c", Dictionary{{u"list", Dictionary{{u"a", a}, {u"b", 3}}}}}});
  const std::vector<std::pair<String, Value>> inOrder{{u"a", Value(a)}, {u"b", Value(b)}};
  for (const std::string& bytes : {writeBinaryPropertyList(whole), writeXmlPropertyList(whole)}) {
    std::vector<std::pair<String, Value>> handed;
    EXPECT_EQ(readStreamed(bytes, {u"c", u"list"}, handed).value(), left);
    EXPECT_EQ(handed, inOrder);
  }
  // One entry is a number, so nothing is streamed and the dictionary stays whole in the result.
  // Even `a`, whose key comes first, is not handed over, so the reader has to know the kind of
  // every entry before it delivers one.
  for (const std::string& bytes : {writeBinaryPropertyList(notAllDictionaries), writeXmlPropertyList(notAllDictionaries)}) {
    std::vector<std::pair<String, Value>> handed;
    EXPECT_EQ(readStreamed(bytes, {u"c", u"list"}, handed).value(), notAllDictionaries);
    EXPECT_TRUE(handed.empty());
  }
}

TEST(PropertyList, StreamedBinaryEntriesKeepTheReadersRules) {
  std::vector<std::pair<String, Value>> handed;
  // {s: {a: {}, a: {a: 1}}}: the later of two repeated keys is the one handed over.
  const std::string repeated = binaryList({"\xD1\x01\x02", "\x51s", "\xD2\x03\x03\x04\x05", "\x51" "a", "\xD0",
                                           "\xD1\x03\x06", "\x10\x01"});
  ASSERT_TRUE(readStreamed(repeated, {u"s"}, handed).ok());
  // Checked before the reads below, which use the same vector and may add to it before they fail.
  EXPECT_EQ(handed, (std::vector<std::pair<String, Value>>{{u"a", Value(Dictionary{{u"a", 1}})}}));
  // A streamed dictionary that holds itself, and an entry that holds the top, are cycles.
  EXPECT_FALSE(readStreamed(binaryList({std::string("\xD1\x01\x00", 3), "\x51k"}), {u"k"}, handed).ok());
  EXPECT_FALSE(
      readStreamed(binaryList({"\xD1\x01\x02", "\x51k", std::string("\xD1\x01\x00", 3)}), {u"k"}, handed).ok());
}

TEST(PropertyList, DamagedBinaryInputIsAnErrorNeverACrash) {
  std::string good = writeBinaryPropertyList(sampleTree());
  // The trailer sits at the very end of the file, so a shortened file has other bytes in its
  // place, or too few bytes altogether.
  for (size_t length = 0; length < good.size(); length += 7) {
    EXPECT_TRUE(fails(good.substr(0, length))) << length;
  }
  // A fixed seed repeats the same damage on each run, so a failing round can be reproduced.
  std::mt19937 random(20240501);
  for (int round = 0; round < 3000; ++round) {
    std::string damaged = good;
    // Up to four bytes are overwritten, fewer when the same position comes up twice or the new
    // byte equals the old. The result may still be a valid list, which is why the answer is not
    // checked.
    for (int flips = 0; flips < 4; ++flips) damaged[random() % damaged.size()] = static_cast<char>(random());
    (void)readPropertyList(damaged);  // any answer will do; it must come back
  }
  // The entries made by binaryList have a well-formed trailer and offset table, so the fault is in
  // the objects. The last entry has a trailer of zeros, with no objects and no widths.
  const std::vector<std::string> bad = {
      binaryList({"\x10"}),  // integer runs into the offset table
      binaryList({"\x5F\x10\xFF"
                  "abc"}),                                       // string longer than the file
      binaryList({"\xA1\x09"}),                                  // reference past the last object
      binaryList({std::string("\xD1\x01\x01", 3), "\x10\x01"}),  // key that is not a string
      binaryList({std::string("\x14\x01", 2).append(15, '\0')}),  // integer beyond 64 bits
      binaryList({"\x70"}),                                                   // unknown marker
      "bplist00" + std::string(32, '\0'),
  };
  for (const std::string& bytes : bad) EXPECT_TRUE(fails(bytes));
}

TEST(PropertyList, DamagedXmlAndTextInputComesBack) {
  Value shallow = sampleTree();
  shallow.dictionary()->erase(u"deep");  // its indentation would make every round slow
  const std::string samples[] = {writeXmlPropertyList(shallow),
                                 "{ a = (1, \"two\", <0fbd>); b = { c = 'd'; }; } // end"};
  std::mt19937 random(7);
  for (const std::string& good : samples) {
    for (size_t length = 0; length < good.size(); length += 11)
      (void)readPropertyList(good.substr(0, length));
    // Bytes are replaced by characters that carry meaning in XML or the text form, which reaches
    // more of the parsers' branches than random bytes would. The test passes if each call returns.
    for (int round = 0; round < 1000; ++round) {
      std::string damaged = good;
      for (int flips = 0; flips < 3; ++flips)
        damaged[random() % damaged.size()] = "<>/&;\"'={}()\\x\0"[random() % 14];
      (void)readPropertyList(damaged);
    }
  }
}

TEST(PropertyList, ReadsTheXmlFormWrittenByOthers) {
  // The input starts with a UTF-8 byte-order mark, and its DOCTYPE has an inner part with a quoted
  // > in it. A reader that skipped to the first > would start parsing in the middle of the
  // declaration.
  std::string xml =
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"x.dtd\" [ <!ENTITY x \">\"> ]>\n"
      "<plist version=\"1.0\"><!-- note --><dict>\n"
      "  <key>cdata</key><string><![CDATA[<b>&amp;</b>]]> &lt;&#x41;&#66;</string>\n"
      "  <key>hex</key><integer>0x1F</integer>\n"
      "  <key>neg</key><integer> -12 </integer>\n"
      "  <key>uid</key><dict><key>CF$UID</key><integer>3</integer></dict>\n"
      "  <key>real</key><real>-infinity</real>\n"
      "  <key>empty</key><string/>\n"
      "  <key>flag</key><true></true>\n"
      "  <key>date</key><date>2001-01-01T00:01:00.5Z</date>\n"
      "  <key>data</key><data>\n\tAAEC\n\t/w==\n</data>\n"
      "  <key>crlf</key><string>a\r\nb\rc</string>\n"
      "</dict></plist>\n";
  // In the CDATA section &amp; stays as written, while the references after it are decoded to <, A
  // and B. A dictionary whose only key is CF$UID becomes a Uid. The base64 text is split by line
  // breaks and tabs that do not count, and a CR LF or a lone CR in a string is read as one
  // newline.
  Value expected(Dictionary{{u"cdata", u"<b>&amp;</b> <AB"},
                            {u"hex", 31},
                            {u"neg", -12},
                            {u"uid", Uid{3}},
                            {u"real", -HUGE_VAL},
                            {u"empty", u""},
                            {u"flag", true},
                            {u"date", Date{60.5}},
                            {u"data", Data{0, 1, 2, 255}},
                            {u"crlf", u"a\nb\nc"}});
  EXPECT_EQ(read(xml), expected);

  // The same document as UTF-16 with its byte-order mark.
  String wide = fromUtf8("<plist><array><string>\u00e9</string></array></plist>");
  std::string utf16 = "\xFF\xFE";
  for (char16_t unit : wide) utf16 += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  EXPECT_EQ(read(utf16), Value(Array{u"\u00e9"}));
}

TEST(PropertyList, MalformedXmlIsAnError) {
  // Several entries are one step past a limit: 18446744073709551616 is UINT64_MAX plus 1,
  // -9223372036854775809 is INT64_MIN minus 1, and 110000 hex follows the last Unicode code point.
  // Others leave a key without a value, use an entity that XML does not predefine, or hold two
  // values at the top.
  const char* bad[] = {
      "<plist><dict><key>a</key></dict></plist>",
      "<plist><dict><string>a</string></dict></plist>",
      "<plist><array><string>a</array></plist>",
      "<plist><integer>18446744073709551616</integer></plist>",
      "<plist><integer>-9223372036854775809</integer></plist>",
      "<plist><integer>12a</integer></plist>",
      "<plist><real>1.5.5</real></plist>",
      "<plist><date>2001-13-01T00:00:00Z</date></plist>",
      "<plist><data>AA!=</data></plist>",
      "<plist><string>&nbsp;</string></plist>",
      "<plist><string>&#x110000;</string></plist>",
      "<plist><foo/></plist>",
      "<plist/>",
      "<plist><string>a</string><string>b</string></plist>",
      "<plist><array><string>a",
      "<?xml version=\"1.0\"?>",
  };
  for (const char* xml : bad) EXPECT_TRUE(fails(xml)) << xml;
}

TEST(PropertyList, ReadsTheTextForm) {
  PropertyListFormat format;
  // Escapes in quoted strings: \U takes four hex digits, and \101 is octal for 65, the letter A.
  // The list may end in a comma, spaces inside the angle brackets are ignored, and the unquoted
  // path may contain the characters / - . : $ and _.
  EXPECT_EQ(read("// settings\n{ name = \"A \\\"b\\\"\\n\\U00e9\\101\"; list = (one, 'two', <0fbd 77>, ); "
                 "/* nested */ sub = { }; path = /usr/local-1.2:x$_; }",
                 &format),
            Value(Dictionary{{u"name", u"A \"b\"\n\u00e9A"},
                             {u"list", Array{u"one", u"two", Data{0x0f, 0xbd, 0x77}}},
                             {u"sub", Dictionary{}},
                             {u"path", u"/usr/local-1.2:x$_"}}));
  EXPECT_EQ(format, PropertyListFormat::Text);
  // The strings-file layout: bare entries, and a key that stands for itself.
  EXPECT_EQ(read("\"Open\" = \"Ouvrir\";\nClose = Fermer;\n\"Alone\";\n"),
            Value(Dictionary{{u"Open", u"Ouvrir"}, {u"Close", u"Fermer"}, {u"Alone", u"Alone"}}));
  EXPECT_EQ(read("<>"), Value(Data{}));
  // Near misses of what is accepted above: a single comma may end a list but two may not, and data
  // needs an even number of hex digits, so <0fb> fails.
  for (const char* bad :
       {"{ a = 1 ", "{ a 1; }", "( a b )", "<0fb>", "\"open", "{ a = 1; } x", "@", "(a,,)"}) {
    EXPECT_TRUE(fails(bad)) << bad;
  }
  // Bare entries need no braces, but an input with nothing in it is still an error, not an empty
  // dictionary.
  EXPECT_TRUE(fails(""));
}

// Python's plistlib is an independent reader and writer of both forms.
class PythonPlistlib : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs the import itself, so a Python without plistlib skips the test just as a missing Python
    // does.
    if (std::system("python3 -c 'import plistlib' >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "python3 is not available";
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/qv-plist-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    // TearDown also runs after a skipped SetUp; folder_ is still empty then and there is nothing
    // to delete.
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  std::filesystem::path folder_;
};

// The tree both sides build: negative and big integers, reals, dates, data, nesting.
const char* PythonTree = R"(
import datetime, plistlib, sys
def nested(depth):
    value = 'leaf'
    for i in range(depth):
        value = [value] if i % 2 else {'k': value}
    return value
tree = {
    'integers': [0, 1, 255, 256, 65536, -1, -300, -2**63, 2**63 - 1, 2**63, 2**64 - 1],
    'reals': [0.1, -2.5e-300, 1e300, 3.25],
    'flags': [True, False],
    'dates': [datetime.datetime(2001, 1, 1), datetime.datetime(1951, 1, 1, 12, 0, 0),
              datetime.datetime(2023, 11, 28, 1, 2, 3)],
    'data': [b'', bytes(range(256))],
    'strings': ['', 'plain', 'caf\u00e9 \U0001F600 <&>'],
    'empty': [{}, []],
    'deep': nested(40),
}
mode, folder = sys.argv[1], sys.argv[2]
formats = {'binary': plistlib.FMT_BINARY, 'xml': plistlib.FMT_XML}
for name, fmt in formats.items():
    if mode == 'write':
        with open(f'{folder}/python.{name}', 'wb') as f:
            plistlib.dump(tree, f, fmt=fmt)
    else:
        with open(f'{folder}/ours.{name}', 'rb') as f:
            loaded = plistlib.load(f)
        if loaded != tree:
            print(name, 'differs:', loaded)
            sys.exit(1)
)";

// Must match the tree in the script above entry by entry, or both directions of the comparison
// fail. A change to one needs the same change in the other.
Value pythonTree() {
  // Turns Unix seconds into seconds since the start of 2001 in UTC, which is 978307200 in Unix
  // time. That number itself gives 0, and -599572800 is noon on 1 January 1951.
  auto seconds = [](int64_t unix) { return Date{static_cast<double>(unix - 978307200)}; };
  Data bytes;
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<uint8_t>(i));
  return Value(Dictionary{
      {u"integers",
       Array{0, 1, 255, 256, 65536, -1, -300, INT64_MIN, INT64_MAX, uint64_t{1} << 63, UINT64_MAX}},
      {u"reals", Array{0.1, -2.5e-300, 1e300, 3.25}},
      {u"flags", Array{true, false}},
      {u"dates", Array{seconds(978307200), seconds(-599572800), seconds(1701133323)}},
      {u"data", Array{Data{}, bytes}},
      {u"strings", Array{u"", u"plain", u"caf\u00e9 \U0001F600 <&>"}},
      {u"empty", Array{Dictionary{}, Array{}}},
      {u"deep", nested(40)},
  });
}

// Returns the whole file, opened as binary so that no byte is translated. A file that cannot be
// opened gives an empty string, which the property list reader then reports as a failure.
std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

TEST_F(PythonPlistlib, AgreesInBothDirections) {
  {
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before Python starts.
    std::ofstream(folder_ / "tree.py") << PythonTree;
    std::ofstream(folder_ / "ours.binary", std::ios::binary) << writeBinaryPropertyList(pythonTree());
    std::ofstream(folder_ / "ours.xml", std::ios::binary) << writeXmlPropertyList(pythonTree());
  }
  std::string script = (folder_ / "tree.py").string();
  // In read mode the script exits with 1 when a loaded tree differs from its own. This check lets
  // the test go on, so the other direction is still tried; the next one stops it, because without
  // Python's files there is nothing to read.
  EXPECT_EQ(std::system(("python3 " + script + " read " + folder_.string()).c_str()), 0)
      << "plistlib read ours differently";
  ASSERT_EQ(std::system(("python3 " + script + " write " + folder_.string()).c_str()), 0);
  EXPECT_EQ(read(slurp(folder_ / "python.binary")), pythonTree());
  EXPECT_EQ(read(slurp(folder_ / "python.xml")), pythonTree());
}

}  // namespace
}  // namespace qv::platform
