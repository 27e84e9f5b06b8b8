/*
 * Checks how the process-wide services are set up, what starting the engine adds to them, and what
 * replacing a set does to the shared accessors. A ScopedServices holds its own set for its
 * lifetime, and applyCleaner works on it only once its engine has been started.
 */
#include "library/Bootstrap.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ActionPluginsData.h"
#include "engine/CleanEntry.h"
#include "engine/CommandMap.h"
#include "engine/QV9Identifier.h"
#include "library/MyLibrary.h"
#include "platform/Pasteboard.h"
#include "support/ScopedServices.h"

namespace qv {
namespace {

TEST(Bootstrap, MakesTheCommandMapOfEveryFamilyAndCleansWithTheBuiltInTable) {
  test::ScopedServices services;
  for (StringView identifier : {QV9Identifier::cleanerActions, QV9Identifier::applyCleaner,
                                QV9Identifier::runtimeJavascript}) {
    EXPECT_TRUE(CommandMap::shared().contains(identifier)) << toUtf8(identifier);
  }
  EXPECT_EQ(ActionPluginsData::shared().definition(u"find"), nullptr);

  services.startBuiltinEngine();
  // The double space shrinks to one while &amp; passes through undecoded.
  EXPECT_EQ(applyCleaner(u"a  b &amp; c", u"#REMOVE_EXTRA_SPACES"), u"a b &amp; c");
}

TEST(Bootstrap, WiresTheProcessOverTheUsersMainLibrary) {
  // Installing null hands back the set that was in place, so bootstrap() starts from nothing. A
  // failed EXPECT does not leave the test, so the restore at the end is still reached.
  const std::shared_ptr<Services> previous = Services::install(nullptr);
  QuorvaneEngine& engine = bootstrap();
  EXPECT_EQ(&engine, services().engine.get());
  EXPECT_NE(std::dynamic_pointer_cast<MyMainLibrary>(services().mainLibrary), nullptr);
  EXPECT_EQ(&engine.myLibrary(), services().mainLibrary.get());
  EXPECT_EQ(applyCleaner(u"a  b", u"#REMOVE_EXTRA_SPACES"), u"a b");
  Services::install(previous);
}

TEST(Bootstrap, AProcessThatWasNotSetUpFailsClearlyInsteadOfCleaningWithNothing) {
  test::ScopedServices services;  // the bootstrap's set before its engine starts
  EXPECT_THROW(applyCleaner(u"text", u"#REMOVE_EXTRA_SPACES"), std::logic_error);
  // With the command map alone taken out of the set, its accessor throws instead of making a new
  // map.
  services->commandMap.reset();
  EXPECT_THROW(CommandMap::shared(), std::logic_error);
}

TEST(Bootstrap, AScopedSetReplacesTheWholeSetAndPutsThePreviousBack) {
  // These references are kept to compare identity: the inner set must have different objects, and
  // the same ones must be back after the block.
  platform::Pasteboard& outer = platform::Pasteboard::general();
  CommandMap& outerMap = CommandMap::shared();
  {
    test::ScopedServices services;
    EXPECT_NE(&platform::Pasteboard::general(), &outer);
    EXPECT_NE(&CommandMap::shared(), &outerMap);
    EXPECT_EQ(&platform::platformServices(), &*services);  // both halves are the one object
  }
  EXPECT_EQ(&platform::Pasteboard::general(), &outer);
  EXPECT_EQ(&CommandMap::shared(), &outerMap);
}

}  // namespace
}  // namespace qv
