// Lays a text out as one line that never wraps, the way a table cell shows it; the line is invalid
// when the text gives none.
#pragma once

#include <QTextLayout>
#include <QTextOption>

namespace qv::ui {

inline QTextLine layOutSingleLine(QTextLayout& layout) {
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  return line;
}

}  // namespace qv::ui
