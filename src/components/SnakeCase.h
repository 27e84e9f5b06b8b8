// The key conversions of the dictionary coder between camel case and snake case.
#pragma once

#include "platform/String.h"

namespace qv {

// Splits before each upper-case letter (Unicode Lu and Lt) and keeps a run of capitals together
// except for its last one, which starts the next word; the first character never starts a new
// word. The words are lower-cased and joined with "_": "myURLProperty" → "my_url_property",
// "URL" → "u_rl", "_privateKey" → "_private_key".
String snakeCased(StringView key);

// Leading and trailing underscores stay; the middle is split at runs of "_", the first piece is
// lower-cased and each later one capitalised: "user_name" → "userName", "MAX_WIDTH" → "maxWidth",
// "_private_key_" → "_privateKey_". A middle without "_" stays exactly as it is ("alreadyCamel").
String keyFromSnakeCase(StringView key);

}  // namespace qv
