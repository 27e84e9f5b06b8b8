// The payload of a drag that moves rows inside the one view that started it: a tag naming the
// view's model and the dragged row numbers, ascending.
//
// Decoding takes only that typed list: it answers none unless the tag is the given source's, the
// list holds at least one row and every row lies within `rowCount`, so a stale, foreign or forged
// payload moves nothing. Reading is bounded by the payload's own size.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <set>

namespace qv::ui {

QByteArray encodeDraggedRows(const void* source, const std::set<int64_t>& rows);
std::optional<std::set<int64_t>> decodeDraggedRows(const QByteArray& payload, const void* source, int64_t rowCount);

}  // namespace qv::ui
