// Actions in drag data, from wherever the drag came: any bytes under the atom type give atoms (or
// none) without crashing, the atoms drop into a cleaner's tree, and dragged out again they carry
// the same dictionaries.
#include <QMimeData>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "cleaner_editor/ActionAtomMimeData.h"
#include "engine/ActionTreeEditor.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qv::cleaner_editor;
  qv::platform::Log::Capture quiet;
  QMimeData mime;
  mime.setData(actionAtomMimeType(), QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  qv::ActionTreeEditor tree;
  const qv::ActionAtomList atoms = tree.atomsFromDictionaries(atomDictionaries(mime));
  if (atoms.empty()) return 0;
  tree.insertAtomsAt(atoms, *tree.root(), 0);
  tree.rows();
  std::vector<const qv::QVActionAtom*> dragged;
  std::vector<qv::QVActionAtom*> draggedRows;
  for (const qv::ActionAtomPtr& atom : atoms) {
    dragged.push_back(atom.get());
    draggedRows.push_back(atom.get());
  }
  const qv::Value again = atomDictionaries(*mimeDataForAtoms(dragged));
  if (again != qv::Value(qv::ActionTreeEditor::dictionariesOf(draggedRows))) std::abort();
  return 0;
}
