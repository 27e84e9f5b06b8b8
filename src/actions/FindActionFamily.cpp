// The find, find-conditional and text-replacing actions of user cleaners.
#include "actions/ActionFamilies.h"
#include "actions/QVDeleteTextAction.h"
#include "actions/TextInsertAction.h"
#include "actions/UserConditionalFindAttribute.h"
#include "actions/UserConditionalFindFont.h"
#include "actions/UserConditionalFindText.h"
#include "actions/UserExtractAction.h"
#include "actions/UserFindReplaceAction.h"
#include "actions/UserSubstringAction.h"
#include "engine/CommandMap.h"
#include "engine/QV9Identifier.h"

namespace qv {

// Binds identifiers to action classes in the map passed in; an identifier left out here gets no
// action from this function.
void registerFindActions(CommandMap& map) {
  map.add<UserFindReplaceAction>(QV9Identifier::find);
  // The same class serves find and findAssignLinks, so a change to UserFindReplaceAction affects
  // both commands.
  map.add<UserFindReplaceAction>(QV9Identifier::findAssignLinks);
  // The three conditional finds each have a class of their own, one for text, one for font and one
  // for attributes.
  map.add<UserConditionalFindText>(QV9Identifier::ifMatchText);
  map.add<UserConditionalFindFont>(QV9Identifier::ifMatchFont);
  map.add<UserConditionalFindAttribute>(QV9Identifier::ifMatchAttribute);
  map.add<TextInsertAction>(QV9Identifier::textInsert);
  map.add<QVDeleteTextAction>(QV9Identifier::textDelete);
  map.add<UserSubstringAction>(QV9Identifier::textSubstring);
  map.add<UserExtractAction>(QV9Identifier::textExtract);
}

}  // namespace qv
