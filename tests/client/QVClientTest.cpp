/*
 * Exercises the client facade: the shared instance and its replacement, the lookups answered from
 * the data given to update, and the requests handed on to a delegate. The lookup test calls update
 * first, because its expectations come from the sample data. The recording delegate turns each
 * request into one line of text, so a single comparison checks content and order together.
 */
#include "client/QVClient.h"

#include <gtest/gtest.h>

#include "client/ClientTestSupport.h"
#include "library/NameTokenTransformer.h"
#include "platform/Log.h"
#include "platform/Pasteboard.h"

namespace qv {
namespace {

class RecordingDelegate final : public QVClientDelegate {
 public:
  void cleanPasteboard(platform::Pasteboard& pasteboard, const String& cleaner) override {
    calls.push_back("pasteboard " + toUtf8(pasteboard.name()) + " " + toUtf8(cleaner));
  }
  void cleanFileURL(const std::filesystem::path& file, const Value::Dictionary&) override {
    calls.push_back("file " + file.string());
  }
  String showPickList(const std::optional<String>& startGroup) override {
    calls.push_back("pick " + toUtf8(startGroup.value_or(u"-")));
    // A fixed answer, so that the test can see the delegate's choice come back through the facade.
    return u"#SCRUB";
  }
  std::vector<std::string> calls;
};

TEST(QVClient, IsOneSharedFacadeUntilReplaced) {
  const std::shared_ptr<QVClient> first = QVClient::shared();
  EXPECT_EQ(QVClient::shared(), first);
  auto replacement = std::make_shared<QVClient>();
  QVClient::setShared(replacement);
  EXPECT_EQ(QVClient::shared(), replacement);
  EXPECT_EQ(replacement->settings(), platform::UserDefaults::shared());
}

TEST(QVClient, AnswersFromItsDataAndPostsEachUpdate) {
  QVClient client;
  int updates = 0;
  const auto observation = platform::NotificationCenter::defaultCenter().addObserver(
      String(ClientInfoUpdatedNotification), [&](const platform::Notification& notice) {
        EXPECT_EQ(notice.object, nullptr);
        ++updates;
      });
  client.update(test::sampleSharedData());
  EXPECT_EQ(updates, 1);
  // Headings and the spacer are tokens in the list too; the user's own cleaners U-1 and U-2 come
  // last, under their own label.
  EXPECT_EQ(client.libraryTokenList(),
            (std::vector<String>{u"#SCRUB", u"#UPPERCASE", u"#QUOTE_TEXT", u"#LABEL:HTML Cleaners", u"#HTML_TEXT",
                                 u"#SPACER", u"#LABEL:Deprecated", u"#OLD_UPPER", u"#LABEL:My Cleaners", u"U-1",
                                 u"U-2"}));
  for (const String& token : client.libraryTokenList()) {
    EXPECT_NE(client.nameFor(token), token) << toUtf8(token);  // every row shows its own name
  }
  // The limit selects kinds of group: of the sample's five, 0 lists all and 3 just the user's one.
  // The values -1 and 4 lie outside the range and give an empty list, not the full one.
  const std::pair<int64_t, size_t> limits[] = {{0, 5}, {1, 4}, {2, 3}, {3, 1}, {-1, 0}, {4, 0}};
  for (const auto& [limit, count] : limits) EXPECT_EQ(client.grouplist(limit).size(), count) << limit;

  // The transformer of interface bindings answers through the facade.
  NameTokenTransformer transformer(std::shared_ptr<const TokenNameLookup>(&client, [](const TokenNameLookup*) {}));
  // The shared pointer above has a deleter that does nothing, because the client lives on the
  // stack; the transformer must not be used after the client is gone.
  EXPECT_EQ(transformer.transformedValue(u"U-1"), u"Tidy");
  EXPECT_EQ(transformer.reverseTransformedValue(u"Text from HTML"), u"#HTML_TEXT");
}

TEST(QVClient, CleansNothingWithoutADelegateAndHandsEveryRequestToIt) {
  QVClient client;
  platform::Pasteboard::general().setString(u"a  b", platform::PasteboardTypeString);
  // Read after the setup's own write, so the comparison below covers just the client calls.
  const int64_t before = platform::Pasteboard::general().changeCount();
  client.cleanClipboardWith(u"#REMOVE_EXTRA_SPACES");
  client.cleanPasteboardWithName(u"qv-client-test", u"#SCRUB");
  client.cleanWithUrl("/tmp/x.txt", {});
  EXPECT_EQ(client.showPickListWithStart(u"Email"), QVClient::cancelToken);
  EXPECT_EQ(platform::Pasteboard::general().changeCount(), before);

  auto delegate = std::make_shared<RecordingDelegate>();
  client.setDelegate(delegate);
  client.cleanPasteboardWithName(u"t1", u"#SCRUB");
  client.cleanWithUrl("/tmp/x.txt", {});
  // The absent start group reaches the delegate as absent, which it records as "-".
  EXPECT_EQ(client.showPickListWithStart(std::nullopt), u"#SCRUB");
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"pasteboard t1 #SCRUB", "file /tmp/x.txt", "pick -"}));
}

}  // namespace
}  // namespace qv
