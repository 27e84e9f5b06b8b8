/*
 * Binds the font, colour, line, superscript and attribute-removal actions to their style
 * identifiers in the command map.
 */
#include "actions/ActionFamilies.h"
#include "actions/RemoveCharAttributeAction.h"
#include "actions/SetFontFamilyAction.h"
#include "actions/SetLineAttributeAction.h"
#include "actions/SetTextColorAction.h"
#include "engine/CommandMap.h"
#include "engine/QV9Identifier.h"

namespace qv {

void registerStyleActions(CommandMap& map) {
  map.add<SetFontFamilyAction>(QV9Identifier::styleTextFont);
  map.add<SetExactFontAction>(QV9Identifier::styleTextExactFont);
  map.add<AdjustFontSizeAction>(QV9Identifier::styleTextAdjustSize);
  map.add<SetTextColorAction>(QV9Identifier::styleTextColor);
  map.add<SetBackColorAction>(QV9Identifier::styleTextBackColor);
  // The underline and strikethrough subclasses are registered rather than their shared base, which
  // names no attributes and so would return without changing the text.
  map.add<SetUnderlineAction>(QV9Identifier::styleTextUnderline);
  map.add<SetStrikeThroughAction>(QV9Identifier::styleTextStrikethru);
  map.add<SetSuperscriptAction>(QV9Identifier::styleTextSuperscript);
  map.add<RemoveCharAttributeAction>(QV9Identifier::styleAttributeRemove);
}

}  // namespace qv
