// Runs the built tool as a user would, through the shell, with its settings and library in a
// folder of the test's own.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "client/CommandChannelClient.h"
#include "client/CommandChannelHost.h"
#include "client/CommandChannelServer.h"
#include "client/CommandSocket.h"
#include "client/QVClient.h"
#include "client/QVClientAppDelegate.h"
#include "client/QuorvaneServerEventHandler.h"
#include "engine/QVCleanerActionManager.h"
#include "engine/QVCleanerActionManagerDefinitions.h"
#include "library/BaseCleaners.h"
#include "platform/Pasteboard.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"
#include "support/ScopedServices.h"

namespace {

// The built-in cleaners the tool must list: the library's rows less its labels.
int builtinCleanerCount() {
  // Counted from the library itself, so the expected number follows when cleaners are added. Items
  // of other types than token are left out.
  const qv::Group library = qv::BaseCleaners().listItems();
  return static_cast<int>(std::count_if(library.items().begin(), library.items().end(), [](const qv::GroupItem& item) {
    return item.type == qv::GroupItem::ItemType::token;
  }));
}

// What one run of the tool gave. A status of -1 means that the shell could not be started or did
// not exit normally; no expected exit status can equal it.
struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Gives each test a new folder, root_, that holds its inputs, settings and library. Runs within
// one test share these, so a later run sees what an earlier one stored, while tests do not see
// each other's.
class QuorvaneTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp() replaces the X's in the string it is given, so it needs a buffer it may write to.
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-cli-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    configHome_ = root_ / "config";
  }
  void TearDown() override {
    // With an error code, remove_all() reports a failed removal there and does not throw out of
    // the teardown.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  // Writes the bytes under root_ and returns the full path, ready for a command line. A name used
  // before is overwritten. The name "stdin" is taken by run(), which writes it anew for each call,
  // and "stderr" receives the tool's messages.
  std::string file(const std::string& name, const std::string& bytes) {
    const auto path = root_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  // `arguments` are given to the shell as they stand, last, as a user types them (a "#" starts a
  // comment); `input` is standard input. A `memoryLimit` (KiB) bounds the tool's address space.
  ToolRun run(const std::string& arguments, const std::string& input = "", int memoryLimit = 0) {
    // popen() connects one direction only, so input and error output go through files. That also
    // rules out a deadlock in which the tool waits on a full error pipe while the test is still
    // reading standard output.
    const std::string in = file("stdin", input);
    const std::string err = (root_ / "stderr").string();
    // The limit is set in the shell that popen() starts; the tool inherits it, and it ends with
    // that shell. The test process keeps its own limits.
    std::string limit = memoryLimit > 0 ? "ulimit -v " + std::to_string(memoryLimit) + "; " : "";
    if (!workingFolder_.empty()) limit += "cd '" + workingFolder_.string() + "' && ";
    // The redirections stand before the arguments because an unquoted "#" turns the rest of the
    // line into a comment, and redirections after it would be lost. runAs_ comes before env, so
    // the other user's process gets the same folders.
    const std::string command = limit + runAs_ + " env XDG_CONFIG_HOME='" + configHome_.string() + "' XDG_DATA_HOME='" +
                                (root_ / "data").string() + "' '" QV_BINARY_DIR "/quorvane' <'" + in + "' 2>'" +
                                err + "' " + arguments;
    ToolRun result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[65536];
    // Appends by length, not as a C string, so null bytes in the output are kept. The loop ends
    // when the tool closes its output.
    for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, got);
    // Waits for the shell to finish, so the error file is complete when it is read below.
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ostringstream errors;
    // Inserting an empty file sets the stream's fail bit, but str() still gives the empty string
    // that the tests compare with.
    errors << std::ifstream(err).rdbuf();
    result.err = errors.str();
    return result;
  }

  std::filesystem::path root_;
  std::filesystem::path configHome_;     // $XDG_CONFIG_HOME of the runs
  std::filesystem::path workingFolder_;  // where the runs start; none: the test's own folder
  std::string runAs_;                    // a command the tool runs under ("setpriv ..."); none: as the test
};

TEST_F(QuorvaneTool, CleansStandardInputOrAFile) {
  const ToolRun piped = run("clean -c '#REMOVE_EXTRA_SPACES'", "  a  b \n");
  EXPECT_EQ(piped.status, 0) << piped.err;
  // Spaces at both ends go and the inner pair becomes one, while the line break stays.
  EXPECT_EQ(piped.out, "a b\n");
  EXPECT_EQ(piped.err, "");

  // A "-" in place of FILE means standard input.
  EXPECT_EQ(run("clean -c '#REMOVE_EXTRA_SPACES' -", "  a  b \n").out, "a b\n");
  EXPECT_EQ(run("clean -c '#REMOVE_EXTRA_SPACES' '" + file("in.txt", "  a  b \n") + "'").out, "a b\n");
  // A display name, in any letter case, names the cleaner too.
  EXPECT_EQ(run("clean -c 'create unordered list'", "a\nb").out, "<ul>\n<li>a</li>\n<li>b</li>\n</ul>\n");
}

TEST_F(QuorvaneTool, KeepsLineEndingsAndEveryCharacter) {
  const std::string crlf = file("crlf.txt", "a  b \r\nc\r\n");
  // The space before "\r\n" is removed as one at the end of a line, and the carriage return stays.
  // Were "\r" taken for text, the space in front of it would be kept.
  EXPECT_EQ(run("clean -c '#REMOVE_EXTRA_SPACES' '" + crlf + "'").out, "a b\r\nc\r\n");

  // Past the first output block, with a surrogate pair across the block boundary.
  std::string text(1048575, 'a');
  // The 1048575 letters before it are one short of 2^20. The first character here takes two UTF-16
  // units, at indexes 1048575 and 1048576, one on either side of the boundary.
  text += "\xF0\x9F\x98\x80 \xC3\xA9\xE2\x82\xAC";
  // Added as a single char: appending the literal "\0" would add nothing, as it ends at its first
  // byte. The output must carry a null through.
  text += '\0';
  text += "z\n";
  const ToolRun same = run("clean -c '#NOTHING'", text);
  EXPECT_EQ(same.status, 0);
  // Compared inside EXPECT_TRUE, since EXPECT_EQ would print a megabyte of text on failure.
  EXPECT_TRUE(same.out == text) << "the text came back changed";

  // The input's last character is multi-byte, with no line break after it.
  for (const std::string ending : {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"}) {
    const ToolRun unterminated = run("clean -c '#NOTHING'", "ab" + ending);
    EXPECT_EQ(unterminated.status, 0) << unterminated.err;
    EXPECT_EQ(unterminated.out, "ab" + ending);
  }
}

// Characters of two to four bytes cut at every point by the reader's 1 MiB blocks, read from a
// file and from a pipe fed in odd-sized pieces; a sequence cut at a block's end and never finished
// is still refused.
TEST_F(QuorvaneTool, DecodesCharactersCutByTheInputBlocks) {
  // Has to equal the reader's block size. With another size the characters would no longer fall on
  // the cuts, and the test would pass without testing them.
  const size_t block = size_t{1} << 20;
  const char* const characters[] = {"\xF0\x9F\x98\x80", "\xE2\x82\xAC", "\xC3\xA9",
                                    // U+07FF, U+0800, U+FFFF, U+10000: the edges of each length
                                    "\xDF\xBF", "\xE0\xA0\x80", "\xEF\xBF\xBF", "\xF0\x90\x80\x80"};
  std::string text;
  size_t boundary = 0;
  for (const char* character : characters) {
    // Goes through the inner cut points: a character of four bytes is cut after 1, 2 and 3 bytes,
    // one of two bytes only after 1.
    for (size_t cut = 1; cut < std::strlen(character); ++cut) {
      // A block boundary of its own for each cut. The seven characters have 14 cuts between them,
      // so the text is just over 14 MiB long.
      boundary += block;
      // Pads so that exactly `cut` bytes fit before the boundary. First round: 1048576 - 1 - 0 =
      // 1048575 letters, then one byte of the character in this block and three in the next.
      // Second round: the text is 1048579 long, so 2097152 - 2 - 1048579 = 1048571 letters follow.
      text.append(boundary - cut - text.size(), 'a');
      text += character;
    }
  }
  text += "\n";
  const std::string path = file("cut.txt", text);
  const ToolRun fromFile = run("clean -c '#NOTHING' '" + path + "'");
  EXPECT_EQ(fromFile.status, 0) << fromFile.err;
  EXPECT_TRUE(fromFile.out == text) << "the file came back changed";

  const std::string fifo = (root_ / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO for writing waits until a reader opens it, and run() returns only after the
  // tool has finished. Both ends therefore need to be active at once, which takes a second thread.
  std::thread writer([&] {
    std::ofstream out(fifo, std::ios::binary);
    // 4093 does not divide 2^20, so the pieces do not line up with the reader's blocks: 256 pieces
    // end 768 bytes before the first boundary. The last piece is cut to what remains.
    for (size_t at = 0; at < text.size(); at += 4093) out.write(text.data() + at, std::min<size_t>(4093, text.size() - at));
  });
  const ToolRun fromPipe = run("clean -c '#NOTHING' '" + fifo + "'");
  // Joined before the checks, as the thread reads text and fifo by reference.
  writer.join();
  EXPECT_EQ(fromPipe.status, 0) << fromPipe.err;
  EXPECT_TRUE(fromPipe.out == text) << "the piped text came back changed";

  std::string unfinished(block - 1, 'a');
  // 0xE2 announces three bytes and is the last byte of the first block; the "a" that opens the
  // next block cannot continue it. The literal is split because "a" and "b" are hex digits and
  // would be read as part of the escape.
  unfinished += "\xE2" "ab";
  EXPECT_EQ(run("clean -c '#NOTHING'", unfinished).err, "quorvane: standard input is not valid UTF-8\n");
}

TEST_F(QuorvaneTool, RefusesWhatItCannotCleanWithOneLineAndStatus2) {
  const std::string quoteHint = " (quote a token that starts with \"#\": -c '#UPPERCASE')\n";
  const std::string secondCleaner = "quorvane: clean takes one cleaner; usage: quorvane clean -c TOKEN_OR_NAME [FILE]\n";
  // Refused from its size, within 1 GiB: reading it would take seconds and 4 GiB.
  const std::string sparse = file("sparse.txt", "");
  // Just over 2 GiB. Growing the file this way writes no data, so the case costs neither time nor,
  // where the file system allows holes, disk space.
  std::filesystem::resize_file(sparse, (uint64_t{1} << 31) + 1);
  // The arguments, the standard input and the exact error text of one refusal.
  struct Case {
    std::string arguments;
    std::string input;
    std::string error;
  };
  // A token must match in its exact letter case, which is why '#nothing' fails where a display
  // name would not. The two invalid texts differ: one has bytes that are never valid, the other
  // stops inside a character. After "--" a "-x" is a file name, and "-c '#NOTHING'" becomes two
  // files, one too many.
  const std::vector<Case> cases = {
      {"clean -c '#NO_SUCH_CLEANER'", "text",
       "quorvane: no cleaner is named '#NO_SUCH_CLEANER' (quorvane cleaners lists them)\n"},
      {"clean -c '#nothing'", "text", "quorvane: no cleaner is named '#nothing' (quorvane cleaners lists them)\n"},
      {"clean -c '#NOTHING'", "ok \xC0\xAF", "quorvane: standard input is not valid UTF-8\n"},
      {"clean -c '#NOTHING'", "cut \xE2\x82", "quorvane: standard input is not valid UTF-8\n"},
      {"clean -c '#NOTHING' /no/such/file", "", "quorvane: cannot open '/no/such/file': No such file or directory\n"},
      {"clean -c '#NOTHING' /", "", "quorvane: cannot read '/': Is a directory\n"},
      {"clean", "", "quorvane: clean needs -c TOKEN_OR_NAME\n"},
      // The shell takes an unquoted "#UPPERCASE" for a comment.
      {"clean -c #UPPERCASE", "", "quorvane: option -c needs a cleaner token or name" + quoteHint},
      {"clean --cleaner", "", "quorvane: option --cleaner needs a cleaner token or name" + quoteHint},
      {"clean -c ''", "", "quorvane: the cleaner token or name is empty" + quoteHint},
      {"clean --cleaner=", "", "quorvane: the cleaner token or name is empty" + quoteHint},
      {"clean -c '#UPPERCASE' -c '#LOWERCASE'", "a", secondCleaner},
      {"clean -c '#UPPERCASE' --cleaner='#LOWERCASE'", "a", secondCleaner},
      {"clean -c '#NOTHING' -x", "", "quorvane: unknown option '-x' for clean\n"},
      {"clean -c '#NOTHING' -- -x", "", "quorvane: cannot open '-x': No such file or directory\n"},
      {"clean -- -c '#NOTHING'", "", "quorvane: clean takes one FILE at most\n"},
      {"clean -c '#NOTHING' a b", "", "quorvane: clean takes one FILE at most\n"},
      {"clean -c '#NOTHING' '" + sparse + "'", "", "quorvane: '" + sparse + "' is too large: 2 GB at most\n"},
      {"frobnicate", "", "quorvane: unknown command 'frobnicate' (see quorvane --help)\n"},
  };
  for (const Case& row : cases) {
    // 2^20 KiB is 1 GiB of address space, so a tool that tried to load the sparse file would fail
    // in another way than with the expected line.
    const ToolRun result = run(row.arguments, row.input, 1 << 20);
    EXPECT_EQ(result.status, 2) << row.arguments;
    // A script that ignores the status must not receive partial text, so standard output stays
    // empty.
    EXPECT_EQ(result.out, "") << row.arguments;
    EXPECT_EQ(result.err, row.error) << row.arguments;
  }
}

TEST_F(QuorvaneTool, TakesTheCleanerInEveryOptionForm) {
  // The last form ends the options with "--" and names no file, which still means standard input.
  for (const char* arguments : {"clean --cleaner '#UPPERCASE'", "clean --cleaner='#UPPERCASE'", "clean -c '#UPPERCASE' --"}) {
    const ToolRun result = run(arguments, "ab\n");
    EXPECT_EQ(result.status, 0) << arguments << ": " << result.err;
    EXPECT_EQ(result.out, "AB\n") << arguments;
  }
}

TEST_F(QuorvaneTool, RunsTheBuiltinCleanersABuiltinNames) {
  // "#STRIP_QUOTING_CHARS" runs "#REMOVE_FORWARDING_CHARS" through the engine.
  const ToolRun result = run("clean -c '#STRIP_QUOTING_CHARS'", "> a\n>> b\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "a\nb\n");
  // Empty error output shows that the engine found and ran the inner cleaner without a complaint.
  EXPECT_EQ(result.err, "");
}

TEST_F(QuorvaneTool, ListsTheBuiltinCleanersWithoutLabels) {
  const ToolRun result = run("cleaners");
  EXPECT_EQ(result.status, 0);
  // The start and the end of the list are fixed here because the tool keeps the library's own
  // order.
  EXPECT_TRUE(result.out.starts_with("#SCRUB\tScrub\n#MYSCRUB\tMy Scrub\n")) << result.out;
  EXPECT_TRUE(result.out.ends_with("#CONVERT_TO_LOWERCASE\tConvert to Lowercase\n"));
  EXPECT_EQ(result.out.find("#LABEL:"), std::string::npos);
  std::istringstream lines(result.out);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    // The first tab is also the last, so a script can split a line at its tab into token and name.
    EXPECT_EQ(line.find('\t'), line.rfind('\t')) << line;
  }
  EXPECT_EQ(count, builtinCleanerCount());
}

// Writes the user's library with Python's plistlib, as another program would: a cleaner "Dog Days"
// that replaces "cat" by "dog", "Loop", which applies itself, "Kept Apart", stored under a key
// other than its uuid, and "Grow", which doubles every "a" two billion times; and a group "Mail"
// of "Dog Days", a label and a separator.
bool writeUserLibrary(const std::filesystem::path& dataHome, const std::filesystem::path& scratch) {
  // The same path that the tool derives from XDG_DATA_HOME, so dataHome has to be root_ / "data",
  // as run() sets it. The result is false when the script could not be run to its end, and callers
  // then skip.
  const auto folder = dataHome / "Quorvane" / "quorvane9.quorvane9data";
  std::filesystem::create_directories(folder);
  const auto script = scratch / "library.py";
  // Actions are stored flat: a list opens with its own entry and closes with "endlist", so "Grow"
  // has one for its repeat and another for the whole cleaner. Group rows have kind 0 for a
  // cleaner, 1 for a label and 2 for a separator. "Plain" uses the other stored form, a bare list
  // of tokens, so both forms get read.
  std::ofstream(script) << R"(import plistlib, sys
def cleaner(uuid, name, actions):
    flat = [{'identifier': 'cleaner.actions'}] + actions + [{'identifier': 'endlist'}]
    return {'fileVersion': 6, 'version': 6, 'uuid': uuid, 'name': name, 'actionList': flat}
find = {'identifier': 'find', 'parameters': {'find': 'cat', 'replace': 'dog', 'type': 0, 'granularity': 0}}
loop = {'identifier': 'applycleaner', 'parameters': {'cleaner_name': 'Loop'}}
grow = [{'identifier': 'runtime.repeat', 'parameters': {'count': 2000000000}},
        {'identifier': 'find', 'parameters': {'find': 'a', 'replace': 'aa', 'type': 0, 'granularity': 0}},
        {'identifier': 'endlist'}]
def row(kind, value, name):
    return {'type': str(kind), 'value': value, 'name': name, 'desc': '', 'color_tag': '0'}
mail = {'datatype': 'group', 'name': 'Mail', 'uuid': 'G-MAIL',
        'richlist': [row(0, 'C-DOG', 'Dog Days'), row(1, '', 'Replies'), row(2, '', '-')]}
plain = {'datatype': 'group', 'name': 'Plain', 'uuid': 'G-PLAIN', 'list': ['#LABEL:Intro', '#UPPERCASE', '#SPACER', 'C-DOG']}
top = {'version': 2, 'min_required': '9.0', 'contents': {'groups': {'G-MAIL': mail, 'G-PLAIN': plain}, 'cleaners': {
    'C-DOG': cleaner('C-DOG', 'Dog Days', [find]), 'C-LOOP': cleaner('C-LOOP', 'Loop', [loop]),
    'K-APART': cleaner('C-INSIDE', 'Kept Apart', [find]), 'C-GROW': cleaner('C-GROW', 'Grow', grow)}}}
with open(sys.argv[1], 'wb') as f:
    plistlib.dump(top, f, fmt=plistlib.FMT_BINARY)
)";
  const std::string command = "python3 '" + script.string() + "' '" + (folder / "main0090.quorvane9Lib").string() + "'";
  // Zero needs both the shell to find python3 and the script to end without an exception.
  return std::system(command.c_str()) == 0;
}

TEST_F(QuorvaneTool, RunsAndListsTheUsersCleaners) {
  if (!writeUserLibrary(root_ / "data", root_)) GTEST_SKIP() << "python3 is not available";
  // The match is not bound to whole words: "concat" becomes "condog".
  EXPECT_EQ(run("clean -c 'Dog Days'", "cat concat\n").out, "dog condog\n");
  EXPECT_EQ(run("clean -c C-DOG", "a cat\n").out, "a dog\n");
  EXPECT_EQ(run("clean -c 'dog days'", "cat\n").out, "dog\n");  // names match in any letter case

  // Each listed token runs its cleaner.
  const std::string listing = run("cleaners").out;
  // The user's cleaners follow the built-in ones and are sorted by name, not by token: by token,
  // C-LOOP would come before K-APART.
  EXPECT_TRUE(listing.ends_with(
      "#CONVERT_TO_LOWERCASE\tConvert to Lowercase\nC-DOG\tDog Days\nC-GROW\tGrow\nK-APART\tKept Apart\n"
      "C-LOOP\tLoop\n"))
      << listing;
  // The token is the key the cleaner is stored under. Its inner uuid, C-INSIDE, appears nowhere in
  // the list.
  EXPECT_EQ(run("clean -c K-APART", "a cat\n").out, "a dog\n");
}

// Every file under `folder` with its bytes.
std::map<std::string, std::string> filesUnder(const std::filesystem::path& folder) {
  // Two of these maps are equal only if no file was added, removed or changed in between. Folders
  // are not recorded, so a new empty one would not show.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ostringstream bytes;
    bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
    files[entry.path().string()] = bytes.str();
  }
  return files;
}

TEST_F(QuorvaneTool, CleansWithABuiltinTokenWithoutReadingTheUsersLibrary) {
  // A library of a version this tool does not know: reading it prints one line.
  const auto folder = root_ / "data" / "Quorvane" / "quorvane9.quorvane9data";
  std::filesystem::create_directories(folder);
  // writeUserLibrary() stores version 2. This number makes the tool print a message as soon as it
  // reads the library, which turns reading into something a test can observe.
  std::ofstream(folder / "main0090.quorvane9Lib", std::ios::binary) << "{ version = 3; }";
  const auto before = filesUnder(root_ / "data");

  const ToolRun builtin = run("clean -c '#UPPERCASE'", "abc\n");
  EXPECT_EQ(builtin.out, "ABC\n");
  EXPECT_EQ(builtin.err, "");  // never read
  EXPECT_EQ(filesUnder(root_ / "data"), before);

  // A name may be a user cleaner's, so it reads the library (and, read-only, still writes nothing).
  const ToolRun named = run("clean -c 'convert to uppercase'", "abc\n");
  EXPECT_EQ(named.out, "ABC\n");
  // The message does not stop the run: the built-in cleaner of that name is still found and
  // applied.
  EXPECT_NE(named.err.find("Unknown library format: "), std::string::npos) << named.err;
  EXPECT_EQ(filesUnder(root_ / "data"), before);
}

TEST_F(QuorvaneTool, SendsTheEnginesDiagnosticsToStandardError) {
  if (!writeUserLibrary(root_ / "data", root_)) GTEST_SKIP() << "python3 is not available";
  const ToolRun result = run("clean -c Loop", "text\n");
  EXPECT_EQ(result.status, 0);
  // The inner call is ignored, so the text comes back as it was, and the status stays 0. A
  // diagnostic alone does not make a clean fail.
  EXPECT_EQ(result.out, "text\n");
  EXPECT_NE(result.err.find("was called recursively. Action ignored."), std::string::npos) << result.err;
}

TEST_F(QuorvaneTool, ConcurrentRunsEachCountTheirClean) {
  // Enough processes at once that a count read by one and overwritten by another would very likely
  // leave the total below 40.
  constexpr int Runs = 40;
  const std::string in = file("in.txt", "  a  b \n");
  // Built by hand because run() waits for its tool to end. The trailing "&" lets the processes
  // overlap, and ">>" makes them append to one error file where ">" would let them wipe each
  // other's lines.
  const std::string command = "cd '" + root_.string() + "' && export XDG_CONFIG_HOME=\"$PWD/config\" " +
                              "XDG_DATA_HOME=\"$PWD/data\" && for i in $(seq " + std::to_string(Runs) + "); do '" +
                              QV_BINARY_DIR "/quorvane' clean -c '#REMOVE_EXTRA_SPACES' in.txt >/dev/null 2>>errors & " +
                              "done; wait";
  // A plain "wait" returns 0 whatever the background runs returned. Their failures show in the
  // error file and in the counts below.
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ostringstream errors;
  errors << std::ifstream(root_ / "errors").rdbuf();
  EXPECT_EQ(errors.str(), "");
  // Opened after the last process has ended, so it reads the final state of the settings.
  auto settings = qv::platform::UserDefaults::open(root_ / "config" / "quorvane9" / "com.ostrevan.quorvane9.plist");
  EXPECT_EQ(settings->integer(u"StatsTotalCount"), Runs);
  // The input "  a  b \n" has 8 characters, and it is this length that counts, not the 4 of the
  // cleaned "a b\n".
  EXPECT_EQ(settings->integer(u"StatsTextsize"), Runs * 8);
  // One entry for the one token used, with the same count as the total.
  EXPECT_EQ(settings->dictionary(u"StatsCleaners"),
            (qv::Value::Dictionary{{u"#REMOVE_EXTRA_SPACES", qv::Value(int64_t{Runs})}}));
}

// The tool only reads the library: runs over one it cannot load keep no copy and leave it as it is.
TEST_F(QuorvaneTool, ReadOnlyRunsWriteNothingButTheStatistics) {
  const auto folder = root_ / "data" / "Quorvane" / "quorvane9.quorvane9data";
  std::filesystem::create_directories(folder);
  // Begins with the signature of a binary property list, but nothing valid follows.
  const std::string damaged = "bplist00 not a library";
  std::ofstream(folder / "main0090.quorvane9Lib", std::ios::binary) << damaged;
  // Repeated, so that a copy kept per run would show up as additional entries.
  for (int i = 0; i < 3; ++i) {
    const ToolRun result = run("clean -c '#NOTHING'", "text\n");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
  }
  std::vector<std::string> written;
  // Folders are listed here too, so a new empty one would be noticed, unlike with filesUnder().
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root_ / "data"))
    written.push_back(std::filesystem::relative(entry.path(), root_ / "data").string());
  // Directory iteration has no defined order, so the names are sorted before they are compared.
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written, (std::vector<std::string>{"Quorvane", "Quorvane/quorvane9.quorvane9data",
                                               "Quorvane/quorvane9.quorvane9data/main0090.quorvane9Lib"}));
  std::ostringstream library;
  library << std::ifstream(folder / "main0090.quorvane9Lib", std::ios::binary).rdbuf();
  EXPECT_EQ(library.str(), damaged);
}

TEST_F(QuorvaneTool, SaysWhatReallyFailedWhenTheSettingsCannotBeStored) {
  // A regular file where the settings folder should be: nothing can be created below it, and the
  // system answers "Not a directory". Permission bits would not do, as they do not stop root.
  configHome_ = file("config-file", "");
  const ToolRun result = run("clean -c '#NOTHING'", "x\n");
  // The text was cleaned and written, so statistics that could not be saved leave the status at 0.
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "x\n");
  EXPECT_EQ(result.err, "Could not save user defaults to " + configHome_.string() +
                            "/quorvane9/com.ostrevan.quorvane9.plist: Not a directory\n");
}

TEST_F(QuorvaneTool, StopsACleanThatGrowsTheTextWithoutBounds) {
  if (!writeUserLibrary(root_ / "data", root_)) GTEST_SKIP() << "python3 is not available";
  // "a" doubles with each round, so after 26 rounds there are 2^26 = 67108864 of them, and the
  // line break takes the text past the limit. The run ends there and not after two billion rounds.
  const ToolRun result = run("clean -c Grow", "a\n");
  EXPECT_EQ(result.status, 2);
  // Output starts only after the clean has succeeded, so a stopped one leaves none of the grown
  // text behind.
  EXPECT_EQ(result.out, "");
  // After the repeat's counter lines, one line says why.
  EXPECT_TRUE(result.err.ends_with(
      "\nquorvane: the cleaner stopped: the text grew past 67108864 characters; nothing was written\n"))
      << result.err.substr(result.err.size() - std::min<size_t>(result.err.size(), 300));
}

TEST_F(QuorvaneTool, AnswersHelpAndVersion) {
  const ToolRun help = run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("usage: quorvane COMMAND")) << help.out;
  EXPECT_NE(help.out.find("clean -c TOKEN_OR_NAME [FILE]"), std::string::npos);
  for (const char* command : {"clean-clipboard", "make-plain-pasteboard", "clean-pasteboard", "clean-text",
                              "clean-file", "pick-cleaner", "group-names", "group-items", "name-to-token", "token-to-name",
                              "text-encoding-list", "is-valid-text-encoding"}) {
    // The line break, the indent and the space after the name make this match the command's own
    // line, not a mention of it in running text.
    EXPECT_NE(help.out.find(std::string("\n  ") + command + " "), std::string::npos) << command;
    // Help is answered before arguments are checked or the application is contacted:
    // "clean-clipboard --help" gives 0 with no cleaner and nothing running.
    EXPECT_EQ(run(std::string(command) + " --help").status, 0) << command;
  }
  EXPECT_NE(help.out.find("clean-text TEXT [-c|--cleaner-name TOKEN_OR_NAME]"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("\n  clean-clipboard -c|--cleaner-name TOKEN_OR_NAME"), std::string::npos) << help.out;
  EXPECT_EQ(run("clean --help").status, 0);
  EXPECT_EQ(run("--version").out, "quorvane " QV_VERSION "\n");
  // No command at all is a mistake, unlike a request for help, though both may print the usage.
  EXPECT_EQ(run("").status, 2);
}

TEST_F(QuorvaneTool, CleansATextGivenAsItsArgument) {
  struct Case {
    std::string arguments;
    std::string out;
  };
  // The output is exactly the text, with no line break added. A name that matches no cleaner
  // returns the text unchanged with status 0, where the clean command refuses with status 2. "--"
  // is what lets a text start with a dash.
  for (const Case& c : std::vector<Case>{
           {"clean-text 'a  b' --cleaner-name '#REMOVE_EXTRA_SPACES'", "a b"},
           {"clean-text 'a  b' -c '#REMOVE_EXTRA_SPACES'", "a b"},
           {"clean-text --cleaner-name='#UPPERCASE' -- '-x'", "-X"},
           {"clean-text 'a  b'", "a  b"},                    // no cleaner: the text as it is
           {"clean-text 'a  b' -c 'No Such Cleaner'", "a  b"},  // a cleaner that names nothing
       }) {
    const ToolRun result = run(c.arguments);
    EXPECT_EQ(result.status, 0) << c.arguments << "\n" << result.err;
    EXPECT_EQ(result.out, c.out) << c.arguments;
  }
}

TEST_F(QuorvaneTool, AnswersGroupsNamesAndEncodingsFromTheLibrary) {
  if (!writeUserLibrary(root_ / "data", root_)) GTEST_SKIP() << "python3 is not available";
  // The limit is accepted in any letter case and leaves just the user's own groups.
  EXPECT_EQ(run("group-names --limit-value USER").out, "Mail\nPlain\n");
  // "users" is not the word "USER": it limits nothing, and the comparison with a plain group-names
  // below proves it.
  const std::string all = run("group-names --limit-value users").out;
  EXPECT_TRUE(all.starts_with("Standard\n")) << all;
  EXPECT_NE(all.find("\nMail\n"), std::string::npos) << all;
  EXPECT_EQ(run("group-names").out, all);
  const std::string builtin = run("group-names --limit-value Built-In").out;
  EXPECT_EQ(builtin.find("Mail"), std::string::npos) << builtin;
  EXPECT_EQ(builtin.find("Library\n"), std::string::npos) << builtin;

  // An unknown group gives empty output, not the default group's items.
  EXPECT_EQ(run("group-items --group-name Nope").out, "");
  EXPECT_EQ(run("group-items --group-name Mail").out, "Dog Days\nReplies\n-\n");
  // As tokens, a label gives "#LABEL:" without its text and the separator gives "#SPACER". The
  // names above show "Replies" and "-" for the same two rows.
  EXPECT_EQ(run("group-items --group-name Mail --as-token").out, "C-DOG\n#LABEL:\n#SPACER\n");
  EXPECT_EQ(run("group-items --group-name G-MAIL").out, "Dog Days\nReplies\n-\n");  // by id
  // A group stored as a plain token list names its cleaners by the cleaners' own names.
  EXPECT_EQ(run("group-items --group-name Plain").out, "Intro\nUppercase\n-\nDog Days\n");
  // The stored "#LABEL:Intro" also loses its text here, so both stored forms give the same kind of
  // token.
  EXPECT_EQ(run("group-items --group-name Plain --as-token").out, "#LABEL:\n#UPPERCASE\n#SPACER\nC-DOG\n");
  EXPECT_TRUE(run("group-items --as-token").out.starts_with("#")) << "Standard by default";

  // A name that nothing matches comes back unchanged.
  EXPECT_EQ(run("name-to-token zzz").out, "zzz\n");
  EXPECT_EQ(run("name-to-token 'Dog Days'").out, "C-DOG\n");
  EXPECT_EQ(run("token-to-name C-DOG").out, "Dog Days\n");
  EXPECT_EQ(run("clean-text 'a cat' -c 'Dog Days'").out, "a dog");

  EXPECT_EQ(run("is-valid-text-encoding utf-8").out, "true\n");
  EXPECT_EQ(run("is-valid-text-encoding 'Shift JIS'").out, "false\n");
  const std::string encodings = run("text-encoding-list").out;
  // Line breaks on both sides, so a whole line has to match and not part of a longer name.
  EXPECT_NE(encodings.find("\nUnicode (UTF-8)\n"), std::string::npos) << encodings;
}

TEST_F(QuorvaneTool, RefusesBadScriptArgumentsWithOneLineAndStatus2) {
  struct Case {
    std::string arguments;
    std::string err;
  };
  // Options cannot be shortened, so "--limit" is unknown. A repeated -c is reported under its long
  // name. The shell's printf turns \377 into the byte 0xFF, which never occurs in UTF-8.
  for (const Case& c : std::vector<Case>{
           {"clean-text", "quorvane: clean-text needs TEXT\n"},
           {"clean-text a b", "quorvane: clean-text takes one TEXT\n"},
           {"clean-text a --cleaner-name", "quorvane: option --cleaner-name needs a value\n"},
           {"clean-text a -c x -c y", "quorvane: option --cleaner-name is given twice\n"},
           {"group-names --limit", "quorvane: unknown option '--limit' for group-names\n"},
           {"group-items --as-token=yes", "quorvane: option --as-token takes no value\n"},
           {"text-encoding-list extra", "quorvane: text-encoding-list takes no 'extra': no positional argument\n"},
           {"name-to-token \"$(printf '\\377')\"", "quorvane: the NAME is not valid UTF-8\n"},
           // Without a cleaner these would do nothing: they say so before reaching the application.
           {"clean-clipboard", "quorvane: no cleaner was given: clean-clipboard needs -c|--cleaner-name TOKEN_OR_NAME\n"},
           {"clean-pasteboard pb1", "quorvane: no cleaner was given: clean-pasteboard needs -c|--cleaner-name TOKEN_OR_NAME\n"},
       }) {
    const ToolRun result = run(c.arguments);
    EXPECT_EQ(result.status, 2) << c.arguments;
    EXPECT_EQ(result.err, c.err) << c.arguments;
    EXPECT_EQ(result.out, "") << c.arguments;
  }
}

TEST_F(QuorvaneTool, NeedsTheRunningApplicationForTheClipboardAndThePalette) {
  for (const std::string arguments : {"clean-clipboard -c '#UPPERCASE'", "pick-cleaner", "clean-pasteboard -c x",
                                      "make-plain-pasteboard"}) {
    const ToolRun result = run(arguments);
    // Status 3 is kept apart from the 2 of bad arguments, so a script can tell that the command
    // was right but nobody answered.
    EXPECT_EQ(result.status, 3) << arguments;
    // One line break means one line: no second message follows from the failed connection.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_NE(result.err.find("not running"), std::string::npos) << result.err;
  }
}

// Stands in for the running application: serves the command channel with a client facade whose
// delegate records what it is asked and picks a fixed cleaner.
class RecordingDelegate final : public qv::QVClientDelegate {
 public:
  // Notes the request and cleans nothing, so the test can check which pasteboard and token
  // arrived.
  void cleanPasteboard(qv::platform::Pasteboard& pasteboard, const qv::String& cleaner) override {
    cleaned.push_back({pasteboard.name(), cleaner});
  }
  void cleanFileURL(const std::filesystem::path&, const qv::Value::Dictionary&) override {}
  qv::String showPickList(const std::optional<qv::String>& startGroup) override {
    // Keeps an absent group distinct from an empty one, which would be recorded as an empty
    // string.
    starts.push_back(startGroup.value_or(u"(none)"));
    return u"#STRAIGHTEN_QUOTES";
  }
  std::vector<std::pair<qv::String, qv::String>> cleaned;
  std::vector<qv::String> starts;
};

TEST_F(QuorvaneTool, SendsTheClipboardAndThePaletteToTheRunningApplication) {
  auto delegate = std::make_shared<RecordingDelegate>();
  // The shared client belongs to the whole process, so the test has to replace it again before it
  // ends.
  qv::QVClient::shared()->setDelegate(delegate);
  // The handler takes a client for pasteboards cleaned by name. This one does nothing, so whatever
  // the delegate records came through the shared client.
  struct NoPasteboards : qv::PasteboardCleaningClient {
    void cleanPasteboardWithName(const qv::String&, const qv::String&) override {}
  } pasteboards;
  qv::QuorvaneServerEventHandler handler(pasteboards);
  // The tool is a separate process and finds the server by this same path. It inherits the test's
  // environment except for the two XDG folders that run() sets.
  const auto socket = qv::commandSocketPath();
  ASSERT_TRUE(socket) << socket.error().message;
  std::filesystem::create_directories(socket->parent_path().parent_path());
  auto server = qv::CommandChannelServer::listen(*socket, handler);
  ASSERT_TRUE(server) << server.error().message;
  // Must exist before the first run(): that call blocks this thread until the tool ends, and the
  // tool waits for its answer, so the host has to serve in the meantime.
  qv::CommandChannelHost host(**server);

  const ToolRun picked = run("pick-cleaner --as-token --starting-group Email");
  EXPECT_EQ(picked.status, 0) << picked.err;
  EXPECT_EQ(picked.out, "#STRAIGHTEN_QUOTES\n");
  EXPECT_EQ(run("pick-cleaner").status, 0);
  // In order of the calls. Without --starting-group the delegate is given "Standard", not an
  // absent group.
  EXPECT_EQ(delegate->starts, (std::vector<qv::String>{u"Email", u"Standard"}));

  EXPECT_EQ(run("clean-clipboard --cleaner-name '#UPPERCASE'").status, 0);
  EXPECT_EQ(run("clean-pasteboard -c '#LOWERCASE'").status, 0);  // no name: the clipboard
  EXPECT_EQ(delegate->cleaned, (std::vector<std::pair<qv::String, qv::String>>{
                                   {qv::platform::Pasteboard::general().name(), u"#UPPERCASE"},
                                   {qv::platform::Pasteboard::general().name(), u"#LOWERCASE"}}));
  // Stops serving first, so that no request can reach the shared client while it is being
  // replaced.
  host.stop();
  qv::QVClient::setShared(nullptr);
}

// A headless host serves the channel as the application does: the client facade with the real
// delegate answers both the tool's clipboard clean and a raw pasteboard clean, and the named
// pasteboard it cleans is the one the tool's own commands see.
TEST_F(QuorvaneTool, AHeadlessHostCleansForTheToolAndForRawRequests) {
  qv::test::ScopedServices services;
  // The cleaning happens in this process, so it needs an engine of its own with the built-in
  // cleaners; the recording test did not.
  services.startBuiltinEngine();
  // Needs XDG_RUNTIME_DIR in the environment, since getenv() gives null without it and no path can
  // be made from null.
  std::filesystem::create_directories(getenv("XDG_RUNTIME_DIR"));
  qv::QVClient::shared()->setDelegate(std::make_shared<qv::QVClientAppDelegate>());
  // Raw requests go to the same shared client that the tool's commands use, so both end at the
  // real delegate.
  qv::QuorvaneServerEventHandler handler(*qv::QVClient::shared());
  const auto socket = qv::commandSocketPath();
  ASSERT_TRUE(socket) << socket.error().message;
  auto server = qv::CommandChannelServer::listen(*socket, handler);
  ASSERT_TRUE(server) << server.error().message;
  qv::CommandChannelHost host(**server);

  qv::platform::Pasteboard& clipboard = qv::platform::Pasteboard::general();
  // The general pasteboard may hold types left by earlier use, and the type list checked below
  // must start from nothing.
  clipboard.clearContents();
  clipboard.setString(u"quiet clipboard", qv::platform::PasteboardTypeString);
  EXPECT_EQ(run("clean-clipboard -c '#UPPERCASE'").status, 0);
  EXPECT_EQ(clipboard.strings(), std::vector<qv::String>{u"QUIET CLIPBOARD"});
  // Set without clearing first, so that there is a second type for make-plain-pasteboard to take
  // away.
  clipboard.setString(u"<b>QUIET CLIPBOARD</b>", qv::platform::PasteboardTypeHTML);
  EXPECT_EQ(run("make-plain-pasteboard").status, 0);  // no name: the clipboard
  EXPECT_EQ(clipboard.types(), std::vector<qv::String>{qv::String(qv::platform::PasteboardTypeString)});

  const auto pb1 = qv::platform::Pasteboard::named(u"pb1");
  pb1->clearContents();
  pb1->setString(u"quiet pasteboard", qv::platform::PasteboardTypeString);
  // Built by hand to show the format of a raw request: the command's name under one code, then the
  // pasteboard's name and the token as first and second argument.
  qv::CommandEvent request = qv::CommandEvent::command();
  request.setParameter(qv::CommandEventCode::command(), qv::Value(u"cleanPasteboard"));
  request.setParameter(qv::CommandEventCode::firstArgument(), qv::Value(u"pb1"));
  request.setParameter(qv::CommandEventCode::secondArgument(), qv::Value(u"#UPPERCASE"));
  // Twenty seconds bound the wait, so a host that never answers fails the test and does not hang
  // it.
  const auto answer = qv::CommandChannelClient(*socket, std::chrono::seconds(20)).send(request);
  // Asserted because the next line dereferences the reply, which is there to read only if one
  // came.
  ASSERT_EQ(answer.status, qv::CommandChannelClient::Status::Replied) << answer.message;
  EXPECT_EQ(answer.reply->stringParameter(qv::CommandEventCode::command()), u"coreReply");
  EXPECT_EQ(pb1->strings(), std::vector<qv::String>{u"QUIET PASTEBOARD"});
  EXPECT_EQ(run("clean-pasteboard pb1 -c '#LOWERCASE'").status, 0);
  // The test's own pb1 object shows what the tool did from another process: the contents are
  // shared between processes, not kept in the object.
  EXPECT_EQ(pb1->strings(), std::vector<qv::String>{u"quiet pasteboard"});
  host.stop();
  qv::QVClient::setShared(nullptr);
}

// No server is started here. With a pasteboard name these commands do their work without the
// application, while the same commands without a name give status 3.
TEST_F(QuorvaneTool, CleansAndMakesPlainTheUsersNamedPasteboards) {
  std::filesystem::create_directories(getenv("XDG_RUNTIME_DIR"));
  const auto pasteboard = qv::platform::Pasteboard::named(u"pb1");
  pasteboard->clearContents();
  pasteboard->setString(u"quiet text", qv::platform::PasteboardTypeString);
  pasteboard->setString(u"<b>quiet text</b>", qv::platform::PasteboardTypeHTML);

  EXPECT_EQ(run("make-plain-pasteboard pb1").status, 0);
  EXPECT_EQ(pasteboard->types(), std::vector<qv::String>{qv::String(qv::platform::PasteboardTypeString)});
  EXPECT_EQ(run("clean-pasteboard pb1 -c '#UPPERCASE'").status, 0);
  EXPECT_EQ(pasteboard->strings(), std::vector<qv::String>{u"QUIET TEXT"});
  EXPECT_EQ(run("clean-pasteboard pb1").status, 2);  // no cleaner
  // The refused command must not have touched the text.
  EXPECT_EQ(pasteboard->strings(), std::vector<qv::String>{u"QUIET TEXT"});

  const auto empty = qv::platform::Pasteboard::named(u"pb2");  // holds no plain text
  empty->setString(u"<i>x</i>", qv::platform::PasteboardTypeHTML);
  EXPECT_EQ(run("make-plain-pasteboard pb2").status, 0);
  // Making this one plain would leave nothing, so the HTML is kept.
  EXPECT_EQ(empty->string(qv::platform::PasteboardTypeHTML), qv::String(u"<i>x</i>"));
}

// Every row: a text with a double space in one encoding, cleaned in place in that encoding and into
// a folder as UTF-8, with the log line naming both encodings.
TEST_F(QuorvaneTool, CleansFilesInTheirEncodingInPlaceAndIntoAFolder) {
  // Follows each byte with a zero byte. That is right for Latin-1 only, whose codes equal the
  // first 256 of Unicode: 0xFC becomes FC 00. The braces add the zero as a character, where a
  // string literal would end at it.
  const auto utf16le = [](const std::string& latin1) {
    std::string bytes;
    for (const char c : latin1) bytes += {c, '\0'};
    return bytes;
  };
  struct Case {
    std::string encoding;
    std::string before;
    std::string after;
    std::string utf8;  // the cleaned text in UTF-8
  };
  // The literal is split because "e" is a hex digit and would be read as part of the escape before
  // it.
  const std::string german = "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln\n";
  const std::string japanese = "\xE6\x97\xA5\xE6\x9C\xAC \xE8\xAA\x9E\n";
  for (const Case& c : std::vector<Case>{
           {"Unicode (UTF-8)", "Gr\xC3\xBC\xC3\x9F" "e  aus K\xC3\xB6ln\n", german, german},
           {"Unicode (UTF-16LE)", utf16le("Gr\xFC\xDF" "e  aus K\xF6ln\n"), utf16le("Gr\xFC\xDF" "e aus K\xF6ln\n"), german},
           {"Western (ISO Latin 1)", "Gr\xFC\xDF" "e  aus K\xF6ln\n", "Gr\xFC\xDF" "e aus K\xF6ln\n", german},
           {"Western (Windows Latin 1)", "Gr\xFC\xDF" "e  aus K\xF6ln\n", "Gr\xFC\xDF" "e aus K\xF6ln\n", german},
           {"Western (Mac OS Roman)", "Gr\x9F\xA7" "e  aus K\x9Aln\n", "Gr\x9F\xA7" "e aus K\x9Aln\n", german},
           {"Japanese (Shift JIS)", "\x93\xFA\x96\x7B  \x8C\xEA\n", "\x93\xFA\x96\x7B \x8C\xEA\n", japanese},
           {"Japanese (EUC)", "\xC6\xFC\xCB\xDC  \xB8\xEC\n", "\xC6\xFC\xCB\xDC \xB8\xEC\n", japanese},
       }) {
    const std::string path = file("text.txt", c.before);
    // Ends inside an open quote: each command below adds its own write encoding and closes it.
    const std::string encoding = " --read-encoding '" + c.encoding + "' --write-encoding '";
    const ToolRun inPlace = run("clean-file '" + path + "' -c '#REMOVE_EXTRA_SPACES'" + encoding + c.encoding + "'");
    EXPECT_EQ(inPlace.status, 0) << c.encoding << inPlace.err;
    std::ostringstream cleaned;
    cleaned << std::ifstream(path, std::ios::binary).rdbuf();
    EXPECT_EQ(cleaned.str(), c.after) << c.encoding;
    // The line goes to standard error on success too, so error output alone does not mean failure
    // here.
    EXPECT_NE(inPlace.err.find("[r:" + c.encoding + "][w:" + c.encoding + "]"), std::string::npos)
        << c.encoding << inPlace.err;

    // The first command replaced the file with its cleaned text, so the original bytes are put
    // back for the second.
    file("text.txt", c.before);
    const ToolRun toFolder = run("clean-file '" + path + "' -c '#REMOVE_EXTRA_SPACES'" + encoding +
                                 "Unicode (UTF-8)' --use-destination-folder --dest-folder utf8");
    EXPECT_EQ(toFolder.status, 0) << c.encoding << toFolder.err;
    std::ostringstream converted;
    // "utf8" was given as a relative folder and is created beside the source file, not in the
    // folder the tool was started from.
    converted << std::ifstream(root_ / "utf8" / "text.txt", std::ios::binary).rdbuf();
    EXPECT_EQ(converted.str(), c.utf8) << c.encoding;
    std::ostringstream source;
    source << std::ifstream(path, std::ios::binary).rdbuf();
    // Writing into a folder leaves the source bytes as they were.
    EXPECT_EQ(source.str(), c.before) << c.encoding;
  }
}

TEST_F(QuorvaneTool, CleansAFileWhereTheOptionsSay) {
  const std::filesystem::path folder = root_ / "files";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "note.txt") << "a  b\n";
  std::ofstream(folder / "note.log") << "a  b\n";
  const auto read = [](const std::filesystem::path& path) {
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
  };
  const ToolRun elsewhere = run("clean-file note.txt -c '#REMOVE_EXTRA_SPACES' --dest-name-suffix=-clean");
  EXPECT_EQ(elsewhere.status, 2);
  // Started from the test's own folder, the tool looks for note.txt there and does not find it.
  EXPECT_EQ(elsewhere.err, "quorvane: cannot find the file 'note.txt'\n");

  workingFolder_ = folder;  // a relative path is the working folder's
  EXPECT_EQ(run("clean-file note.txt -c '#REMOVE_EXTRA_SPACES' --dest-name-suffix=-clean").status, 0);
  // The suffix goes before the extension: "note" + "-clean" + ".txt".
  EXPECT_EQ(read(folder / "note-clean.txt"), "a b\n");
  EXPECT_EQ(read(folder / "note.txt"), "a  b\n");
  workingFolder_.clear();

  // A type that is no text is cleaned only when its extension is listed.
  const std::string log = (folder / "note.log").string();
  // The list may have spaces after its commas: "log" counts although a space precedes it.
  EXPECT_EQ(run("clean-file '" + log + "' -c '#UPPERCASE' --extensions 'md, log' --use-destination-folder "
                "--dest-folder out").status,
            0);
  EXPECT_EQ(read(folder / "out" / "note.log"), "A  B\n");
  EXPECT_EQ(read(folder / "note.log"), "a  b\n");
}

// A file that is not cleaned gives its one line and status 1, so a script can tell; the help says so.
TEST_F(QuorvaneTool, AFileThatIsNotCleanedGivesStatus1) {
  EXPECT_NE(run("clean-file --help").out.find("status 1 when the file could not be cleaned"), std::string::npos);
  // No --read-encoding is given below, and the text is still read as UTF-8.
  const std::string japanese = file("jp.txt", "\xE6\x97\xA5  \xE6\x9C\xAC");
  const ToolRun unwritable =
      run("clean-file '" + japanese + "' -c '#REMOVE_EXTRA_SPACES' --write-encoding 'Western (ISO Latin 1)'");
  EXPECT_EQ(unwritable.status, 1) << unwritable.err;
  EXPECT_NE(unwritable.err.find("[Error] Write: The character U+65E5 at line 1, column 1 cannot be written in Western "
                                "(ISO Latin 1).\n"),
            std::string::npos)
      << unwritable.err;

  // 19 bytes, an odd number, so they cannot be divided into two-byte units.
  const std::string odd = file("odd.txt", "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln \xC3");
  const ToolRun unreadable = run("clean-file '" + odd + "' -c '#REMOVE_EXTRA_SPACES' --read-encoding 'Unicode (UTF-16)'");
  EXPECT_EQ(unreadable.status, 1) << unreadable.err;
  EXPECT_NE(unreadable.err.find("not valid Unicode (UTF-16)"), std::string::npos) << unreadable.err;

  // This file and the next hold the same text, so the extension alone decides between status 1 and
  // 0.
  EXPECT_EQ(run("clean-file '" + file("a.bin", "a  b") + "' -c '#REMOVE_EXTRA_SPACES'").status, 1);  // unsupported
  EXPECT_EQ(run("clean-file '" + file("fine.txt", "a  b") + "' -c '#REMOVE_EXTRA_SPACES'").status, 0);
}

// Run as an ordinary user (the tests run as root, whom no permission bit stops): a read-only file
// in a folder the user may write is refused and left as it was; a writable one beside it is cleaned.
TEST_F(QuorvaneTool, RefusesToReplaceAFileItsUserMayNotWrite) {
  // Changing to another user takes root, and an ordinary user running the tests could not switch
  // at all.
  if (geteuid() != 0 || !std::filesystem::exists("/usr/bin/setpriv")) GTEST_SKIP() << "needs root and setpriv";
  // The groups are cleared as well, or the tool would keep root's group rights. From here on run()
  // puts this in front of the tool.
  runAs_ = "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups";
  // A build under a folder only root may enter (a checkout in /root) is out of that user's reach.
  if (std::system((runAs_ + " test -x '" QV_BINARY_DIR "/quorvane'").c_str()) != 0)
    GTEST_SKIP() << "the build folder is out of an ordinary user's reach";
  // mkdtemp() makes the folder for its owner alone, so the other user could neither enter it nor
  // write settings there. It must be opened up before the first run.
  std::filesystem::permissions(root_, std::filesystem::perms::all);
  const std::string readOnly = file("read-only.txt", "a  b\n");
  const std::string writable = file("writable.txt", "a  b\n");
  // Readable by others but writable by nobody. Since the folder is writable, the system would let
  // the user put a new file in its place, so the refusal has to rest on the file's own
  // permissions.
  std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
  std::filesystem::permissions(writable, std::filesystem::perms::all);
  const auto read = [](const std::string& path) {
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
  };

  const ToolRun refused = run("clean-file '" + readOnly + "' -c '#REMOVE_EXTRA_SPACES'");
  EXPECT_EQ(refused.status, 1) << refused.err;
  EXPECT_NE(refused.err.find("[Error] Write: Permission denied.\n"), std::string::npos) << refused.err;
  // Neither rewritten nor replaced by a new file with the cleaned text.
  EXPECT_EQ(read(readOnly), "a  b\n");
  const ToolRun cleaned = run("clean-file '" + writable + "' -c '#REMOVE_EXTRA_SPACES'");
  EXPECT_EQ(cleaned.status, 0) << cleaned.err;
  EXPECT_EQ(read(writable), "a b\n");
}

// A user cleaner holding one new atom of every kind the cleaner editor offers, as the registry
// makes it, runs without an error. (Its "text.delete" leaves no text to print.)
TEST_F(QuorvaneTool, RunsACleanerOfEveryCatalogueKind) {
  using qv::Value;
  const qv::ActionAtomPtr actions = qv::QVActionAtom::make(u"cleaner.actions");
  // Goes through the whole dictionary, so a kind added later is tested without a change here.
  for (const auto& [key, definition] : qv::QVCleanerActionManagerDefinitions::actionDictionary()) {
    actions->addChild(qv::QVCleanerActionManager::shared().newActionAtom(key));
  }
  // Built like the cleaners in writeUserLibrary(), with the same version numbers, so the tool
  // accepts it.
  const Value::Dictionary cleaner{{u"fileVersion", Value(6)},   {u"version", Value(6)},
                                  {u"uuid", Value(u"C-EVERY")}, {u"name", Value(u"Every Kind")},
                                  {u"actionList", Value(actions->flattenAction())}};
  const Value::Dictionary contents{{u"groups", Value(Value::Dictionary{})},
                                   {u"cleaners", Value(Value::Dictionary{{u"C-EVERY", Value(cleaner)}})}};
  const Value library(
      Value::Dictionary{{u"version", Value(2)}, {u"min_required", Value(u"9.0")}, {u"contents", Value(contents)}});
  const auto folder = root_ / "data" / "Quorvane" / "quorvane9.quorvane9data";
  std::filesystem::create_directories(folder);
  // Written with the project's own property list writer, so this test needs no python3 and is
  // never skipped.
  std::ofstream(folder / "main0090.quorvane9Lib", std::ios::binary) << qv::platform::writeBinaryPropertyList(library);

  const ToolRun every = run("clean -c 'Every Kind'", "Some text.\n");
  EXPECT_EQ(every.status, 0) << every.err;
  // Some actions print what they did (the tool sends those lines to standard error); none fails.
  EXPECT_EQ(every.err.find("rror"), std::string::npos) << every.err;
  // The tool's own refusals start with this prefix, while lines from actions do not have to.
  EXPECT_EQ(every.err.find("quorvane:"), std::string::npos) << every.err;
}

}  // namespace
