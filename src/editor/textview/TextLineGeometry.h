// Where the laid-out lines of a QTextDocument stand, in document coordinates (the coordinates of
// QAbstractTextDocumentLayout; a QTextEdit shows them shifted by its scroll bars' values).
//
// REQUIRES: a document without tables or frames (the editor's documents), so every block is laid
// out in the root frame and blocks stand top to bottom in their order.
#pragma once

#include <QRectF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLine>
#include <functional>

namespace qv::editor {

// Calls `visit` for each laid-out line that meets `rect`, top to bottom, with its block and its
// rectangle, until `visit` answers false. Finding the first line is a binary search (the layout's
// hit test); the cost then follows the lines visited, not the document. Lines Qt has not laid out
// yet are not visited.
void forEachLineInRect(const QTextDocument& document, const QRectF& rect,
                       const std::function<bool(const QTextBlock& block, const QTextLine& line, const QRectF& lineRect)>& visit);

// The rectangle of the laid-out line that holds the cursor position `position` (a position at a
// block's end belongs to that block's last line); an empty rectangle when the position is outside
// the document or its block is not laid out.
QRectF lineRectAt(const QTextDocument& document, int position);

}  // namespace qv::editor
