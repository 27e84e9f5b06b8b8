/*
 * Gathers text into runs of equal character state and holds a paragraph's runs back until its end,
 * when its style is known. append() fills the pending run, endRun() turns it into a piece with
 * attributes, and endParagraph() passes the pieces to the builder, so a run must be ended before
 * its paragraph. Fonts and attributes are cached for states that repeat.
 */
#include "platform/RtfTextOutput.h"

#include "platform/FontManager.h"

namespace qv::platform::rtf {

TextOutput::TextOutput(const FontTable& fonts, const ColorTable& colors, const std::vector<Url>& links,
                       int64_t expectedLength)
    : fonts_(fonts), colors_(colors), links_(links), builder_(expectedLength) {}

void TextOutput::append(char16_t unit, const CharacterState& state) {
  // States are compared only after stateMayHaveChanged(), which spares the comparison for each
  // character of plain text. A change made without that call would go unnoticed.
  if (stateMayHaveChanged_) {
    stateMayHaveChanged_ = false;
    if (!(state == pendingState_)) {
      // Must run before pendingState_ is replaced, as the old run takes its attributes from it.
      endRun();
      pendingState_ = state;
    }
  }
  pendingText_.push_back(unit);
}

void TextOutput::endRun() {
  if (pendingText_.empty()) return;
  paragraph_.push_back({std::move(pendingText_), attributesFor(pendingState_)});
  pendingText_.clear();
}

void TextOutput::endParagraph(const ParagraphState* paragraph) {
  static const ParagraphStyle reset = ParagraphState{}.style();
  std::optional<ParagraphStyle> style;
  if (paragraph != nullptr && paragraph->set) style = paragraph->style();
  // Words that only restate the defaults leave no style. An unset style never equals `reset`.
  if (style == reset) style.reset();
  for (Piece& piece : paragraph_) {
    if (!style) {
      builder_.append(piece.text, *piece.attributes);
      continue;
    }
    // Pieces with the same attributes and style reuse one merged copy. Comparing pointers is
    // enough, because styledSource_ keeps the attributes alive and their address cannot be reused.
    if (styledSource_ != piece.attributes || styledStyle_ != style) {
      styledSource_ = piece.attributes;
      styledStyle_ = style;
      styledAttributes_ = *piece.attributes;
      styledAttributes_.insert_or_assign(AttributeName::ParagraphStyle, *style);
    }
    builder_.append(piece.text, styledAttributes_);
  }
  paragraph_.clear();
}

void TextOutput::appendAttachment(const CharacterState& state, Attachment attachment) {
  endRun();
  // A copy, because attributesFor() returns attributes shared with other runs, which must not gain
  // the attachment.
  auto attributes = std::make_shared<Attributes>(*attributesFor(state));
  attributes->insert_or_assign(AttributeName::Attachment, std::move(attachment));
  paragraph_.push_back({String(1, AttachmentCharacter), std::move(attributes)});
}

Font TextOutput::fontFor(const CharacterState& state) {
  int64_t index = state.font >= 0 ? state.font : fonts_.defaultFont();
  // The size is left out of the key: fonts are looked up at 12 points and the copy returned gets
  // the size asked.
  auto key = std::make_tuple(index, state.bold, state.italic);
  auto cached = fontCache_.find(key);
  if (cached == fontCache_.end()) {
    const FontTable::Entry* entry = fonts_.entry(index);
    String name = entry != nullptr && !entry->name.empty() ? entry->name : u"Helvetica";
    auto manager = FontManager::shared();
    // A face's name ("DejaVuSerif-Bold"), or a family's ("DejaVu Serif") whose face \b and \i pick.
    Font font = manager->fontWithName(name, 12).value_or(Font{u"", name, u"", 12, {}});
    // An empty PostScript name means that no face was found by name, so the name is tried as a
    // family.
    if (font.postScriptName.empty()) font = manager->convertFontToFamily(font, name);
    FontTraits added{state.bold && !font.traits.bold, state.italic && !font.traits.italic};
    if (added.bold || added.italic) font = manager->convertFontToHaveTrait(font, added);
    // The character is bold (italic) even where the family has no such face.
    font.traits.bold = font.traits.bold || state.bold;
    font.traits.italic = font.traits.italic || state.italic;
    cached = fontCache_.emplace(key, font).first;
  }
  Font font = cached->second;
  font.pointSize = state.size;
  return font;
}

std::shared_ptr<const Attributes> TextOutput::attributesFor(const CharacterState& state) {
  // Remembers just the last state, and returns the same pointer for it, on which the reuse in
  // endParagraph() depends.
  if (cachedAttributes_ && cachedState_ == state) return cachedAttributes_;
  auto attributes = std::make_shared<Attributes>();
  attributes->emplace(AttributeName::Font, fontFor(state));
  if (auto foreground = colors_.color(state.foreground)) attributes->emplace(AttributeName::Color, *foreground);
  if (auto background = colors_.color(state.background)) attributes->emplace(AttributeName::BackgroundColor, *background);
  if (state.underline != 0) {
    // The line's colour is stored only along with the line itself, here and for strikethrough.
    attributes->emplace(AttributeName::Underline, state.underline);
    if (auto underline = colors_.color(state.underlineColor)) attributes->emplace(AttributeName::UnderlineColor, *underline);
  }
  if (state.strikethrough != 0) {
    attributes->emplace(AttributeName::Strikethrough, state.strikethrough);
    if (auto strike = colors_.color(state.strikethroughColor)) {
      attributes->emplace(AttributeName::StrikethroughColor, *strike);
    }
  }
  if (state.superscript != 0) attributes->emplace(AttributeName::SuperScript, state.superscript);
  if (state.baselineOffset != 0) attributes->emplace(AttributeName::BaselineOffset, state.baselineOffset);
  if (state.link >= 0) attributes->emplace(AttributeName::Link, links_[static_cast<size_t>(state.link)]);
  cachedState_ = state;
  cachedAttributes_ = attributes;
  return attributes;
}

}  // namespace qv::platform::rtf
