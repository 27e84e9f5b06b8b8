// The style identifiers compile to actions that do their job: each row runs once through the
// command map on a one-character text.
#include <gtest/gtest.h>

#include "FontFixture.h"
#include "engine/CommandMap.h"
#include "engine/QV9Identifier.h"
#include "engine/QV9ParamKey.h"
#include "platform/AttributedString.h"

namespace qv {
namespace {

using StyleActionFamily = testing::InstalledFonts;

// The rows are run, while the two identifiers at the end are only looked up.
TEST_F(StyleActionFamily, IdentifiersMakeTheirActions) {
  struct Case {
    StringView identifier;
    Value::Dictionary params;
    String attribute;  // what the action must have set
  };
  // The underline and strikethrough rows pass a line style but look for the colour attribute, so
  // the action must set a colour even though the parameters name none.
  const Case cases[] = {
      {QV9Identifier::styleTextColor, {}, AttributeName::Color},
      {QV9Identifier::styleTextBackColor, {}, AttributeName::BackgroundColor},
      {QV9Identifier::styleTextUnderline, {{String(QV9ParamKey::lineStyle), 1}}, AttributeName::UnderlineColor},
      {QV9Identifier::styleTextStrikethru, {{String(QV9ParamKey::lineStyle), 1}}, AttributeName::StrikethroughColor},
      {QV9Identifier::styleTextSuperscript, {{String(QV9ParamKey::scriptType), 1}}, AttributeName::SuperScript},
      {QV9Identifier::styleTextFont, {}, AttributeName::Font},
      {QV9Identifier::styleTextExactFont, {}, AttributeName::Font},
  };
  for (const Case& row : cases) {
    const CommandMap::Factory* factory = CommandMap::shared().find(row.identifier);
    // A missing factory has to end the test here, because the pointer is dereferenced two lines
    // below.
    ASSERT_NE(factory, nullptr) << toUtf8(row.identifier);
    AttributedString text(u"a");
    (*factory)(row.params)->performAction(text);
    // The text was built without attributes, so a value at index 0 can only come from the action.
    EXPECT_NE(text.attribute(row.attribute, 0), nullptr) << toUtf8(row.identifier);
  }
  // These two are checked for being registered, with no claim about what they do to a text.
  for (StringView identifier : {QV9Identifier::styleTextAdjustSize, QV9Identifier::styleAttributeRemove}) {
    EXPECT_TRUE(CommandMap::shared().contains(identifier)) << toUtf8(identifier);
  }
}

}  // namespace
}  // namespace qv
