// The lexer: ends on every text, lone surrogates included, and gives the same tokens every time.
// Input: UTF-16 units (at most 4096, since the work grows with length times tokens).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzInput.h"
#include "components/Lexer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 8192) return 0;
  const qv::Lexer lexer(qv::fuzz::unitsOf(data, size));
  const std::vector<qv::Token> tokens = lexer.tokenize();
  for (const qv::Token& token : tokens) {
    const bool carriesText = token.kind == qv::Token::Kind::Identifier || token.kind == qv::Token::Kind::Property ||
                             token.kind == qv::Token::Kind::Other;
    if (token.kind == qv::Token::Kind::BaseToken || carriesText == token.text.empty()) std::abort();
  }
  if (lexer.tokenize() != tokens) std::abort();
  return 0;
}
