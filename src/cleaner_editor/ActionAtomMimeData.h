// Actions in drag data: the Qt form of the atom pasteboard type. A drag carries its atoms under one
// MIME type (the atom type's), as a binary property list: one atom's dictionary form, or an array
// of them when several rows are dragged. Readers accept both, from wherever the data came.
//
// Outside data is read with the property-list reader's limits and the atom reader's depth limit;
// entries that are not dictionaries are skipped. Main thread only.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "engine/QVActionAtom.h"
#include "platform/Value.h"

class QMimeData;

namespace qv::cleaner_editor {

// The MIME type the atom pasteboard type maps onto.
QString actionAtomMimeType();
// Drag data holding `atoms` with their subtrees, in order. REQUIRES: `atoms` is not empty.
std::unique_ptr<QMimeData> mimeDataForAtoms(const std::vector<const QVActionAtom*>& atoms);
// Whether `mime` offers the atom type.
bool offersAtoms(const QMimeData& mime);
// The atoms' dictionary forms that `mime` carries, as one array; an empty array when it carries
// none or the data cannot be read.
Value atomDictionaries(const QMimeData& mime);

}  // namespace qv::cleaner_editor
