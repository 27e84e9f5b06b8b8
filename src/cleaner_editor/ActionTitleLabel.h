// ActionTitleLabel shows an action row's title on one line, elided at the right when the row is
// too narrow, in a colour of its own and, for a disabled action, struck through with a thick red
// line (a label cannot colour its strike-through apart from its text).
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace qv::cleaner_editor {

class ActionTitleLabel : public QWidget {
  Q_OBJECT

 public:
  explicit ActionTitleLabel(QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  void setText(const QString& text);
  // The text colour; until set, the palette's text colour.
  QColor textColor() const;
  void setTextColor(const QColor& color);
  bool isStruckThrough() const { return struckThrough_; }
  void setStruckThrough(bool struck);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  QColor textColor_;
  bool struckThrough_ = false;
};

}  // namespace qv::cleaner_editor
