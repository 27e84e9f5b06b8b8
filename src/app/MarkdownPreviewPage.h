// What the Markdown preview window computes without a window: the page made from its template, the
// names of the style sheets its pop-up lists, and the colouring of the page source.
#pragma once

#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/String.h"

namespace qv::app {

inline constexpr char kCssPlaceholder[] = "{markdown_csstemplate}";
inline constexpr char kResultsPlaceholder[] = "{markdown_results}";

// The template with every "{markdown_csstemplate}" replaced by `cssReference` and every
// "{markdown_results}" by `markdownHTML`, by plain text substitution: the inserted texts are not
// searched again, so HTML that holds a placeholder's text stays as it is.
QString previewPage(const QString& pageTemplate, const QString& cssReference, const QString& markdownHTML);

// The names of the built-in style sheets (the ".css" files of `folder`, without extension):
// "Default" first, whether or not the folder holds it, then the others in case-insensitive order.
QStringList builtInStyleSheetNames(const QDir& folder);
// The file names (with extensions) of the entries of the user's style-sheet folder, in the same
// order; nullopt when the folder cannot be listed.
std::optional<QStringList> userStyleSheetNames(const QDir& folder);
// `names` sorted by the user's locale, ignoring case.
QStringList sortedIgnoringCase(QStringList names);

// The display-only colouring of a page source: every tag blue, and the quoted values inside tags
// red. The runs do not overlap and come in text order (a tag's parts around its values, then the
// values); text outside tags has none. Positions are UTF-16 units of the source.
enum class SourceColor { Tag, Value };
struct ColoredRun {
  Range range;
  SourceColor color;
  friend bool operator==(const ColoredRun&, const ColoredRun&) = default;
};
QList<ColoredRun> sourceColoring(const QString& source);

}  // namespace qv::app
