/*
 * Works out the name, relative path and disk location of a typed folder by walking the chain from
 * its oldest ancestor down to itself. Each step down hands the child a full copy of the chain, so
 * a child does not depend on its parent staying alive. A location starts at the base and grows by
 * one folder name per step, unless a folder brings a fixed location.
 */
#include "helpers/DynamicDirectory.h"

#include "platform/Folders.h"

namespace qv {

DynamicDirectory::Chain DynamicDirectory::pathChain() const {
  Chain chain = previous_;
  // Adds a copy, not a pointer to this object, because a folder in a chained call is a temporary
  // that soon dies.
  chain.push_back(clone());
  return chain;
}

String DynamicDirectory::path() const {
  String joined;
  for (const auto& folder : pathChain()) {
    if (!joined.empty()) joined += u'/';
    joined += folder->folderName();
  }
  return joined;
}

DynamicDirectory::Path DynamicDirectory::url() const {
  Path location = baseURL_;
  for (const auto& folder : pathChain()) {
    auto fixed = folder->fixedLocation();
    // A fixed location discards what the ancestors built up: with data home /d, /h/Library gives
    // way to /d, and the next step yields /d/Quorvane.
    location = fixed ? *fixed : location / toUtf8(folder->folderName());
  }
  return location / "";
}

CustomDirectory DynamicDirectory::custom(const String& name) const { return CustomDirectory(name, baseURL_, pathChain()); }

String DynamicDirectory::firstWord(StringView text) { return String(text.substr(0, text.find(u' '))); }

String Directory::nameFromType(StringView typeName) {
  String name = firstWord(typeName);
  for (char16_t& c : name) {
    if (c == u'_') c = u' ';
  }
  return name;
}

const std::filesystem::path& AppFolder::baseURL() {
  static const std::filesystem::path home = platform::Folders::home() / "";
  return home;
}

Library Library::root() { return Library(AppFolder::baseURL(), {}); }
Library::Caches Library::caches() const { return child<Caches>(); }
Library::Application_Support Library::applicationSupport() const { return child<Application_Support>(); }

std::optional<DynamicDirectory::Path> Library::Application_Support::fixedLocation() const {
  return platform::Folders::dataHome();
}

Library::Application_Support::Quorvane Library::Application_Support::quorvane() const { return child<Quorvane>(); }

Library::Application_Support::Quorvane::Workflows Library::Application_Support::Quorvane::workflows() const {
  return child<Workflows>();
}

Documents Documents::root() { return Documents(AppFolder::baseURL(), {}); }

}  // namespace qv
