#include "actions/CustomQuotesAction.h"

#include <optional>

#include "engine/StringEntityTable.h"
#include "helpers/KQAttributedStringQuotes.h"
#include "platform/AttributedString.h"
#include "platform/UnitScan.h"

namespace qv {
namespace {

// Writes every unit where `changed` differs from the text, from `start` on.
void applyChanges(AttributedString& text, int64_t start, StringView original, StringView changed) {
  for (size_t i = 0; i < changed.size(); ++i) {
    if (changed[i] != original[i]) {
      text.replaceCharacters({start + static_cast<int64_t>(i), 1}, changed.substr(i, 1));
    }
  }
}

// The end (one past ">") of the tag that starts with the "<" at `open`, or nothing when no ">"
// follows outside quotes; `resumeAt` then receives where the search for the next tag goes on: every
// "<" the scan passed outside quotes would fail the same way, so it is after the unclosed quote
// that stopped the scan, or the end of the text.
// `lastQuote` and `lastApostrophe`: the positions of the text's last U+0022 and U+0027, so that an
// unclosed quote costs nothing to recognise.
std::optional<size_t> tagEnd(StringView text, size_t open, size_t lastQuote, size_t lastApostrophe,
                             size_t& resumeAt) {
  for (size_t i = open + 1; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'>') return i + 1;
    if (c == u'"' || c == u'\'') {
      const size_t last = c == u'"' ? lastQuote : lastApostrophe;
      const size_t close = last != StringView::npos && last > i ? text.find(c, i + 1) : StringView::npos;
      if (close == StringView::npos) {
        resumeAt = i + 1;
        return std::nullopt;
      }
      i = close;
    }
  }
  resumeAt = text.size();
  return std::nullopt;
}

}  // namespace

void CustomQuotesAction::performAction(AttributedString& text) {
  switch (quote_options_) {
    case 0: kq_smartenQuotes(text); break;
    case 1: htmlSmartenQuotes(text); break;
    case 2: old_standardSmartenQuotes(text); break;
    case 3: straightenQuotesAction(text); break;
    default: break;
  }
}

void CustomQuotesAction::straightenQuotesAction(AttributedString& text) {
  // Only the quotation marks: U+00D2-U+00D5 are letters (Ò Ó Ô Õ) in every text this system reads.
  // Each mark becomes one unit with the mark's own attributes, so the marks are rewritten where
  // they lie and no run changes.
  text.rewriteCharacters([](char16_t* begin, char16_t* end) {
    for (const char16_t* at = platform::findUnitInRange(begin, end, u'\u2018', u'\u201F'); at != end;
         at = platform::findUnitInRange(at + 1, end, u'\u2018', u'\u201F')) {
      begin[at - begin] = *at >= u'\u201C' ? u'"' : u'\'';
    }
  });
}

void CustomQuotesAction::htmlSmartenQuotes(AttributedString& text) {
  const String original = text.string();
  const StringView units(original);
  auto smartenSegment = [&](size_t from, size_t to) {
    const StringView segment = units.substr(from, to - from);
    if (segment.find_first_of(u"'\"") == StringView::npos) return;
    applyChanges(text, static_cast<int64_t>(from), segment, kq_smartenedQuotes(segment));
  };
  const size_t lastQuote = units.rfind(u'"');
  const size_t lastApostrophe = units.rfind(u'\'');
  size_t segmentStart = 0;
  size_t searchFrom = 0;
  while (searchFrom < units.size()) {
    const size_t open = units.find(u'<', searchFrom);
    if (open == StringView::npos) break;
    size_t resumeAt = 0;
    const std::optional<size_t> end = tagEnd(units, open, lastQuote, lastApostrophe, resumeAt);
    if (!end) {
      searchFrom = resumeAt;
      continue;
    }
    smartenSegment(segmentStart, open);
    segmentStart = searchFrom = *end;
  }
  smartenSegment(segmentStart, units.size());
}

void CustomQuotesAction::old_standardSmartenQuotes(AttributedString& text) {
  const StringEntityTable& table = StringEntityTable::shared();
  const String original = text.string();
  String smart = original;
  for (size_t i = 0; i < smart.size(); ++i) {
    const char16_t quote = smart[i];
    if (!table.quoteCharacterSet().count(quote)) continue;
    const char16_t previous = i == 0 ? u' ' : smart[i - 1];
    if (previous == 0) continue;
    const bool opening = table.quoteBreakCharacterSet().count(previous) != 0;
    if (quote == u'\'') {
      smart[i] = opening ? u'\u2018' : u'\u2019';
    } else {
      smart[i] = opening ? u'\u201C' : u'\u201D';
    }
  }
  applyChanges(text, 0, original, smart);
}

}  // namespace qv
