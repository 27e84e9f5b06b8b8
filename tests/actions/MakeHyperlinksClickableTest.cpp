/*
 * Checks that turning links on marks a written address and that turning them off leaves the text
 * without attributes.
 */
#include "actions/MakeHyperlinksClickable.h"

#include <gtest/gtest.h>

#include "platform/AttributedString.h"

namespace qv {
namespace {

TEST(MakeHyperlinksClickable, LinksWrittenAddressesOrRemovesEveryLink) {
  AttributedString text(u"see www.a.org.");
  MakeHyperlinksClickable(true).performAction(text);
  const AttributeValue* link = text.attribute(AttributeName::Link, 4);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(*link, AttributeValue(Url{u"http://www.a.org"}));
  // Index 13 is the full stop that ends the sentence, not part of the address.
  EXPECT_EQ(text.attribute(AttributeName::Link, 13), nullptr);

  MakeHyperlinksClickable(false).performAction(text);
  EXPECT_EQ(text, AttributedString(u"see www.a.org."));
}

}  // namespace
}  // namespace qv
