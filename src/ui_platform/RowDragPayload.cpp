/*
 * Both functions share one layout, whose order and widths must match: a 64-bit tag, a 32-bit count
 * and 64 bits for each row, so three rows take 36 bytes.
 */
#include "ui_platform/RowDragPayload.h"

#include <QDataStream>
#include <QIODevice>

namespace qv::ui {

namespace {

// The address serves only as a number to compare and is not dereferenced.
quint64 tagOf(const void* source) { return quint64(reinterpret_cast<quintptr>(source)); }

}  // namespace

QByteArray encodeDraggedRows(const void* source, const std::set<int64_t>& rows) {
  QByteArray payload;
  QDataStream stream(&payload, QIODevice::WriteOnly);
  stream << tagOf(source) << quint32(rows.size());
  for (int64_t row : rows) stream << qint64(row);
  return payload;
}

std::optional<std::set<int64_t>> decodeDraggedRows(const QByteArray& payload, const void* source, int64_t rowCount) {
  QDataStream stream(payload);
  quint64 tag = 0;
  quint32 count = 0;
  stream >> tag >> count;
  // Distinct rows cannot outnumber the view's rows, so a larger count is refused before the loop.
  if (stream.status() != QDataStream::Ok || tag != tagOf(source) || count == 0 || int64_t(count) > rowCount)
    return std::nullopt;
  std::set<int64_t> rows;
  for (quint32 i = 0; i < count; ++i) {
    qint64 row = -1;
    stream >> row;
    if (stream.status() != QDataStream::Ok || row < 0 || row >= rowCount) return std::nullopt;
    rows.insert(row);
  }
  return rows;
}

}  // namespace qv::ui
