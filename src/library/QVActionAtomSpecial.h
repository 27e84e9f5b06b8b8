// The special atoms of a cleaner's tree, made fresh on every call with the atom defaults (enabled,
// showing children and details, no parameters, no children).
#pragma once

#include "engine/QVActionAtom.h"

namespace qv::QVActionAtomSpecial {

// The root of a cleaner's actions, "cleaner.actions".
inline ActionAtomPtr actionListAtom() { return QVActionAtom::make(u"cleaner.actions"); }
// The marker that closes a container in the flat atom list, "endlist".
inline ActionAtomPtr endlistAtom() { return QVActionAtom::make(u"endlist"); }
// A macro definition, "runtime.macro".
inline ActionAtomPtr macroDefineAtom() { return QVActionAtom::make(u"runtime.macro"); }

}  // namespace qv::QVActionAtomSpecial
