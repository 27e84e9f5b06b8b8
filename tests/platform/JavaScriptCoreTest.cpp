/*
 * Checks that the JavaScriptCore library is loaded on demand, by looking for its file among the
 * memory mappings of the process, and that a library which can't be used gives an error instead of
 * a value.
 */
#include "platform/JavaScriptCore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/SharedLibrary.h"

namespace qv::platform {
namespace {

bool isMapped(const std::string& fileName) {
  std::ifstream maps("/proc/self/maps");
  std::stringstream text;
  text << maps.rdbuf();
  return text.str().find(fileName) != std::string::npos;
}

// The process links the core without it: the library comes in with the first request, once.
TEST(JavaScriptCore, IsLoadedOnlyWhenFirstAskedFor) {
  // Holds only while nothing earlier in this process has called shared().
  EXPECT_FALSE(isMapped(JavaScriptCore::FileName));
  const Result<JavaScriptCore>& library = JavaScriptCore::shared();
  ASSERT_TRUE(library) << library.error().message;
  EXPECT_TRUE(isMapped(JavaScriptCore::FileName));
  EXPECT_EQ(&JavaScriptCore::shared(), &library);

  const JavaScriptCore& js = library.value();
  JSStringRef text = js.JSStringCreateWithUTF8CString("héllo");
  // The length counts UTF-16 units: the text takes 6 bytes in UTF-8 but has 5 units.
  EXPECT_EQ(js.JSStringGetLength(text), 5u);
  js.JSStringRelease(text);
}

TEST(JavaScriptCore, RefusesAMissingLibraryOrOneWithoutItsFunctions) {
  const Result<JavaScriptCore> missing = JavaScriptCore::open("libqv-no-such-library.so.0");
  ASSERT_FALSE(missing);
  // Only the start is compared, since the rest is the loader's own text.
  EXPECT_EQ(missing.error().message.rfind("Cannot load libqv-no-such-library.so.0: ", 0), 0u) << missing.error().message;

  // This library loads, so the failure comes from the function lookup.
  const Result<JavaScriptCore> other = JavaScriptCore::open("libz.so.1");
  ASSERT_FALSE(other);
  EXPECT_EQ(other.error().message, "libz.so.1 has no function JSClassCreate");
}

}  // namespace
}  // namespace qv::platform
