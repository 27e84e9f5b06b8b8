/*
 * Puts the bundle identifier and the URL's text into one dictionary, so both reach the defaults in
 * a single call.
 */
#include "client/SharedGroupDefaults.h"

namespace qv {

void setEngineBundle(platform::UserDefaults& defaults, const String& id, const Url& url) {
  defaults.set(Value::Dictionary{{String(SharedGroupDefaultsKey::engineBundleID), Value(id)},
                                 {String(SharedGroupDefaultsKey::engineBundleURL), Value(url.absoluteString)}});
}

}  // namespace qv
