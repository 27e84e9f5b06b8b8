// ParagraphRulerView is the paragraph ruler over a rich text: a scale in points from the text's left
// edge, with the indents and tab stops of the paragraph that holds the cursor. It only shows them: a
// click changes nothing. It follows the client's cursor and document on its own.
//
// REQUIRES: `client` outlives the ruler (the ruler is its child). Main thread only.
#pragma once

#include <QTextEdit>
#include <QWidget>

namespace qv::editor {

class ParagraphRulerView : public QWidget {
  Q_OBJECT

 public:
  // What the ruler shows, in points from the left edge of the text.
  struct Marks {
    double firstLineHeadIndent = 0;
    double headIndent = 0;
    double tailIndent = 0;  // from the right edge
    QList<double> tabStops;
  };

  static constexpr int thickness = 24;

  explicit ParagraphRulerView(QTextEdit& client);
  Marks marks() const;
  QSize sizeHint() const override { return {200, thickness}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QTextEdit& client_;
};

}  // namespace qv::editor
