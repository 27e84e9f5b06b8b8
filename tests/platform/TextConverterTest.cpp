/*
 * Checks the conversion between UTF-16 strings and encoded bytes in three ways: round trips
 * through encode and decode, hand-written cases with exact bytes or error messages, and a
 * comparison with Python's codecs run in a child process. The wide tests loop over the tables of
 * TextEncodings, so a new table entry is covered without a change here unless its script is
 * unknown to the letter map. The texts from samples() feed both the round trips and the Python
 * queries. Single encodings are picked by display name through encodingNamed.
 */
#include "platform/TextConverter.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ChildProcess.h"

namespace qv::platform {
namespace {

// Falls back to UTF-8 after recording the failure, so a mistyped name fails the test instead of
// dereferencing null. ADD_FAILURE is needed because the ASSERT macros return void and cannot stand
// in a function that returns a reference.
const TextEncoding& encodingNamed(std::string_view name) {
  const TextEncoding* encoding = TextEncodings::withName(name);
  if (encoding == nullptr) ADD_FAILURE() << "no encoding " << name;
  return encoding != nullptr ? *encoding : TextEncodings::utf8();
}

// One text per script the table serves, so every encoding holds some non-ASCII sample.
const std::vector<String>& samples() {
  // The plain ASCII text has to stay first: the round-trip test recognises it by its address. The
  // static vector keeps that address the same on each call.
  static const std::vector<String> texts = {
      u"Plain ASCII, with punctuation: {}[]\\~\t!",
      u"caf\u00E9 na\u00EFve \u00C5ngstr\u00F6m",
      u"\u00E9l\u00E8ve \u00E0 c\u00F4t\u00E9",
      u"\u0660\u0661\u0662 \u00B0",
      u"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC",
      u"\u041F\u0440\u0438\u0432\u0435\u0442 \u043C\u0438\u0440",
      u"\u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8",
      u"\u4E2D\u6587\u7B80\u4F53",
      u"\u7E41\u9AD4\u4E2D\u6587",
      u"\uD55C\uAD6D\uC5B4",
      u"\u05E2\u05D1\u05E8\u05D9\u05EA",
      u"\u0627\u0644\u0639\u0631\u0628\u064A\u0629",
      u"\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22",
      u"T\u00FCrk\u00E7e \u011F\u0131\u015F",
      u"\u0141\u00F3d\u017A \u010Cesk\u00FD",
      u"\u0100\u0101 \u0112\u0113 \u012A",
      u"Emoji \U0001F600 and \u20AC",
  };
  return texts;
}

// A sample the encoding cannot hold is skipped, not failed, since no legacy table covers all
// scripts. The nonAscii count keeps an encoding from passing with all its telling samples skipped.
TEST(TextConverter, EveryListedEncodingRoundTripsItsTextsByteForByte) {
  for (const TextEncoding* encoding : TextEncodings::available()) {
    int nonAscii = 0;
    for (const String& text : samples()) {
      Result<std::string> bytes = TextConverter::encode(text, *encoding);
      if (!bytes) continue;
      // Adds 1 for each sample except the ASCII one at the front, which is told apart by address
      // and not by content.
      nonAscii += &text != &samples().front();
      Result<String> decoded = TextConverter::decode(*bytes, *encoding);
      ASSERT_TRUE(decoded) << encoding->name << ": " << decoded.error().message;
      EXPECT_EQ(*decoded, text) << encoding->name;
      // If the decoded text matched, the bytes can differ here only when encode gives different
      // output for equal input, for example through state left over from an earlier call.
      Result<std::string> again = TextConverter::encode(*decoded, *encoding);
      ASSERT_TRUE(again) << encoding->name;
      EXPECT_EQ(*again, *bytes) << encoding->name;
      EXPECT_TRUE(TextConverter::canConvertLosslessly(text, *encoding));
    }
    // ASCII alone is exempt, because each sample after the first has a character it cannot hold.
    // Non-lossy ASCII is not exempt: its escapes carry such characters.
    if (encoding->number != TextEncodings::ASCII) {
      EXPECT_GE(nonAscii, 1) << encoding->name << " holds no non-ASCII sample";
    }
  }
}

// Letters of each script that every table of that script holds: a table that names the wrong
// converter loses them.
TEST(TextConverter, EveryTableEncodingRoundTripsTheLettersOfItsScript) {
  // The key is the macEncoding of a table entry. An entry with a script that has no row here stops
  // the test at the ASSERT_NE below, so a new script in the table needs a row of its own.
  const std::map<uint32_t, String> letters = {
      {0, u"\u00E9\u00FC\u00C9"},                      // Roman
      {1, u"\u65E5\u672C\u30AB\u30CA"},               // Japanese
      {2, u"\u7E41\u9AD4"},                             // Traditional Chinese
      {3, u"\uD55C\uAD6D\uC5B4"},                      // Korean
      {4, u"\u060C\u061B\u061F"},                      // Arabic (the DOS table holds only shaped letters)
      {5, u"\u05E2\u05D1\u05E8"},                      // Hebrew
      {6, u"\u0395\u03BB\u03BB\u03B7\u03BD"},        // Greek
      {7, u"\u041F\u0440\u0438\u0432\u0435\u0442"}, // Cyrillic
      {21, u"\u0E20\u0E32\u0E29\u0E32"},              // Thai
      {25, u"\u4E2D\u6587\u7B80\u4F53"},              // Simplified Chinese
      {29, u"\u010C\u010D\u0160\u0161"},              // Central European
      {30, u"\u01B0\u01A1"},                            // Vietnamese
      {35, u"\u011F\u0131\u015F"},                     // Turkish
      {37, u"\u00FE\u00F0"},                            // Icelandic
      {39, u"\u0175\u0177"},                            // Celtic
      {0x98, u"\u0491\u0457"},                          // Ukrainian
  };
  int checked = 0;
  for (const TextEncoding& encoding : TextEncodings::all()) {
    // The letters say nothing about these entries: ASCII holds none of them, and a UTF-8 entry
    // would fail the check below that the bytes differ from UTF-8.
    if (encoding.macEncoding == TextEncodings::UnicodeCore || encoding.number == TextEncodings::ASCII ||
        encoding.converterName.empty()) {
      continue;
    }
    const auto found = letters.find(encoding.macEncoding);
    ASSERT_NE(found, letters.end()) << encoding.name << " has a script without letters here";
    Result<std::string> bytes = TextConverter::encode(found->second, encoding);
    // Records the failure and goes on, so one table that cannot write its letters does not hide
    // the results of the tables after it.
    if (!bytes) {
      ADD_FAILURE() << encoding.name << ": " << bytes.error().message;
      continue;
    }
    // A wrong entry served by a UTF-8 converter would still round trip, so the bytes themselves
    // must differ from the UTF-8 form of the letters.
    EXPECT_NE(*bytes, toUtf8(found->second)) << encoding.name;
    Result<String> decoded = TextConverter::decode(*bytes, encoding);
    ASSERT_TRUE(decoded) << encoding.name << ": " << decoded.error().message;
    EXPECT_EQ(*decoded, found->second) << encoding.name;
    ++checked;
  }
  // Counts the entries that got through both encode and decode. Without a lower bound, a filter
  // above that skipped too much would leave the test passing on nothing.
  EXPECT_GE(checked, 60);
}

TEST(TextConverter, AWriteFailsAtTheFirstCharacterTheEncodingCannotHold) {
  struct Case {
    String text;
    std::string_view encoding;
    std::string message;
  };
  const Case cases[] = {
      {u"\u20AC", "Western (ISO Latin 1)", "The character U+20AC at line 1, column 1 cannot be written in Western (ISO Latin 1)."},
      {u"caf\u00E9 \u20AC5", "Western (ISO Latin 1)", "The character U+20AC at line 1, column 6 cannot be written in Western (ISO Latin 1)."},
      {u"one\r\ntwo\nthree\r\U0001F600 \u20AC", "Western (ISO Latin 1)", "The character U+1F600 at line 4, column 1 cannot be written in Western (ISO Latin 1)."},
      {u"caf\u00E9", "Western (ASCII)", "The character U+00E9 at line 1, column 4 cannot be written in Western (ASCII)."},
      {u"ab\U0001F600", "Western (Windows Latin 1)", "The character U+1F600 at line 1, column 3 cannot be written in Western (Windows Latin 1)."},
      {u"x\u65E5", "Western (Mac OS Roman)", "The character U+65E5 at line 1, column 2 cannot be written in Western (Mac OS Roman)."},
      {u"\u65E5\u0E01", "Japanese (Shift JIS)", "The character U+0E01 at line 1, column 2 cannot be written in Japanese (Shift JIS)."},
      {String(u"ab\xD800", 3), "Unicode (UTF-8)", "The character U+D800 at line 1, column 3 cannot be written in Unicode (UTF-8)."},
      {String(u"\xDC00", 1), "Unicode (UTF-16)", "The character U+DC00 at line 1, column 1 cannot be written in Unicode (UTF-16)."},
      {String(u"a\xD800", 2), "Unicode (UTF-32)", "The character U+D800 at line 1, column 2 cannot be written in Unicode (UTF-32)."},
  };
  for (const Case& c : cases) {
    Result<std::string> bytes = TextConverter::encode(c.text, encodingNamed(c.encoding));
    // The assertion has to stop the test here, because the next line reads the error that only a
    // failed result carries.
    ASSERT_FALSE(bytes) << c.message;
    EXPECT_EQ(bytes.error().message, c.message);
    // canConvertLosslessly must give the same verdict as encode; the round-trip test checks the
    // positive side of this.
    EXPECT_FALSE(TextConverter::canConvertLosslessly(c.text, encodingNamed(c.encoding)));
  }
}

TEST(TextConverter, AReadFailsAtTheFirstBadByteSequence) {
  struct Case {
    std::string bytes;
    std::string_view encoding;
    size_t offset;
  };
  // Entries with zero bytes pass their length, since the plain constructor would stop at the first
  // zero. Two cases sit just past a limit: 00 11 00 00 is 0x110000, one above the highest code
  // point, and \400 is octal for 256, one above the largest byte.
  const Case cases[] = {
      {"ab\xC3", "Unicode (UTF-8)", 2},          // cut off at the end
      {"a\x80z", "Unicode (UTF-8)", 1},          // stray continuation byte
      {"ok\xC0\xAF", "Unicode (UTF-8)", 2},      // overlong
      {"\xED\xA0\x80", "Unicode (UTF-8)", 0},    // surrogate
      {"\xF4\x90\x80\x80", "Unicode (UTF-8)", 0},  // past U+10FFFF
      {"a\x81", "Japanese (Shift JIS)", 1},       // lead byte without a trail byte
      {"\x93\xFA\x81\x20", "Japanese (Shift JIS)", 2},  // invalid trail byte
      {"x\xA5", "Western (ISO Latin 3)", 1},  // unassigned
      {"ab\xE9", "Western (ASCII)", 2},
      {std::string("a\0b", 3), "Unicode (UTF-16LE)", 2},  // odd length
      {std::string("a\x00\x00\xD8", 4), "Unicode (UTF-16LE)", 2},  // lone high surrogate
      {std::string("\xFF\xFE\x00\xDC", 4), "Unicode (UTF-16)", 2},
      {std::string("\x00\x11\x00\x00", 4), "Unicode (UTF-32BE)", 0},
      {"caf\xE9", "Non-lossy ASCII", 3},
      {"a\\q", "Non-lossy ASCII", 1},
      {"\\u12G4", "Non-lossy ASCII", 0},
      {"\\400", "Non-lossy ASCII", 0},
  };
  for (const Case& c : cases) {
    Result<String> text = TextConverter::decode(c.bytes, encodingNamed(c.encoding));
    ASSERT_FALSE(text) << c.encoding << " offset " << c.offset;
    EXPECT_EQ(text.error().message,
              "The bytes at offset " + std::to_string(c.offset) + " are not valid " + std::string(c.encoding) + ".");
  }
}

// These two encodings use the mark to choose the byte order and drop it from the text. Without a
// mark UTF-16 is read as big-endian, yet encode writes little-endian with a mark in front, so its
// output can be read back.
TEST(TextConverter, UnicodeUtf16AndUtf32ReadTheirByteOrderMarkAndWriteOne) {
  const TextEncoding& utf16 = encodingNamed("Unicode (UTF-16)");
  EXPECT_EQ(TextConverter::decode(std::string("\xFE\xFF\x00\x61", 4), utf16).value(), u"a");
  EXPECT_EQ(TextConverter::decode(std::string("\xFF\xFE\x61\x00", 4), utf16).value(), u"a");
  EXPECT_EQ(TextConverter::decode(std::string("\x00\x61", 2), utf16).value(), u"a");  // big-endian without one
  // U+1F600 less 0x10000 is 0xF600; its upper ten bits 0x3D give D83D and its lower ten bits 0x200
  // give DE00. With the low byte first that is 3D D8 00 DE, after the mark FF FE and the letter 61
  // 00.
  EXPECT_EQ(TextConverter::encode(u"a\U0001F600", utf16).value(), std::string("\xFF\xFE\x61\x00\x3D\xD8\x00\xDE", 8));
  const TextEncoding& utf32 = encodingNamed("Unicode (UTF-32)");
  EXPECT_EQ(TextConverter::encode(u"a", utf32).value(), std::string("\xFF\xFE\x00\x00\x61\x00\x00\x00", 8));
  EXPECT_EQ(TextConverter::decode(std::string("\x00\x00\xFE\xFF\x00\x00\x00\x61", 8), utf32).value(), u"a");
  // The others keep a mark as a character, so the bytes come back whole.
  EXPECT_EQ(TextConverter::decode("\xEF\xBB\xBF" "a", TextEncodings::utf8()).value(), u"\uFEFFa");
  EXPECT_EQ(TextConverter::decode(std::string("\xFE\xFF\x00\x61", 4), encodingNamed("Unicode (UTF-16BE)")).value(),
            u"\uFEFFa");
}

// The highest code point is the pair DBFF DFFF; a pair cut short or reversed is no character.
TEST(TextConverter, Utf16ReadsTheHighestCodePointAndRefusesBrokenPairs) {
  // An empty text means that decode must fail, so a single comparison covers both outcomes. DBFF
  // and DFFF each carry ten set bits, together 0xFFFFF, and adding 0x10000 gives 0x10FFFF.
  const struct {
    const char* encoding;
    std::string bytes;
    std::optional<String> text;
  } cases[] = {
      {"Unicode (UTF-16)", std::string("\xDB\xFF\xDF\xFF", 4), u"\U0010FFFF"},
      {"Unicode (UTF-16)", std::string("\xFF\xFE\xFF\xDB\xFF\xDF", 6), u"\U0010FFFF"},
      {"Unicode (UTF-16BE)", std::string("\x00\x61\xDB\xFF\xDF\xFF", 6), u"a\U0010FFFF"},
      {"Unicode (UTF-16LE)", std::string("\xFF\xDB\xFF\xDF", 4), u"\U0010FFFF"},
      {"Unicode (UTF-16)", std::string("\x00\x61\xDB\xFF", 4), std::nullopt},
      {"Unicode (UTF-16)", std::string("\xDF\xFF\xDB\xFF", 4), std::nullopt},
  };
  for (const auto& [encoding, bytes, text] : cases) {
    const Result<String> decoded = TextConverter::decode(bytes, encodingNamed(encoding));
    EXPECT_EQ(decoded.ok() ? std::optional<String>(decoded.value()) : std::nullopt, text) << encoding << " " << bytes.size();
  }
}

TEST(TextConverter, NonLossyAsciiEscapesWhatAsciiCannotHold) {
  const TextEncoding& nonLossy = encodingNamed("Non-lossy ASCII");
  const String text = String(u"caf\u00E9 \\ \u65E5\U0001F600 ") + String(u"\xD800", 1);
  const std::string bytes = "caf\\351 \\\\ \\u65e5\\ud83d\\ude00 \\ud800";
  EXPECT_EQ(TextConverter::encode(text, nonLossy).value(), bytes);
  EXPECT_EQ(TextConverter::decode(bytes, nonLossy).value(), text);
  // Reading accepts more than writing produces: uppercase hex digits, and an octal escape for a
  // character that needs none, here 101 for 65, the letter A.
  EXPECT_EQ(TextConverter::decode("\\u65E5\\101", nonLossy).value(), u"\u65E5A");
}

// Python's codecs are an independent implementation of the same tables: for every encoding both
// know, the bytes Python writes for each sample must be ours, and every single byte of a one-byte
// encoding must read alike (or fail alike).
class PythonCodecs {
 public:
  // One line per query: "E <codec> <hex of UTF-8 text>" or "D <codec> <hex of bytes>"; each answer
  // is the hex of the bytes (E) or of the text's UTF-8 (D), or "-" when the codec refuses.
  static constexpr const char* script = R"(
import sys, codecs
for line in sys.stdin:
    kind, codec, data = line.split()
    data = bytes.fromhex(data) if data != '.' else b''
    try:
        out = data.decode('utf-8').encode(codec) if kind == 'E' else data.decode(codec).encode('utf-8')
        print(out.hex() or '.')
    except Exception:
        print('-')
)";

  // Sends all queries to a single python3 process and returns its output lines, so answer i
  // belongs to query i. Each query must have exactly three fields separated by spaces: the script
  // splits the line outside its try block, and a malformed one would end the whole run. The result
  // is empty when the run does not succeed.
  static std::optional<std::vector<std::string>> ask(const std::vector<std::string>& queries) {
    std::string input;
    for (const std::string& query : queries) input += query + "\n";
    ChildProcess::Options options;
    options.arguments = {"python3", "-c", script};
    options.input = input;
    // The limit covers the whole batch, not one query.
    options.timeLimit = std::chrono::seconds(60);
    // Going through env finds python3 on the PATH instead of at a fixed location.
    ChildProcess::Result result = ChildProcess::run("/usr/bin/env", options);
    if (!result.succeeded()) return std::nullopt;
    std::vector<std::string> answers;
    std::istringstream lines(result.output);
    for (std::string line; std::getline(lines, line);) answers.push_back(line);
    return answers;
  }
};

// The digits are lowercase because the result is compared as text with the output of Python's
// bytes.hex(). Empty input becomes a dot, so the query keeps its third field. The loop variable is
// unsigned, since a negative char shifted right would index before the table.
std::string hex(std::string_view bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  for (const unsigned char byte : bytes) out += {digits[byte >> 4], digits[byte & 0xF]};
  return out.empty() ? "." : out;
}

// Works in three steps: collect the queries, have Python answer them in one run, then compute our
// answer to each and compare the two as hex text.
TEST(TextConverter, AgreesWithPythonsCodecs) {
  // Our converter name and Python's codec for every encoding both know.
  const std::map<std::string_view, std::string> python = {
      {"UTF-8", "utf-8"}, {"UTF-16BE", "utf-16-be"}, {"UTF-16LE", "utf-16-le"}, {"UTF-32BE", "utf-32-be"},
      {"UTF-32LE", "utf-32-le"}, {"UTF-7", "utf-7"}, {"macintosh", "mac_roman"}, {"US-ASCII", "ascii"},
      {"ISO-8859-1", "latin_1"}, {"ISO-8859-2", "iso8859_2"}, {"ISO-8859-3", "iso8859_3"},
      {"ISO-8859-4", "iso8859_4"}, {"ISO-8859-5", "iso8859_5"}, {"ISO-8859-6", "iso8859_6"},
      {"ISO-8859-7", "iso8859_7"}, {"ISO-8859-8", "iso8859_8"}, {"ISO-8859-9", "iso8859_9"},
      {"ISO-8859-10", "iso8859_10"}, {"ISO-8859-11", "iso8859_11"}, {"ISO-8859-13", "iso8859_13"},
      {"ISO-8859-14", "iso8859_14"}, {"ISO-8859-15", "iso8859_15"}, {"windows-1250", "cp1250"},
      {"windows-1251", "cp1251"}, {"windows-1252", "cp1252"}, {"windows-1253", "cp1253"},
      {"windows-1254", "cp1254"}, {"windows-1255", "cp1255"}, {"windows-1256", "cp1256"},
      {"windows-1257", "cp1257"}, {"windows-1258", "cp1258"}, {"windows-874", "cp874"}, {"IBM437", "cp437"},
      {"IBM737", "cp737"}, {"IBM775", "cp775"}, {"IBM850", "cp850"}, {"IBM852", "cp852"}, {"IBM855", "cp855"},
      {"IBM857", "cp857"}, {"IBM860", "cp860"}, {"IBM861", "cp861"}, {"IBM862", "cp862"}, {"IBM863", "cp863"},
      {"IBM864", "cp864"}, {"IBM865", "cp865"}, {"IBM866", "cp866"}, {"IBM869", "cp869"},
      {"KOI8-R", "koi8_r"}, {"KOI8-U", "koi8_u"}, {"x-mac-greek", "mac_greek"},
      {"x-mac-cyrillic", "mac_cyrillic"}, {"x-mac-centraleurroman", "mac_latin2"},
      {"x-mac-turkish", "mac_turkish"}, {"Shift_JIS", "shift_jis"}, {"windows-31j", "cp932"},
      {"EUC-JP", "euc_jp"}, {"ISO-2022-JP", "iso2022_jp"}, {"EUC-KR", "euc_kr"}, {"windows-949", "cp949"},
      {"GB18030", "gb18030"}, {"EUC-CN", "gb2312"}, {"windows-936", "gbk"}, {"HZ", "hz"}, {"Big5", "cp950"},
      {"windows-950", "cp950"}, {"Big5-HKSCS", "big5hkscs"},
  };
  struct Query {
    const TextEncoding* encoding;
    std::string input;  // the sample's bytes in ours, or the single byte
    // True for writing, where input is the sample as UTF-8 whatever the encoding; false for
    // reading, where input is one byte in the encoding itself.
    bool encodes;
  };
  // The two vectors grow in step: queries[i] describes lines[i], and later the answer with the
  // same index.
  std::vector<Query> queries;
  std::vector<std::string> lines;
  for (const TextEncoding* encoding : TextEncodings::available()) {
    const auto codec = python.find(encoding->converterName);
    if (codec == python.end()) continue;
    for (const String& text : samples()) {
      queries.push_back({encoding, toUtf8(text), true});
      lines.push_back("E " + codec->second + " " + hex(queries.back().input));
    }
    // The probe drops encodings that need more than one byte for a letter, such as UTF-16 and
    // UTF-32. The ones excluded by codec name write a as one byte, but in them a lone byte may be
    // a shift or part of a longer sequence, so it has no meaning by itself. Shift JIS and similar
    // sets stay in; their lead bytes are refused when they stand alone.
    Result<std::string> probe = TextConverter::encode(u"a", *encoding);
    if (probe && probe->size() == 1 && codec->second.find("2022") == std::string::npos && codec->second != "hz" &&
        codec->second != "utf-7" && codec->second != "utf-8") {
      for (int byte = 0; byte < 256; ++byte) {
        queries.push_back({encoding, std::string(1, static_cast<char>(byte)), false});
        lines.push_back("D " + codec->second + " " + hex(queries.back().input));
      }
    }
  }
  const std::optional<std::vector<std::string>> answers = PythonCodecs::ask(lines);
  if (!answers) GTEST_SKIP() << "python3 is not available";
  // A missing answer would shift the later ones onto the wrong queries and let the loop read past
  // the end.
  ASSERT_EQ(answers->size(), queries.size());
  // Where one side refuses what the other reads (C1 controls in the EUC sets, vendor extensions of
  // the CJK sets), the tables differ by policy; where both answer, they must answer alike.
  int compared = 0;
  for (size_t i = 0; i < queries.size(); ++i) {
    const Query& query = queries[i];
    const std::string& answer = (*answers)[i];
    // The same mark the script prints for a refusal; it stays in place when our conversion fails.
    std::string ours = "-";
    if (query.encodes) {
      if (Result<std::string> bytes = TextConverter::encode(fromUtf8(query.input), *query.encoding)) ours = hex(*bytes);
    } else if (Result<String> text = TextConverter::decode(query.input, *query.encoding)) {
      ours = hex(toUtf8(*text));
    }
    if (ours == "-" || answer == "-") continue;
    // IBM's tables of these DOS code pages read a few bytes as look-alikes of the characters in the
    // tables Python follows (Greek mu for the micro sign, presentation forms of Arabic letters).
    static const std::set<std::string> ibmVariants = {
        "IBM437 e6", "IBM860 e6", "IBM863 e6", "IBM865 e6", "IBM862 e6", "IBM861 e6", "IBM864 25",
        "IBM864 d7", "IBM864 d8", "IBM864 f1", "IBM869 88", "IBM869 ef"};
    // The key joins converter name and byte, such as IBM437 e6. The exception holds for reading
    // only; samples written in these code pages are still compared.
    if (!query.encodes && ibmVariants.count(std::string(query.encoding->converterName) + " " + hex(query.input))) continue;
    ++compared;
    EXPECT_EQ(ours, answer) << query.encoding->name << (query.encodes ? " writing " : " reading ")
                            << (query.encodes ? query.input : hex(query.input));
  }
  // Skipped pairs do not count, so this proves that the comparison really took place: 8000 is more
  // than 31 full sweeps of 256 bytes.
  EXPECT_GT(compared, 8000);
}

}  // namespace
}  // namespace qv::platform
