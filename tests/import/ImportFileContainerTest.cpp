/*
 * These tests pin down how an import file presents the records read from it. A file container owns
 * two fixed rows, one for cleaners and one for groups; appending to a row links the record back to
 * the file, and `children` and `flatList` are then derived from what the rows hold. A single-item
 * file skips the row level and shows its cleaner directly.
 */
#include "import/ImportFileContainer.h"

#include <gtest/gtest.h>

#include "import/FileItem.h"

namespace qv {
namespace {

ImportItemPtr item(String name, FileItemDataType type = FileItemDataType::cleaner) {
  auto made = std::make_shared<ImportItem>();
  made->name = std::move(name);
  made->dataType = type;
  return made;
}

TEST(ImportFileContainer, StartsEmptyWithItsTwoRowsLinkedToTheFile) {
  const ImportFileContainerPtr file = ImportFileContainer::make("/some/where/Old.quorvane8library");
  EXPECT_EQ(file->name, u"Old.quorvane8library");
  EXPECT_EQ(file->fileType, ImportFileType::unknown);
  EXPECT_TRUE(file->isContainer());
  EXPECT_EQ(file->cleaners()->name, u"Cleaners");
  EXPECT_EQ(file->groups()->name, u"Groups");
  EXPECT_TRUE(file->cleaners()->isContainer());
  // The link upwards is weak, since the file already owns its rows and a strong link back would
  // keep both alive for good.
  EXPECT_EQ(file->groups()->parentFileContainer.lock(), file);
  EXPECT_TRUE(file->children().empty());
  EXPECT_TRUE(file->flatList().empty());
  EXPECT_EQ(file->containerCount(), 0);
}

TEST(ImportFileContainer, ShowsOnlyTheRowsThatHoldRecords) {
  const ImportFileContainerPtr file = ImportFileContainer::make("/x/lib.quorvane9library");
  file->groups()->append(item(u"G1", FileItemDataType::group));
  file->groups()->append(item(u"G2", FileItemDataType::group));
  // The empty cleaners row is left out, although `cleaners()` still returns it.
  EXPECT_EQ(file->children(), std::vector<ImportItemPtr>{file->groups()});
  ASSERT_EQ(file->flatList().size(), 2u);
  EXPECT_EQ(file->flatList()[0]->name, u"G1");
  EXPECT_EQ(file->flatList()[0]->parentFileContainer.lock(), file);

  file->cleaners()->append(item(u"C1"));
  EXPECT_EQ(file->children(), (std::vector<ImportItemPtr>{file->cleaners(), file->groups()}));
  EXPECT_EQ(file->flatList().front()->name, u"C1");  // cleaners before groups
  // Counts the rows on show, not the records: two groups and one cleaner make three records but
  // two rows.
  EXPECT_EQ(file->containerCount(), 2);
}

TEST(ImportFileContainer, ASingleCleanerFileShowsItsCleanerWithoutARow) {
  const ImportFileContainerPtr file = ImportFileContainer::make("/x/a.quorvane9cleaner");
  file->isSingleItemContainer = true;
  EXPECT_TRUE(file->children().empty());  // nothing could be read
  file->cleaners()->append(item(u"Only"));
  // A group in a single-cleaner file stays out of both `children` and `flatList`.
  file->groups()->append(item(u"Ignored", FileItemDataType::group));
  ASSERT_EQ(file->children().size(), 1u);
  EXPECT_EQ(file->children()[0]->name, u"Only");
  EXPECT_EQ(file->flatList(), file->children());
}

TEST(ImportItem, AppendLinksTheChildToTheRowsFileNotToTheRow) {
  const ImportItemPtr loose = ImportItem::makeContainer(u"Loose");
  const ImportItemPtr child = item(u"C");
  loose->append(child);
  // The row has no file of its own, so there is nothing to hand on, and the child's link stays
  // empty instead of pointing at the row.
  EXPECT_TRUE(child->parentFileContainer.expired());
  EXPECT_EQ(loose->containerCount(), 1);
  EXPECT_TRUE(child->selected);
  EXPECT_FALSE(child->exists);
  EXPECT_EQ(child->replaceOption, ImportItemReplaceOption::option1);

  const FileItemPtr row = FileItem::makeContainer(u"Row");
  // `parent` has to stay in a local variable, because `row` holds it weakly and the final `lock`
  // would otherwise give null.
  const FileItemPtr parent = FileItem::makeContainer(u"Parent");
  row->parentFileContainer = parent;
  const FileItemPtr leaf = FileItem::makeContainer(u"Leaf");
  row->append(leaf);
  EXPECT_EQ(leaf->parentFileContainer.lock(), parent);
}

}  // namespace
}  // namespace qv
