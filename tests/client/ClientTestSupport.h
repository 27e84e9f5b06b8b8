// Shared group data for the client's tests: a small library with labels, a separator, a user group
// and two user cleaners.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "client/SharedQuorvaneData2.h"
#include "library/GroupItem.h"

namespace qv::test {

// Moves XDG_DATA_HOME (and so the group container) to a new folder for the life of the scope.
class ScopedDataHome {
 public:
  // The environment belongs to the whole process, so scopes that overlap must end in reverse order
  // of creation to restore the right value.
  ScopedDataHome() {
    // Copied into a string because the setenv below may invalidate the pointer. An unset variable
    // leaves previous_ empty, which differs from one set to an empty string.
    if (const char* previous = getenv("XDG_DATA_HOME")) previous_ = previous;
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-client-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so it needs a writable buffer.
    root_ = mkdtemp(pattern.data());
    setenv("XDG_DATA_HOME", root_.c_str(), 1);
  }
  ~ScopedDataHome() {
    if (previous_) setenv("XDG_DATA_HOME", previous_->c_str(), 1); else unsetenv("XDG_DATA_HOME");
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(root_, ignored);
  }
  // A copy would remove the folder and reset the variable a second time.
  ScopedDataHome(const ScopedDataHome&) = delete;
  ScopedDataHome& operator=(const ScopedDataHome&) = delete;

  std::filesystem::path dataFolder() const { return root_ / "quorvane9-group" / "Data"; }
  std::filesystem::path file(StringView name) const { return dataFolder() / toUtf8(name); }

  // What Python prints for `expression` over `plist`, the file read with plistlib; nullopt
  // without python3.
  std::optional<std::string> python(const std::filesystem::path& plist, const std::string& expression) const {
    if (std::system("python3 -c 'import plistlib' >/dev/null 2>&1") != 0) return std::nullopt;
    const std::filesystem::path script = root_ / "check.py";
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before python3 opens it.
    std::ofstream(script) << "import plistlib, sys\nd = plistlib.load(open(sys.argv[1], 'rb'))\nprint("
                          << expression << ")\n";
    // Standard error is merged in, so a failing expression returns its traceback instead of an
    // empty string.
    const std::string command = "python3 '" + script.string() + "' '" + plist.string() + "' 2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      // A line longer than 255 characters arrives in pieces, which the loop joins. The newline
      // from print stays in the result.
      char buffer[256];
      while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
      pclose(pipe);
    }
    return output;
  }

 private:
  std::filesystem::path root_;
  std::optional<std::string> previous_;
};

// The argument replaces only the list of user cleaners. The Mine group keeps its U-1 item
// regardless, so a list without U-1 leaves that item with no counterpart there.
inline SharedQuorvaneData2 sampleSharedData(std::vector<GroupItem> userCleaners = {
                                                makeTokenItem(u"U-1", u"Tidy", u"tidies"),
                                                makeTokenItem(u"U-2", u"Wipe", u"wipes")}) {
  BuiltinGroupData builtin;
  builtin.groups = {
      Group(u"Standard", u"##Standard",
            {makeTokenItem(u"#SCRUB", u"Scrub", u"scrubs"), makeTokenItem(u"#UPPERCASE", u"Uppercase", u"up")}),
      Group(u"Email", u"##Email", {makeTokenItem(u"#QUOTE_TEXT", u"Quote Text", u"quotes")}),
  };
  // Repeats the groups' three cleaners under the same identifiers and adds two, #HTML_TEXT and
  // #OLD_UPPER, that no group holds.
  builtin.library = Group(u"Library", u"##Library",
                          {makeTokenItem(u"#SCRUB", u"Scrub", u"scrubs"),
                           makeTokenItem(u"#UPPERCASE", u"Uppercase", u"up"),
                           makeTokenItem(u"#QUOTE_TEXT", u"Quote Text", u"quotes"), makeLabelItem(u"HTML Cleaners"),
                           makeTokenItem(u"#HTML_TEXT", u"Text from HTML", u"html"), makeSeparatorItem(),
                           makeLabelItem(u"Deprecated"), makeTokenItem(u"#OLD_UPPER", u"Old Upper", u"old")});
  UserGroupData user;
  user.groups = {Group(u"Mine", u"G-1", {makeTokenItem(u"U-1", u"Tidy", u"tidies")})};
  user.ccleaners = Group(u"My Cleaners", u"##Custom", std::move(userCleaners));
  return SharedQuorvaneData2(std::move(builtin), std::move(user));
}

}  // namespace qv::test
