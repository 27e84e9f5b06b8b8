/*
 * Turns a page template into the preview page by literal text replacement, lists the style sheets
 * of a folder, and cuts a page source into coloured runs. The functions share no state: each works
 * on its arguments and returns a new value. Both name lists go through the same case-insensitive
 * sort, and the colouring searches twice, first for tags and then for quoted values within each
 * tag.
 */
#include "app/MarkdownPreviewPage.h"

#include <QCollator>
#include <QFileInfo>
#include <algorithm>

#include "helpers/StringRegex.h"
#include "ui_platform/QtString.h"

namespace qv::app {
namespace {

// A quoted part is matched as a whole, so a ">" inside quotes does not end the tag: <a
// title="x>y"> is one match.
const char16_t kTagPattern[] = uR"(<("[^"]*"|'[^']*'|[^'">])*>)";
const char16_t kQuotedValuePattern[] = uR"(["'](.*?)['"])";

// Every occurrence of `placeholder` in `text` replaced by `replacement`, in one pass.
QString substituted(const QString& text, const QString& placeholder, const QString& replacement) {
  QString result;
  result.reserve(text.size());
  qsizetype from = 0;
  for (qsizetype at = text.indexOf(placeholder); at >= 0; at = text.indexOf(placeholder, from)) {
    result += QStringView(text).mid(from, at - from);
    result += replacement;
    // The search resumes behind the placeholder in the original text, so inserted text is never
    // scanned. The placeholder must not be empty, or this position would never advance.
    from = at + placeholder.size();
  }
  result += QStringView(text).mid(from);
  return result;
}

}  // namespace

QString previewPage(const QString& pageTemplate, const QString& cssReference, const QString& markdownHTML) {
  // The style sheet first: the results, once in, are never searched for a placeholder.
  const QString styled = substituted(pageTemplate, QString::fromLatin1(kCssPlaceholder), cssReference);
  return substituted(styled, QString::fromLatin1(kResultsPlaceholder), markdownHTML);
}

QStringList sortedIgnoringCase(QStringList names) {
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(names.begin(), names.end(),
                   [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
  return names;
}

QStringList builtInStyleSheetNames(const QDir& folder) {
  QStringList others;
  for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.css")}, QDir::Files)) {
    // Left out here because the return line puts "Default" in front itself; otherwise a folder
    // holding it would list it twice.
    if (file.completeBaseName() != QLatin1String("Default")) others << file.completeBaseName();
  }
  return QStringList{QStringLiteral("Default")} + sortedIgnoringCase(others);
}

std::optional<QStringList> userStyleSheetNames(const QDir& folder) {
  // Lets the caller tell a folder that cannot be listed from an empty one, which gives an empty
  // list.
  if (!folder.exists() || !folder.isReadable()) return std::nullopt;
  return sortedIgnoringCase(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

QList<ColoredRun> sourceColoring(const QString& source) {
  const String text = ui::fromQString(source);
  QList<ColoredRun> runs;
  for (const Range& tag : kq_rangesOfComponentsMatchedByRegex(text, kTagPattern, 0)) {
    int64_t from = tag.location;
    for (const Range& value : kq_rangesOfComponentsMatchedByRegex(text, kQuotedValuePattern, {}, tag, 0)) {
      // Skips the empty run that would arise where a value starts just where the last run ended.
      // For a tag at 0 of length 12 with a value at 8 of length 3, the runs are Tag at 0 of length
      // 8, Value at 8 of length 3 and Tag at 11 of length 1.
      if (value.location > from) runs.append({{from, value.location - from}, SourceColor::Tag});
      runs.append({value, SourceColor::Value});
      from = value.location + value.length;
    }
    const int64_t end = tag.location + tag.length;
    if (end > from) runs.append({{from, end - from}, SourceColor::Tag});
  }
  return runs;
}

}  // namespace qv::app
