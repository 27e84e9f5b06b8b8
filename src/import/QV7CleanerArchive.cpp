// The keyed-archive form of the format-7 model (declared in QV7Cleaner.h).
#include <algorithm>
#include <limits>

#include "import/ArchivedFields.h"
#include "import/QV7Cleaner.h"
#include "import/QV7ParamKey.h"
#include "platform/Log.h"
#include "platform/StringTable.h"
#include "platform/Uuid.h"

namespace qv {

namespace {

using platform::ArchivedObject;

namespace Key {
// Unlike the dictionary form, the archive keeps the main routine under a key of its own,
// "sub_main", so reading does not depend on its name.
inline constexpr StringView version = u"version";
inline constexpr StringView uuid = u"uuid";
inline constexpr StringView name = u"name";
inline constexpr StringView author = u"author";
inline constexpr StringView description = u"description";
inline constexpr StringView userVersion = u"user_version";
inline constexpr StringView revision = u"revision";
inline constexpr StringView subMain = u"sub_main";
inline constexpr StringView subList = u"sub_list";
}  // namespace Key

// These names are written into archives and compared when reading. They must agree with
// ArchiveClasses, the allow-list given to the unarchiver, or objects written here could not be
// read back.
inline constexpr StringView CleanerClass = u"QV7Cleaner";
inline constexpr StringView SubroutineClass = u"QV7Subroutine";
inline constexpr StringView ListClass = u"QV7List";
inline constexpr StringView AtomClass = u"QV7ActionAtom";

// A 32-bit field; an out-of-range number saturates, so that it can never wrap onto a valid value.
int64_t int32Field(const ArchivedObject& object, StringView key) {
  // Take a stored version of 4294967300, which is 2 to the power 32 plus 4: cut to 32 bits it
  // would become 4 and pass as the current format. Clamped, it becomes 2147483647 and is refused.
  return std::clamp<int64_t>(object.integerField(key), std::numeric_limits<int32_t>::min(),
                             std::numeric_limits<int32_t>::max());
}

// An instance's fields are archived objects themselves, so plain text has to be wrapped first.
ArchivedObject::Pointer archivedText(const String& text) { return ArchivedObject::makeValue(Value(text)); }

}  // namespace

QV7ActionAtom QV7ActionAtom::makeWithCoder(const ArchivedObject& archived) {
  QV7ActionAtom atom;
  // A new atom's own value serves as the fallback, so missing text leaves the field as
  // constructed.
  atom.identifier = textField(archived, QV7ParamKey::identifier.rawValue, atom.identifier);
  atom.userNote = textField(archived, QV7ParamKey::userNote.rawValue, atom.userNote);
  const ArchivedObject* parameters = archived.field(QV7ParamKey::parameters.rawValue);
  if (parameters != nullptr && parameters->dictionary() != nullptr) {
    atom.parameters = std::move(*plainValue(*parameters)->dictionary());
  }
  // The flags are assigned whether or not the archive has them. An absent "enabled" therefore
  // turns the atom off, whereas makeWithDictionary leaves it on.
  atom.enabled = archived.boolField(QV7ParamKey::enabled.rawValue);
  atom.showNote = archived.boolField(QV7ParamKey::showNote.rawValue);
  atom.collapsed = archived.boolField(QV7ParamKey::collapsed.rawValue);
  atom.userSize = archived.realField(QV7ParamKey::userSize.rawValue);
  return atom;
}

ArchivedObject::Pointer QV7ActionAtom::encodeWithCoder() const {
  // The class list runs from the object's own class to its base. The parameters are stored as one
  // plain value, not as an archived object for each entry.
  return ArchivedObject::makeInstance(
      {String(AtomClass), u"NSObject"},
      {{String(QV7ParamKey::identifier), archivedText(identifier)},
       {String(QV7ParamKey::userNote), archivedText(userNote)},
       {String(QV7ParamKey::enabled), ArchivedObject::makeValue(Value(enabled))},
       {String(QV7ParamKey::collapsed), ArchivedObject::makeValue(Value(collapsed))},
       {String(QV7ParamKey::showNote), ArchivedObject::makeValue(Value(showNote))},
       {String(QV7ParamKey::parameters), ArchivedObject::makeValue(Value(parameters))},
       {String(QV7ParamKey::userSize), ArchivedObject::makeValue(Value(userSize))}});
}

QV7Subroutine QV7Subroutine::makeWithCoder(const ArchivedObject& archived) {
  QV7Subroutine subroutine;
  // Only items of the atom class are handed out, so a foreign object in the list costs that one
  // entry and not the whole subroutine.
  for (const ArchivedObject* atom : itemsOf(archived, AtomClass)) {
    subroutine.items.push_back(QV7ActionAtom::makeWithCoder(*atom));
  }
  // The fresh uuid from the constructor is moved out as the fallback and comes back through the
  // assignment when the archive has no text. The name works the same way.
  subroutine.uuid = textField(archived, Key::uuid, std::move(subroutine.uuid));
  subroutine.name = textField(archived, Key::name, std::move(subroutine.name));
  return subroutine;
}

ArchivedObject::Pointer QV7Subroutine::encodeWithCoder() const {
  ArchivedObject::Array atoms;
  atoms.reserve(items.size());
  for (const QV7ActionAtom& atom : items) atoms.push_back(atom.encodeWithCoder());
  // The list class stands in the chain because a subroutine is archived as a kind of list, with
  // its atoms under the key that itemsOf reads.
  return ArchivedObject::makeInstance({String(SubroutineClass), String(ListClass), u"NSObject"},
                                      {{String(ArchivedListItemsKey), ArchivedObject::makeArray(std::move(atoms))},
                                       {String(Key::uuid), archivedText(uuid)},
                                       {String(Key::name), archivedText(name)}});
}

std::optional<QV7Cleaner> QV7Cleaner::makeWithCoder(const ArchivedObject& archived) {
  QV7Cleaner cleaner;
  // The version is settled before anything else is read, so a refused archive costs no further
  // decoding.
  cleaner.formatVersion = int32Field(archived, Key::version);
  // The two tests overlap on purpose of their outcomes: version 3 logs the hint and then gives
  // nothing, version 5 gives nothing without a log line, and only 4 goes on.
  if (cleaner.formatVersion <= 3) platform::Log::system("Use QV6Cleaner to convert older archives");
  if (cleaner.formatVersion != currentFormatVersion) return std::nullopt;
  cleaner.uuid = textField(archived, Key::uuid, platform::makeUuid());
  cleaner.name = textField(archived, Key::name, platform::localizedString(u"Untitled"));
  // The constructor has filled in the current user's name. Replacing it with "Unknown" keeps an
  // archive without an author from being credited to whoever opens it.
  cleaner.author = textField(archived, Key::author, platform::localizedString(u"Unknown"));
  cleaner.userDescription = textField(archived, Key::description, {});
  cleaner.revision = int32Field(archived, Key::revision);
  // When "sub_main" is absent or of another class, the empty routine named "main" from the
  // constructor stays.
  if (const ArchivedObject* main = instanceOf(archived.field(Key::subMain), SubroutineClass)) {
    cleaner.mainSubroutine = QV7Subroutine::makeWithCoder(*main);
  }
  if (const ArchivedObject* list = archived.field(Key::subList); list != nullptr && list->array() != nullptr) {
    cleaner.subList.clear();
    for (const ArchivedObject::Pointer& item : *list->array()) {
      // A wrong entry is passed over without ending the loop, and the remaining routines keep
      // their order.
      if (const ArchivedObject* subroutine = instanceOf(item.get(), SubroutineClass)) {
        cleaner.subList.push_back(QV7Subroutine::makeWithCoder(*subroutine));
      }
    }
  }
  return cleaner;
}

ArchivedObject::Pointer QV7Cleaner::encodeWithCoder() const {
  ArchivedObject::Array routines;
  routines.reserve(subList.size());
  // Only subList goes into this array; the main routine is encoded separately below. Adding it
  // here as well would make it return as an ordinary subroutine on reading.
  for (const QV7Subroutine& subroutine : subList) routines.push_back(subroutine.encodeWithCoder());
  return ArchivedObject::makeInstance({String(CleanerClass), u"NSObject"},
                                      {{String(Key::version), ArchivedObject::makeValue(Value(formatVersion))},
                                       {String(Key::uuid), archivedText(uuid)},
                                       {String(Key::name), archivedText(name)},
                                       {String(Key::author), archivedText(author)},
                                       {String(Key::description), archivedText(userDescription)},
                                       {String(Key::userVersion), archivedText(userVersion)},
                                       {String(Key::revision), ArchivedObject::makeValue(Value(revision))},
                                       {String(Key::subMain), mainSubroutine.encodeWithCoder()},
                                       {String(Key::subList), ArchivedObject::makeArray(std::move(routines))}});
}

// There are three outcomes to tell apart: an error when the bytes cannot be unarchived, a success
// holding no cleaner when the root has another class or its version is refused, and a success
// holding the cleaner.
Result<std::optional<QV7Cleaner>> QV7Cleaner::unarchive(std::string_view bytes) {
  Result<ArchivedObject::Pointer> root = platform::KeyedArchive::unarchive(bytes, ArchiveClasses);
  if (!root) return root.error();
  const ArchivedObject* cleaner = instanceOf(root.value().get(), CleanerClass);
  // The empty optional is spelled out so that the result is a success without a cleaner, not an
  // error.
  if (cleaner == nullptr) return std::optional<QV7Cleaner>();
  return makeWithCoder(*cleaner);
}

// The whole object tree is built in memory first and then serialised; a failure of that second
// step is passed on to the caller.
Result<std::string> QV7Cleaner::archivedData() const { return platform::KeyedArchive::archivedData(encodeWithCoder()); }

}  // namespace qv
