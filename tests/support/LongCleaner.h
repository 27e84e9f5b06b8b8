// A cleaner of eighteen top-level actions of most kinds (finds, text, lines, style, a data list,
// a macro with its call, a group and a note), as a user's "fix my CSV export" cleaner looks: for
// tests that need every kind of row in one list, and for screenshots of a long cleaner.
#pragma once

#include "engine/QV9Identifier.h"
#include "engine/QV9ParamKey.h"
#include "engine/QVCleanerActionManager.h"
#include "library/QV9Cleaner.h"

namespace qv::test {

inline CleanerRecordPtr makeLongCleaner() {
  namespace Id = QV9Identifier;
  const auto atom = [](StringView identifier) { return QVCleanerActionManager::shared().newActionAtom(identifier); };
  ActionAtomPtr find = atom(Id::find);
  find->setParamValue(Value(u";"), QV9ParamKey::find);
  find->setParamValue(Value(u","), QV9ParamKey::replace);
  ActionAtomPtr regex = atom(Id::find);
  regex->setParamValue(Value(int64_t{1}), u"type");
  regex->setParamValue(Value(u"\\s+$"), QV9ParamKey::find);
  ActionAtomPtr list = atom(Id::runtimeDefineList);
  list->setParamValue(Value(u"City Names"), u"list_name");
  ActionAtomPtr macro = atom(Id::runtimeMacro);
  macro->setParamValue(Value(u"Trim Cells"), QV9ParamKey::name);
  macro->setChildren({atom(Id::textTitleCase)});
  ActionAtomPtr apply = atom(Id::applyCleanerStatic);
  apply->setParamValue(Value(u"#REMOVE_EXTRA_SPACES"), QV9ParamKey::cleanerName);
  ActionAtomPtr group = atom(Id::runtimeGroup);
  group->setChildren({atom(Id::textWrap), atom(Id::textQuote)});
  ActionAtomPtr note = atom(Id::runtimeUserNote);
  note->setParamValue(Value(u"Exports from the old system use semicolons."), QV9ParamKey::text);

  ActionAtomPtr root = QVActionAtom::make(Id::cleanerActions);
  root->setChildren({note, find, regex, list, atom(Id::findDelete), apply, atom(Id::textInsert),
                     atom(Id::textSubstring), atom(Id::lineSort), atom(Id::lineAddTo), atom(Id::styleTextColor),
                     atom(Id::styleTextUnderline), macro, atom(Id::runtimeApplyMacro), group, atom(Id::ifMatchText),
                     atom(Id::textHyperlinks2Text), atom(Id::textTitleCase)});
  CleanerRecordPtr cleaner = QV9Cleaner::make();
  cleaner->setName(u"Fix My CSV Export");
  cleaner->setCoreAction(root);
  return cleaner;
}

}  // namespace qv::test
