/*
 * Goes through the attribute runs from last to first and swaps each one linked to an address for a
 * filled copy of the pattern. Working backwards keeps the earlier runs in their places while the
 * text changes length.
 */
#include "actions/UserHyperlinks2TextAction.h"

#include <optional>
#include <variant>

#include "engine/QV9ParamKey.h"
#include "helpers/KQAttributedStringLinks.h"
#include "platform/AttributeValue.h"
#include "platform/AttributedString.h"
#include "platform/Log.h"

namespace qv {

namespace {

// Replaces the first `placeholder` in `piece` by `value`; answers where `value` went.
std::optional<Range> fillFirst(AttributedString& piece, StringView placeholder, StringView value) {
  size_t at = piece.string().find(placeholder);
  if (at == String::npos) return std::nullopt;
  const auto location = static_cast<int64_t>(at);
  piece.replaceCharacters(Range{location, static_cast<int64_t>(placeholder.size())}, value);
  return Range{location, static_cast<int64_t>(value.size())};
}

}  // namespace

void UserHyperlinks2TextAction::performAction(AttributedString& text) {
  const String pattern = stringParam(QV9ParamKey::pattern);
  const bool linkTheAddress = boolParam(QV9ParamKey::hyperlinkUrl);
  text.enumerateAttributes(
      Range{0, text.length()}, AttributedString::Enumeration::Reverse,
      [&](const Attributes& attributes, Range run, bool&) {
        auto found = attributes.find(AttributeName::Link);
        if (found == attributes.end()) return;
        // Copied before the removal, which can change the attributes `found` points into. With the
        // link off, the piece cut from the text later starts without one.
        const AttributeValue link = found->second;
        text.removeAttribute(AttributeName::Link, run);
        std::optional<String> address = kq_linkAddress(link);
        // Without an address the characters stay, but the link is already gone.
        if (!address) {
          platform::Log::out("Problem determining link: (a link that is not an address)");
          return;
        }
        const String linkedText = text.substring(run);
        AttributedString piece = text.attributedSubstring(run);
        piece.replaceCharacters(Range{0, piece.length()}, pattern);
        if (std::optional<Range> inserted = fillFirst(piece, u"{link}", *address); inserted && linkTheAddress) {
          // Set before "{text}" is filled, which can move the address: in "{text}: {link}" it
          // starts at 8, but at 4 once "QV" has replaced "{text}".
          piece.addAttribute(AttributeName::Link, link, *inserted);
        }
        fillFirst(piece, u"{text}", linkedText);
        text.replaceCharacters(run, piece);
      });
}

}  // namespace qv
