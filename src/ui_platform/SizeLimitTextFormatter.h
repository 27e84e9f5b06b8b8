// SizeLimitTextFormatter keeps a field's text within `maxLength` UTF-16 units: typing or pasting
// beyond the limit is refused, leaving the text and its selection as they were. A negative limit
// limits nothing.
#pragma once

#include <QValidator>

namespace qv::ui {

class SizeLimitTextFormatter : public QValidator {
  Q_OBJECT

 public:
  explicit SizeLimitTextFormatter(qsizetype maxLength = 10, QObject* parent = nullptr)
      : QValidator(parent), maxLength_(maxLength) {}

  qsizetype maxLength() const { return maxLength_; }
  void setMaxLength(qsizetype maxLength) { maxLength_ = maxLength; }

  // Acceptable up to the limit, Invalid beyond it.
  State validate(QString& input, int& position) const override;
  // The first maxLength() units of `text` (all of it under a negative limit).
  QString objectValue(const QString& text) const;

 private:
  bool fits(qsizetype length) const { return maxLength_ < 0 || length <= maxLength_; }
  qsizetype maxLength_;
};

}  // namespace qv::ui
