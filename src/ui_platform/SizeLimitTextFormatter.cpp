/*
 * Both methods share the fits test: a limit of 10 takes 10 units and refuses 11.
 */
#include "ui_platform/SizeLimitTextFormatter.h"

namespace qv::ui {

QValidator::State SizeLimitTextFormatter::validate(QString& input, int&) const {
  return fits(input.size()) ? Acceptable : Invalid;
}

QString SizeLimitTextFormatter::objectValue(const QString& text) const {
  return fits(text.size()) ? text : text.left(maxLength_);
}

}  // namespace qv::ui
