// The application group's shared defaults (platform::UserDefaults::shared, the suite named
// ApplicationGroupIdentifier) name, for the product's other processes, the application that runs
// the engine. Nothing in this system reads them.
#pragma once

#include "platform/UserDefaults.h"
#include "platform/Url.h"

namespace qv {

namespace SharedGroupDefaultsKey {
inline constexpr StringView engineBundleID = u"engine.bundle.id";
inline constexpr StringView engineBundleURL = u"engine.bundle.url";
}  // namespace SharedGroupDefaultsKey

// Stores "engine.bundle.id" (a string) and "engine.bundle.url" (the address as a string, as every
// URL in the defaults is stored), in one write.
void setEngineBundle(platform::UserDefaults& defaults, const String& id, const Url& url);

}  // namespace qv
