/*
 * Turns the bytes of a keyed archive into cleaner and group dictionaries. Control starts in read,
 * which unarchives the object graph and then walks down from its root dictionary: cleaners to
 * subroutines to atoms, and groups to items. The cleaner branch first fills a QV6Cleaner and then
 * converts it, while the group branch builds its dictionaries directly. The helpers have no way to
 * report failure: missing or mistyped parts fall back to defaults or are dropped, so an error can
 * come only from the unarchiving step.
 */
#include "import/QV6LibraryArchive.h"

#include "helpers/KQStringUtil.h"
#include "import/ArchivedFields.h"
#include "import/QV6Cleaner.h"
#include "helpers/TypedStreamColorReader.h"
#include "platform/AttributeValueArchive.h"
#include "platform/KeyedArchive.h"
#include "platform/StringTable.h"

namespace qv {

namespace {

using platform::ArchivedObject;

QV6ActionAtom atomFrom(const ArchivedObject& archived) {
  QV6ActionAtom atom;
  // The value already in the field is handed over as the fallback, so an atom without this text
  // keeps its default.
  atom.identifier = textField(archived, u"identifier", atom.identifier);
  atom.userNote = textField(archived, u"userNote", atom.userNote);
  // The flags and the size pass no fallback: whatever the archive accessor answers replaces the
  // atom's default.
  atom.enabled = archived.boolField(u"enabled");
  atom.showNote = archived.boolField(u"showNote");
  atom.collapsed = archived.boolField(u"collapsed");
  atom.userSize = archived.realField(u"userSize");
  const ArchivedObject* parameters = archived.field(u"parameters");
  if (parameters != nullptr && parameters->dictionary() != nullptr) {
    // The conversion can give nothing, and the atom then keeps its initial parameters. The result
    // is a local value, so its dictionary can be moved out instead of copied.
    if (std::optional<Value> value = plainValue(*parameters)) atom.parameters = std::move(*value->dictionary());
  }
  return atom;
}

QV6Subroutine subroutineFrom(const ArchivedObject& archived) {
  QV6Subroutine subroutine;
  for (const ArchivedObject* atom : itemsOf(archived, u"QVActionAtom")) subroutine.items.push_back(atomFrom(*atom));
  subroutine.uuid = textField(archived, u"uuid", subroutine.uuid);
  subroutine.name = textField(archived, u"name", subroutine.name);
  return subroutine;
}

QV6Cleaner cleanerFrom(const ArchivedObject& archived) {
  QV6Cleaner cleaner;
  cleaner.formatVersion = archived.integerField(u"version");
  cleaner.uuid = textField(archived, u"uuid", cleaner.uuid);
  cleaner.name = textField(archived, u"name", cleaner.name);
  // Author, description and user version name their fallbacks here, whereas uuid and name fall
  // back to what the new cleaner already holds.
  cleaner.author = textField(archived, u"author", platform::localizedString(u"Unknown"));
  cleaner.userDescription = textField(archived, u"description", {});
  cleaner.userVersion = textField(archived, u"userVersion", u"1.0");
  cleaner.revision = archived.integerField(u"revision");
  if (const ArchivedObject* main = instanceOf(archived.field(u"subMain"), u"QVSubroutine")) {
    cleaner.mainSubroutine = subroutineFrom(*main);
  }
  if (const ArchivedObject* list = archived.field(u"subList"); list != nullptr && list->array() != nullptr) {
    cleaner.subList.clear();
    for (const ArchivedObject::Pointer& item : *list->array()) {
      // Entries of another class are skipped one by one; the rest keep their archived order.
      if (const ArchivedObject* subroutine = instanceOf(item.get(), u"QVSubroutine")) {
        cleaner.subList.push_back(subroutineFrom(*subroutine));
      }
    }
  }
  return cleaner;
}

// A group entry's colour: a keyed NSColor, or the data of one in the old typed-stream form.
std::optional<Color> colorOf(const ArchivedObject* archived) {
  if (archived == nullptr) return std::nullopt;
  // Raw data marks the typed-stream form and has to be picked out first, since everything else
  // goes to the keyed reader below.
  if (const Value* value = archived->value(); value != nullptr && value->isData()) {
    return readTypedStreamColor(*value->data());
  }
  return platform::AttributeValueArchive::unarchivedColor(*archived);
}

Value::Dictionary groupFrom(const ArchivedObject& archived) {
  Value::Array list;
  Value::Array richList;
  for (const ArchivedObject* item : itemsOf(archived, u"QVGroupItem")) {
    const String* token = item->stringField(u"token");
    // Skipping before either list is touched keeps both the same length, so entry n of "list" and
    // entry n of "richlist" describe the same token.
    if (token == nullptr) continue;
    const std::optional<Color> color = colorOf(item->field(u"color"));
    list.emplace_back(*token);
    richList.emplace_back(Value::Dictionary{{u"token", Value(*token)},
                                            {u"hexColor", Value(import_hexColor(color.value_or(Color::black())))}});
  }
  Value::Dictionary group{{u"list", Value(std::move(list))}, {u"richlist", Value(std::move(richList))}};
  // Without a group name the "name" key is absent, not empty.
  if (const String* name = archived.stringField(u"groupName")) group.emplace(u"name", Value(*name));
  return group;
}

}  // namespace

Result<QV6LibraryArchive> QV6LibraryArchive::read(std::string_view bytes) {
  Result<ArchivedObject::Pointer> root = platform::KeyedArchive::unarchive(bytes, Classes);
  if (!root) return root.error();
  QV6LibraryArchive library;
  // A missing root or one that is no dictionary counts as success with an empty library, not as an
  // error.
  if (root.value() == nullptr || root.value()->dictionary() == nullptr) return library;
  const ArchivedObject::Dictionary& top = *root.value()->dictionary();
  // The two lists are read independently: if one is missing or of the wrong class, its vector
  // stays empty and the other is still read.
  if (const auto found = top.find(u"cleanerList"); found != top.end()) {
    if (const ArchivedObject* list = instanceOf(found->second.get(), u"QVCleanerList")) {
      for (const ArchivedObject* cleaner : itemsOf(*list, u"QVCleaner")) {
        library.cleaners.push_back(cleanerFrom(*cleaner).quorvane7Cleaner().dictionary());
      }
    }
  }
  if (const auto found = top.find(u"groupList"); found != top.end()) {
    if (const ArchivedObject* list = instanceOf(found->second.get(), u"QVGroupList")) {
      for (const ArchivedObject* group : itemsOf(*list, u"QVGroup")) library.groups.push_back(groupFrom(*group));
    }
  }
  return library;
}

}  // namespace qv
