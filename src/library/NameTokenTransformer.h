// NameTokenTransformer shows a cleaner token as the cleaner's display name in interface bindings
// and turns a name back into a token. It answers from a name lookup (the client facade provides
// it); nothing maps to nothing without asking the lookup.
#pragma once

#include <memory>
#include <optional>

#include "platform/String.h"

namespace qv {

class TokenNameLookup {
 public:
  virtual ~TokenNameLookup() = default;
  virtual String nameFor(const String& token) const = 0;
  virtual String tokenFor(const String& name) const = 0;
};

class NameTokenTransformer {
 public:
  explicit NameTokenTransformer(std::shared_ptr<const TokenNameLookup> client) : client_(std::move(client)) {}

  static constexpr bool allowsReverseTransformation = true;

  // Token to display name.
  std::optional<String> transformedValue(const std::optional<String>& token) const {
    return token ? std::optional(client_->nameFor(*token)) : std::nullopt;
  }
  // Display name to token.
  std::optional<String> reverseTransformedValue(const std::optional<String>& name) const {
    return name ? std::optional(client_->tokenFor(*name)) : std::nullopt;
  }

 private:
  std::shared_ptr<const TokenNameLookup> client_;
};

}  // namespace qv
