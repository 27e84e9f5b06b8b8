#include "platform/Pasteboard.h"

#include <gtest/gtest.h>

#include "platform/PropertyList.h"

namespace qv::platform {
namespace {

constexpr StringView PrivateType = u"com.example.private";

Data bytes(std::string_view text) { return Data(text.begin(), text.end()); }

TEST(Pasteboard, ReadsContentBackInEachForm) {
  auto pasteboard = Pasteboard::unique();
  pasteboard->setString(u"h\u00e9", PasteboardTypeString);
  EXPECT_EQ(pasteboard->string(PasteboardTypeString), u"h\u00e9");
  EXPECT_EQ(pasteboard->data(PasteboardTypeString), bytes("h\xc3\xa9"));
  EXPECT_EQ(pasteboard->propertyList(PasteboardTypeString), Value(u"h\u00e9"));

  Value list(Value::Dictionary{{u"n", Value(-3)}});
  pasteboard->setPropertyList(list, PrivateType);
  std::optional<Data> stored = pasteboard->data(PrivateType);
  ASSERT_TRUE(stored.has_value());
  auto reread = readPropertyList({reinterpret_cast<const char*>(stored->data()), stored->size()});
  ASSERT_TRUE(reread);
  EXPECT_EQ(*reread, list);
  EXPECT_EQ(pasteboard->string(PrivateType), std::nullopt);  // a dictionary is no string

  EXPECT_EQ(pasteboard->types(), (std::vector<String>{String(PasteboardTypeString), String(PrivateType)}));
  EXPECT_EQ(pasteboard->string(u"public.rtf"), std::nullopt);
}

TEST(Pasteboard, OutsideBytesNeverPassAsTextOrPropertyList) {
  auto pasteboard = Pasteboard::unique();
  pasteboard->setData(bytes("\xff\xfe bad"), PasteboardTypeString);
  EXPECT_EQ(pasteboard->string(PasteboardTypeString), std::nullopt);
  pasteboard->setData(bytes("bplist00\x01\x02"), PrivateType);
  EXPECT_EQ(pasteboard->propertyList(PrivateType), std::nullopt);
}

TEST(Pasteboard, ItemsClearingAndChangeCount) {
  auto pasteboard = Pasteboard::unique();
  int64_t start = pasteboard->changeCount();
  PasteboardItem first, second, image;
  first.setString(u"one", PasteboardTypeString);
  second.setString(u"two", PasteboardTypeString);
  image.setData(bytes("png"), u"public.png");
  pasteboard->writeItems({first, image, second});
  EXPECT_EQ(pasteboard->strings(), (std::vector<String>{u"one", u"two"}));
  EXPECT_GT(pasteboard->changeCount(), start);

  pasteboard->setString(u"uno", PasteboardTypeString);  // replaces in the first item only
  EXPECT_EQ(pasteboard->items().size(), 3u);
  EXPECT_EQ(pasteboard->strings(), (std::vector<String>{u"uno", u"two"}));

  int64_t before = pasteboard->changeCount();
  EXPECT_EQ(pasteboard->clearContents(), before + 1);
  EXPECT_TRUE(pasteboard->items().empty());
  EXPECT_TRUE(pasteboard->types().empty());
  EXPECT_EQ(pasteboard->string(PasteboardTypeString), std::nullopt);
}

TEST(Pasteboard, NamedUniqueAndGeneral) {
  auto flag = Pasteboard::named(u"QuorvaneRunningAutomatorWorkflow");
  flag->setString(u"YES", PasteboardTypeString);
  EXPECT_EQ(Pasteboard::named(u"QuorvaneRunningAutomatorWorkflow"), flag);
  EXPECT_EQ(Pasteboard::named(u"QuorvaneRunningAutomatorWorkflow")->string(PasteboardTypeString), u"YES");
  EXPECT_NE(Pasteboard::named(u"other"), flag);

  auto a = Pasteboard::unique();
  auto b = Pasteboard::unique();
  EXPECT_NE(a->name(), b->name());

  auto installed = std::make_shared<Pasteboard>(u"test general");
  Pasteboard::setGeneral(installed);
  Pasteboard::general().setString(u"clip", PasteboardTypeString);
  EXPECT_EQ(installed->string(PasteboardTypeString), u"clip");
  Pasteboard::setGeneral(nullptr);
  EXPECT_EQ(Pasteboard::general().string(PasteboardTypeString), std::nullopt);
}

}  // namespace
}  // namespace qv::platform
