/*
 * Classifies tokens and nests them into groups, so that each group can be cut out of the text as
 * one run. The constructor of the tree fills the nodes and their parents in one forward pass, then
 * the run ends in one backward pass. rawText relies on those ends and on being given the same text
 * that was tokenized.
 */
#include "editor/findfield/REWorkToken.h"

#include "editor/findfield/RETokenInfo.h"

namespace qv::editor {

// Members are initialised in the order the class declares them, and the later ones here read the
// earlier ones, so that order must not change.
REWorkToken::REWorkToken(platform::Token sourceToken)
    : sourceToken_(std::move(sourceToken)),
      tokenKind_(RETokenInfo::tokenKindForString(sourceToken_.text)),
      isCollection_(RETokenInfo::isCollectionStartToken(tokenKind_)),
      matchingEndTokenType_(RETokenInfo::endTokenTypeForToken(tokenKind_)) {
  sourceToken_.kind = tokenKind_;
}

REWorkToken REWorkToken::masterToken() {
  return REWorkToken(platform::Token::make(platform::TokenType::Symbol, String(RETokenInfo::masterTokenRecordKey()), 0));
}

REWorkTokenTree::REWorkTokenTree(std::vector<platform::Token> tokens) {
  nodes_.reserve(tokens.size() + 1);
  parents_.reserve(tokens.size() + 1);
  nodes_.push_back(REWorkToken::masterToken());
  parents_.push_back(0);
  size_t current = 0;
  std::vector<size_t> stack;
  for (platform::Token& source : tokens) {
    const size_t index = nodes_.size();
    nodes_.emplace_back(std::move(source));
    parents_.push_back(current);
    nodes_[current].addToCollection(index);
    const REWorkToken& added = nodes_[index];
    if (added.isCollection()) {
      stack.push_back(current);
      current = index;
    } else if (added.tokenKind() == nodes_[current].matchingEndTokenType() && current != 0 && !stack.empty()) {
      // The closing token already sits in the group it closes; only the tokens after it return to
      // the outer level. The root's matching kind is 0, which plain text has too, hence the test
      // for index 0.
      current = stack.back();
      stack.pop_back();
    }
  }
  // A node's children come after it, so one backward pass finds where every run ends.
  ends_.assign(nodes_.size(), 0);
  for (size_t index = nodes_.size(); index-- > 1;) {
    const REWorkToken& node = nodes_[index];
    // For "(a)", nodes 3 and 2 end at 3 and 2, and node 1 takes 3 from its last child.
    ends_[index] = node.collection().empty() ? node.sourceToken().range.end() : ends_[node.collection().back()];
  }
}

String REWorkTokenTree::rawText(size_t index, StringView text, bool adjustBackRefs) const {
  const int64_t start = nodes_[index].sourceToken().range.location;
  String raw(text.substr(static_cast<size_t>(start), static_cast<size_t>(ends_[index] - start)));
  if (!adjustBackRefs) return raw;
  for (size_t child : nodes_[index].collection()) {
    const REWorkToken& token = nodes_[child];
    if (token.tokenKind() != KindBackReference) continue;
    const Range range = token.sourceToken().range;
    // A back-reference is a backslash and one digit, as long as its replacement, so the offsets of
    // later children stay right.
    raw.replace(static_cast<size_t>(range.location - start), static_cast<size_t>(range.length), u"\\1");
  }
  return raw;
}

}  // namespace qv::editor
