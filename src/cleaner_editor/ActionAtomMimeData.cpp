/*
 * Converts atoms to Qt drag data and back. Writing, offering and reading all get the format name
 * from one function, so a drag made here is found again under the same MIME type. Reading brings
 * every outcome, unusable data included, to one array, so callers need no separate error path.
 */
#include "cleaner_editor/ActionAtomMimeData.h"

#include <QMimeData>

#include "engine/QVActionAtomPasteboard.h"
#include "platform/PropertyList.h"
#include "platform/TypeRegistry.h"
#include "ui_platform/QtString.h"

namespace qv::cleaner_editor {

QString actionAtomMimeType() {
  // A pasteboard type with no registered MIME type gets its own name behind "application/x-".
  return ui::toQString(platform::TypeRegistry::preferredMIMEType(ActionAtomPasteboardType)
                           .value_or(u"application/x-" + String(ActionAtomPasteboardType)));
}

std::unique_ptr<QMimeData> mimeDataForAtoms(const std::vector<const QVActionAtom*>& atoms) {
  Value::Array dictionaries;
  for (const QVActionAtom* atom : atoms) {
    dictionaries.push_back(QVActionAtomPasteboard::pasteboardPropertyListForType(*atom, ActionAtomPasteboardType));
  }
  // A single atom travels without its array; atomDictionaries wraps it again.
  const Value carried = dictionaries.size() == 1 ? std::move(dictionaries.front()) : Value(std::move(dictionaries));
  const std::string bytes = platform::writeBinaryPropertyList(carried);
  auto mime = std::make_unique<QMimeData>();
  mime->setData(actionAtomMimeType(), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  return mime;
}

bool offersAtoms(const QMimeData& mime) { return mime.hasFormat(actionAtomMimeType()); }

Value atomDictionaries(const QMimeData& mime) {
  const QByteArray bytes = mime.data(actionAtomMimeType());
  // The view only points into `bytes`, which must stay alive until the read returns.
  Result<Value> read = platform::readPropertyList(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  if (!read.ok()) return Value(Value::Array{});
  Value carried = std::move(read).value();
  if (carried.isDictionary()) return Value(Value::Array{std::move(carried)});
  return carried.isArray() ? carried : Value(Value::Array{});
}

}  // namespace qv::cleaner_editor
