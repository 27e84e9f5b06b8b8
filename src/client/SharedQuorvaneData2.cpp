/*
 * Converts the two group records to and from property-list values and loads both from the shared
 * container. Each file passes through the same chain: locate it, read it under a size cap, parse
 * the property list, decode the record. Both record types use one decoder and differ there only in
 * the key of their second group, so a key changed in an encode method must change in its decode
 * method too. Errors travel up as results until load prints them and answers nothing.
 */
#include "client/SharedQuorvaneData2.h"

#include <filesystem>
#include <string>

#include "client/AppGroupContainer.h"
#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace qv {

namespace {

// The shared files are small; anything far larger is not ours.
constexpr size_t MaxSharedFileBytes = size_t{64} << 20;

Value encodeGroups(const std::vector<Group>& groups) {
  Value::Array encoded;
  encoded.reserve(groups.size());
  for (const Group& group : groups) encoded.push_back(group.encode());
  return Value(std::move(encoded));
}

// Keeps the order of the entries. One entry that does not decode fails the whole list, while an
// empty array gives an empty list.
Result<std::vector<Group>> decodeGroups(const Value::Array& encoded) {
  std::vector<Group> groups;
  groups.reserve(encoded.size());
  for (const Value& entry : encoded) {
    Result<Group> group = Group::decode(entry);
    if (!group) return group.error();
    groups.push_back(std::move(group).value());
  }
  return groups;
}

// The groups under "groups" and the group under `groupKey` of a file's record.
Result<std::pair<std::vector<Group>, Group>> decodeGroupData(const Value& encoded, std::string_view typeName,
                                                            StringView groupKey) {
  KeyedDecoder decoder(encoded, typeName);
  const Value::Array& encodedGroups = decoder.decodeArray(u"groups");
  const Value& encodedGroup = decoder.decodeRecord(groupKey);
  // The decoder remembers a failure, so one check covers both fetches; neither reference is used
  // before it has passed.
  if (decoder.failed()) return decoder.error();
  Result<std::vector<Group>> groups = decodeGroups(encodedGroups);
  if (!groups) return groups.error();
  Result<Group> group = Group::decode(encodedGroup);
  if (!group) return group.error();
  return std::pair(std::move(groups).value(), std::move(group).value());
}

// Record needs a static decode that takes a Value. Failures to read or parse name the file in
// their message, while a decode error is passed on as it is.
template <typename Record>
Result<Record> readRecord(StringView fileName) {
  const std::optional<std::filesystem::path> url = AppGroupContainer::sharedDataFileURL(toUtf8(fileName));
  if (!url) return Error{"no application group container"};
  std::error_code error;
  // The cap is 64 << 20, or 67,108,864 bytes.
  const std::optional<std::string> bytes = platform::readFile(*url, &error, MaxSharedFileBytes);
  if (!bytes) return Error{"The file \"" + toUtf8(fileName) + "\" couldn't be read: " + error.message()};
  Result<Value> plist = platform::readPropertyList(*bytes);
  if (!plist) return Error{"The file \"" + toUtf8(fileName) + "\" is not a property list: " + plist.error().message};
  return Record::decode(plist.value());
}

}  // namespace

Value BuiltinGroupData::encode() const {
  return Value(Value::Dictionary{{u"groups", encodeGroups(groups)}, {u"library", library.encode()}});
}

Result<BuiltinGroupData> BuiltinGroupData::decode(const Value& encoded) {
  auto decoded = decodeGroupData(encoded, "BuiltinGroupData", u"library");
  if (!decoded) return decoded.error();
  return BuiltinGroupData{std::move(decoded->first), std::move(decoded->second)};
}

Value UserGroupData::encode() const {
  return Value(Value::Dictionary{{u"groups", encodeGroups(groups)}, {u"ccleaners", ccleaners.encode()}});
}

Result<UserGroupData> UserGroupData::decode(const Value& encoded) {
  auto decoded = decodeGroupData(encoded, "UserGroupData", u"ccleaners");
  if (!decoded) return decoded.error();
  return UserGroupData{std::move(decoded->first), std::move(decoded->second)};
}

SharedQuorvaneData2::SharedQuorvaneData2()
    : builtin{{}, Group(u"EMPTY", u"#EMPTY")}, user{{}, Group(u"EMPTY", u"#EMPTY")} {}

std::optional<SharedQuorvaneData2> SharedQuorvaneData2::load() {
  Result<BuiltinGroupData> builtin = readRecord<BuiltinGroupData>(BuiltinGroupFileName);
  if (!builtin) {
    platform::Log::out(builtin.error().message);
    return std::nullopt;
  }
  Result<UserGroupData> user = readRecord<UserGroupData>(UserGroupFileName);
  if (!user) {
    platform::Log::out(user.error().message);
    return std::nullopt;
  }
  // Reached only when both records decoded, so callers never get one file's data beside a default
  // for the other.
  return SharedQuorvaneData2(std::move(builtin).value(), std::move(user).value());
}

}  // namespace qv
