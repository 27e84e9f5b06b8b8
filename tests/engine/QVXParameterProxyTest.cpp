/*
 * Checks the proxy through which an editor reads and changes an atom's parameters, and the notices
 * it sends on the way. A write goes to the connected atom, with observers told before and after it
 * and the delegate told last. The proxy does not own the atom, so the second test lets the atom
 * die and looks at what is left.
 */
#include "engine/QVXParameterProxy.h"

#include <gtest/gtest.h>

#include "platform/AttributedString.h"

namespace qv {
namespace {

// Everything the proxy tells, in order: "will:key", "did:key", "changed:key", "removed:key".
class Recorder : public QVXParameterProxyDelegate {
 public:
  // Registers as delegate and as observer, so both kinds of notice land in one list and their
  // relative order can be compared. The observer captures this, so the recorder must live as long
  // as the proxy has changes to announce.
  explicit Recorder(QVXParameterProxy& proxy) {
    proxy.setDelegate(this);
    proxy.addObserver([this](StringView key, QVXParameterProxy::Change change) {
      events.push_back((change == QVXParameterProxy::Change::willChange ? "will:" : "did:") + toUtf8(key));
    });
  }
  void parameterValueChanged(StringView key) override { events.push_back("changed:" + toUtf8(key)); }
  void parameterValueRemoved(StringView key) override { events.push_back("removed:" + toUtf8(key)); }

  std::vector<std::string> events;
};

TEST(QVXParameterProxy, WritesThroughToTheAtomAndAnnouncesEachChange) {
  const ActionAtomPtr atom = QVActionAtom::make(u"runtime.usernote", {{u"text", Value(u"old")}});
  QVXParameterProxy proxy;
  proxy.setConnectedAtom(atom);
  // Attached after the atom is connected, so the list holds nothing but the effects of the writes
  // below.
  Recorder recorder(proxy);

  EXPECT_EQ(proxy.valueForKey(u"text"), Value(u"old"));
  proxy.setValue(AttributedString(u"rich"), u"text");  // stored as its plain text
  // Read from the atom itself, which shows that the proxy keeps no separate copy of the values.
  EXPECT_EQ(*atom->paramValueForKey(u"text"), Value(u"rich"));
  proxy.setValue(Value(3), u"count");
  EXPECT_EQ(proxy.dictionary(), (Value::Dictionary{{u"count", Value(3)}, {u"text", Value(u"rich")}}));

  proxy.setValue(std::nullopt, u"text");  // none removes
  EXPECT_EQ(proxy.valueForKey(u"text"), std::nullopt);
  EXPECT_EQ(atom->paramValueForKey(u"text"), nullptr);
  // Setting a value ends with "changed" and removing one with "removed"; the pair of observer
  // calls is the same for both.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"will:text", "did:text", "changed:text", "will:count",
                                                       "did:count", "changed:count", "will:text", "did:text",
                                                       "removed:text"}));
  EXPECT_TRUE(proxy.descriptionString().starts_with(u"Parameters: "));
}

TEST(QVXParameterProxy, WithoutAnAtomReadsNothingAndWritesNothing) {
  QVXParameterProxy proxy;
  auto atom = QVActionAtom::make(u"text.wrap", {{u"wrap_amount", Value(65)}});
  proxy.setConnectedAtom(atom);
  atom.reset();  // the proxy does not keep its atom
  Recorder recorder(proxy);

  EXPECT_EQ(proxy.connectedAtom(), nullptr);
  EXPECT_EQ(proxy.valueForKey(u"wrap_amount"), std::nullopt);
  proxy.setValue(Value(72), u"wrap_amount");
  // The write is dropped before anything is announced, so observers do not hear of a change that
  // did not happen.
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_TRUE(proxy.dictionary().empty());
  EXPECT_EQ(proxy.descriptionString(), u"");

  // A removal is announced all the same.
  proxy.setNilValueForKey(u"wrap_amount");
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"will:wrap_amount", "did:wrap_amount", "removed:wrap_amount"}));
}

}  // namespace
}  // namespace qv
