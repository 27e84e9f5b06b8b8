// REWorkToken is one token of a regular expression in its token tree, and REWorkTokenTree the tree
// of one whole expression.
//
// The tree: the root (kind 58, "#master_record") holds the tokens of the top level in order. A token
// that opens a group ("(", "(?:", "[", "[^", ...) holds the tokens up to and including the one that
// closes it; a group that is never closed keeps every later token of its level. Because tokens are
// added in text order, the nodes are stored in text order too: index 0 is the root, index i + 1 the
// i-th token, and a group's collection covers one contiguous run of the text. The tree is flat (no
// recursion anywhere), so nesting of any depth is safe.
#pragma once

#include <vector>

#include "platform/Tokenizer.h"

namespace qv::editor {

class REWorkToken {
 public:
  explicit REWorkToken(platform::Token sourceToken);
  static REWorkToken masterToken();

  const platform::Token& sourceToken() const { return sourceToken_; }
  platform::TokenType sourceTokenType() const { return sourceToken_.type; }
  const String& stringValue() const { return sourceToken_.text; }
  int tokenKind() const { return tokenKind_; }
  bool isCollection() const { return isCollection_; }
  int matchingEndTokenType() const { return matchingEndTokenType_; }
  // Indexes of the child tokens in the tree, in order; for a group this includes its closing token.
  const std::vector<size_t>& collection() const { return collection_; }
  void addToCollection(size_t index) { collection_.push_back(index); }

 private:
  platform::Token sourceToken_;
  int tokenKind_;
  bool isCollection_;
  int matchingEndTokenType_;
  std::vector<size_t> collection_;
};

class REWorkTokenTree {
 public:
  // Builds the tree of `tokens`, which must be the tokens of one text in order.
  explicit REWorkTokenTree(std::vector<platform::Token> tokens);

  size_t size() const { return nodes_.size(); }
  const REWorkToken& token(size_t index) const { return nodes_[index]; }
  // The index of the group (or the root) whose collection holds `index`. REQUIRES: index > 0.
  size_t parentOf(size_t index) const { return parents_[index]; }
  // The token's text followed by the texts of its whole collection: the run of `text` from the
  // token's start to the end of its last descendant. With `adjustBackRefs`, every back-reference
  // directly in the collection reads "\1". REQUIRES: index > 0 and `text` is the tokenized text.
  String rawText(size_t index, StringView text, bool adjustBackRefs) const;

 private:
  std::vector<REWorkToken> nodes_;
  std::vector<size_t> parents_;
  std::vector<int64_t> ends_;  // where the run of each node's raw text ends
};

}  // namespace qv::editor
