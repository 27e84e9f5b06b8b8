// The holder through which `shared()` reaches the application's object: nothing before it is
// built or after it is gone, the newest holder in front while two live.
#include "ui_platform/SharedObject.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qv::ui {
namespace {

struct Counter {
  int value = 0;
};

TEST(SharedObject, ReachesOnlyTheObjectOfALiveHolderMadeOnFirstUse) {
  int made = 0;
  {
    SharedObject<Counter> outer([&made] {
      ++made;
      return std::make_unique<Counter>();
    });
    EXPECT_EQ(made, 0);
    SharedObject<Counter>::current("counter").value = 1;
    {
      SharedObject<Counter> inner([] { return std::make_unique<Counter>(); });
      EXPECT_EQ(SharedObject<Counter>::current("counter").value, 0);  // a fresh one in front
    }
    EXPECT_EQ(SharedObject<Counter>::current("counter").value, 1);
    outer.reset();
    EXPECT_EQ(SharedObject<Counter>::current("counter").value, 0);  // made again after a reset
    EXPECT_EQ(made, 2);
  }
  EXPECT_EQ(SharedObject<Counter>::holder(), nullptr);
  try {
    SharedObject<Counter>::current("counter");
    FAIL() << "no holder";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "the application is not built: no counter");
  }
}

}  // namespace
}  // namespace qv::ui
