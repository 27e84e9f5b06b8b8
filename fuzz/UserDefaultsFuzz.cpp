// The settings file as the user (or another version) may have left it: any bytes open as a store
// without crashing, every preference reads through its typed reader before and after the
// migration of older settings (which a second run leaves as they are), and a change is written
// over what the file held (or beside a damaged file) and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "FuzzFolder.h"
#include "FuzzFonts.h"
#include "helpers/QVPreferences.h"
#include "helpers/QVPrefsMigration.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"

namespace {

using qv::QVPreferences;

void readEveryPreference(const qv::platform::UserDefaults& store) {
  // The file's keys only: the registered ones read the same for every input.
  for (const auto& [key, value] : store.persistentDomain()) {
    (void)QVPreferences::stringForKey(key);
    (void)QVPreferences::arrayForKey(key);
    (void)QVPreferences::dictionaryForKey(key);
    (void)QVPreferences::dataForKey(key);
    (void)QVPreferences::stringArrayForKey(key);
    (void)QVPreferences::URLForKey(key);
    (void)QVPreferences::integerForKey(key);
    (void)QVPreferences::floatForKey(key);
    (void)QVPreferences::doubleForKey(key);
    (void)QVPreferences::boolForKey(key);
    (void)QVPreferences::colorForKey(key);
    (void)QVPreferences::bookmarkURLForKey(key);
  }
  (void)QVPreferences::defaultPlainFont();
  (void)QVPreferences::defaultRichFont();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using qv::platform::UserDefaults;
  static const qv::fuzz::FuzzFolder scratch;
  qv::fuzz::installKnownFonts();
  qv::platform::Log::Capture quiet;
  const auto file = scratch.root() / "com.ostrevan.quorvane9.plist";
  std::filesystem::remove_all(scratch.root());
  std::filesystem::create_directories(scratch.root());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const auto store = UserDefaults::open(file);
  UserDefaults::setStandard(store);
  readEveryPreference(*QVPreferences::store());
  qv::QVPrefsMigration::updateOlderPreferences();
  // Compared as written, as a NaN (a real or a date) is not equal to itself.
  const std::string migrated = qv::platform::writeBinaryPropertyList(qv::Value(store->persistentDomain()));
  readEveryPreference(*store);
  qv::QVPrefsMigration::updateOlderPreferences();
  if (qv::platform::writeBinaryPropertyList(qv::Value(store->persistentDomain())) != migrated) std::abort();
  store->set(u"FuzzWritten", qv::Value(int64_t{1}));
  if (UserDefaults::open(file)->integer(u"FuzzWritten") != 1) std::abort();
  return 0;
}
