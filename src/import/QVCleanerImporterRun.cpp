// Importing chosen rows into the library.
#include "import/QVCleanerImporter.h"
#include "library/MyLibrary.h"

namespace qv {

namespace {

// Used when the constructor gets no name source. Each token serves as its own name, so names_ is
// never null and makeGroup can take it by reference.
class TokensAsNames final : public TokenNameLookup {
 public:
  String nameFor(const String& token) const override { return token; }
  String tokenFor(const String& name) const override { return name; }
};

}  // namespace

// helper_ is built from the member library_, as the parameter has been moved from by then. Members
// are initialised in the order of their declaration, so library_ must stay declared before
// helper_.
QVCleanerImporter::QVCleanerImporter(std::shared_ptr<MyLibrary> library, std::shared_ptr<const TokenNameLookup> names)
    : library_(std::move(library)),
      names_(names != nullptr ? std::move(names) : std::make_shared<const TokensAsNames>()),
      helper_(library_) {}

// Empties the batch. finishImport calls it too, so that a batch handed to the library is not added
// a second time.
void QVCleanerImporter::startImport() {
  importedCleaners_.clear();
  importedGroups_.clear();
}

bool QVCleanerImporter::mayImport(const ImportItem& record, bool skipReplacePrompt, ImportReplacePrompt* prompt,
                                  const ImportReplaceAlert& alert) const {
  // The library is asked again here instead of using the row's `exists`, so a change since the
  // file was read counts.
  if (library_ == nullptr || !library_->containsItem(record.uuid) || skipReplacePrompt) return true;
  // Reached only for a uuid the library already holds. Without a prompt nobody can agree to the
  // replacement, so the row is refused.
  return prompt != nullptr && prompt->shouldReplace(alert);
}

void QVCleanerImporter::importCleanerWithRecord(const ImportItem& record, bool skipReplacePrompt,
                                                ImportReplacePrompt* prompt) {
  // Rows of the other kind are ignored, which lets importItems run the same list through both
  // passes.
  if (record.dataType != FileItemDataType::cleaner || !record.convertedDict) return;
  if (!mayImport(record, skipReplacePrompt, prompt, ImportReplaceAlert::forCleaner(record.name))) return;
  // A record that QV9Cleaner does not accept gives null and is left out of the batch, while the
  // run goes on.
  if (CleanerRecordPtr cleaner = QV9Cleaner::makeWithDictionary(&*record.convertedDict, false)) {
    importedCleaners_.push_back(std::move(cleaner));
  }
}

void QVCleanerImporter::importGroupWithRecord(const ImportItem& record, bool skipReplacePrompt,
                                              const CleanerNameLookup& lookup, ImportReplacePrompt* prompt) {
  if (record.dataType != FileItemDataType::group || !record.convertedDict) return;
  if (!mayImport(record, skipReplacePrompt, prompt, ImportReplaceAlert::forGroup(record.name))) return;
  if (MyGroupPtr group = makeGroup(&*record.convertedDict, lookup, *names_)) importedGroups_.push_back(std::move(group));
}

// Maps uuid to name for the cleaners accepted so far. If two share a uuid, the later one's name
// stays.
QVCleanerImporter::CleanerNameLookup QVCleanerImporter::importedCleanerNames() const {
  CleanerNameLookup names;
  for (const CleanerRecordPtr& cleaner : importedCleaners_) names.insert_or_assign(cleaner->uuid(), cleaner->name());
  return names;
}

void QVCleanerImporter::finishImport() {
  // The library gets cleaners and groups in one call, and nothing is added before it. Without a
  // library the batch is simply dropped.
  if (library_ != nullptr) library_->add(importedCleaners_, importedGroups_);
  startImport();
}

void QVCleanerImporter::importItems(const std::vector<ImportItemPtr>& items, bool replaceWithoutPrompts,
                                    ImportReplacePrompt* prompt) {
  startImport();
  for (const ImportItemPtr& item : items) importCleanerWithRecord(*item, replaceWithoutPrompts, prompt);
  // The cleaners must all be through before this, because the groups take item names from the
  // lookup. A cleaner that was refused is not in it, so its token is named by names_ instead.
  const CleanerNameLookup lookup = importedCleanerNames();
  for (const ImportItemPtr& item : items) importGroupWithRecord(*item, replaceWithoutPrompts, lookup, prompt);
  finishImport();
}

void QVCleanerImporter::autoImportFrom(const std::filesystem::path& file) {
  // Existing items are replaced without asking, so mayImport never gets as far as the null prompt.
  importItems(readFrom(file)->flatList(), true, nullptr);
}

}  // namespace qv
