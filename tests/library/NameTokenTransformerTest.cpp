/*
 * Checks the two-way mapping between tokens and names by running a transformer over a lookup
 * double that counts how often it is asked and returns unmatched text unchanged.
 */
#include "library/NameTokenTransformer.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

class CountingLookup final : public TokenNameLookup {
 public:
  String nameFor(const String& token) const override {
    ++calls;
    return token == u"#SCRUB" ? u"Scrub" : token;
  }
  String tokenFor(const String& name) const override {
    ++calls;
    return name == u"Scrub" ? u"#SCRUB" : name;
  }
  mutable int calls = 0;
};

TEST(NameTokenTransformer, MapsBothWaysAndNothingToNothingWithoutAsking) {
  auto lookup = std::make_shared<CountingLookup>();
  NameTokenTransformer transformer(lookup);
  EXPECT_FALSE(transformer.transformedValue(std::nullopt));
  EXPECT_FALSE(transformer.reverseTransformedValue(std::nullopt));
  // The count is read before a real value is mapped, since both lookup methods raise it.
  EXPECT_EQ(lookup->calls, 0);
  EXPECT_EQ(transformer.transformedValue(u"#SCRUB"), u"Scrub");
  EXPECT_EQ(transformer.reverseTransformedValue(u"Scrub"), u"#SCRUB");
  EXPECT_EQ(transformer.transformedValue(u"unknown"), u"unknown");
}

}  // namespace
}  // namespace qv
