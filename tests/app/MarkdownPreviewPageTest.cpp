// The preview page without a window: template substitution, the style-sheet names and the source
// colouring.
#include "app/MarkdownPreviewPage.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace qv::app {
namespace {

void touch(const QDir& folder, const QString& name) {
  QFile file(folder.filePath(name));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

QString textOf(const QString& source, const Range& range) {
  return source.mid(static_cast<qsizetype>(range.location), static_cast<qsizetype>(range.length));
}

TEST(MarkdownPreviewPage, ReplacesEveryPlaceholderOnce) {
  EXPECT_EQ(previewPage("{markdown_csstemplate}|{markdown_results}|{markdown_results}", "Default.css", "<p>x</p>"),
            "Default.css|<p>x</p>|<p>x</p>");
  // Results that hold a placeholder's text are shown as they are, not substituted again.
  EXPECT_EQ(previewPage("{markdown_results}", "Default.css", "{markdown_csstemplate}"), "{markdown_csstemplate}");
  EXPECT_EQ(previewPage("no placeholders", "a.css", "b"), "no placeholders");
}

TEST(MarkdownPreviewPage, ListsDefaultFirstThenTheOthersThenTheUsersInCaseInsensitiveOrder) {
  QTemporaryDir builtIn;
  QTemporaryDir user;
  for (const char* name : {"serif.css", "Dark.css", "Default.css", "notes.txt"}) touch(QDir(builtIn.path()), name);
  for (const char* name : {"b.css", "A.css", "c.css"}) touch(QDir(user.path()), name);
  EXPECT_EQ(builtInStyleSheetNames(QDir(builtIn.path())), (QStringList{"Default", "Dark", "serif"}));
  EXPECT_EQ(userStyleSheetNames(QDir(user.path())), (QStringList{"A.css", "b.css", "c.css"}));
  // "Default" is listed even where the folder lacks it; a missing user folder lists nothing.
  EXPECT_EQ(builtInStyleSheetNames(QDir(user.path() + "/none")), QStringList{"Default"});
  EXPECT_EQ(userStyleSheetNames(QDir(user.path() + "/none")), std::nullopt);
}

TEST(MarkdownPreviewPage, ColoursTagsAndTheQuotedValuesInsideThem) {
  const QString source = R"(<a href="u" title='t>x'>t</a> "not a value")";
  QList<std::pair<QString, SourceColor>> runs;
  for (const ColoredRun& run : sourceColoring(source)) runs.append({textOf(source, run.range), run.color});
  // A quoted ">" does not end the tag; text between tags and quotes outside tags stay uncoloured.
  const QList<std::pair<QString, SourceColor>> expected = {
      {"<a href=", SourceColor::Tag}, {R"("u")", SourceColor::Value}, {" title=", SourceColor::Tag},
      {"'t>x'", SourceColor::Value},  {">", SourceColor::Tag},        {"</a>", SourceColor::Tag}};
  EXPECT_EQ(runs, expected);
}

}  // namespace
}  // namespace qv::app
