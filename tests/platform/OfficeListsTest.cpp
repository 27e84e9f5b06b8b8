/*
 * Checks how paragraphs that begin with typed markers are grouped into lists. ListItems takes the
 * paragraphs one at a time and in order, since whether an item joins a list depends on what came
 * before it; lists() then describes each list by its first marker.
 */
#include "platform/OfficeLists.h"

#include <gtest/gtest.h>

namespace qv::platform::office {
namespace {

// The list of every paragraph, in order.
std::vector<std::optional<size_t>> listsOf(const std::vector<String>& paragraphs, ListItems& items) {
  std::vector<std::optional<size_t>> lists;
  for (const String& paragraph : paragraphs) {
    std::optional<ListItems::Item> item = items.next(paragraph);
    // Paragraphs that are no items stay in the result as nullopt, so its indexes match the
    // paragraphs'.
    lists.push_back(item ? std::optional<size_t>(item->list) : std::nullopt);
  }
  return lists;
}

TEST(OfficeLists, FindsMarkersAndGroupsItemsThatCountOn) {
  ListItems items;
  const std::vector<String> paragraphs = {
      u"1.\tone", u"2.\ttwo", u"4.\tfour",              // a gap starts a new list
      u"text", u"\u2022\tdot", u"\u2022\tdot",          // a paragraph between ends it
      u"h)\teighth", u"i)\tninth",                      // "i" after "h" is a letter
      u"i.\tfirst", u"ii.\tsecond", u"(C)\tthird",      // alone, "i" is roman
      u"1.2.\tnested", u"2024\tno affix", u"Note:\tword", u"x.y\tno tab", u"\tempty marker",
      u"0123456789.\tten digits",
  };
  // The last six have no usable marker and belong to no list.
  EXPECT_EQ(listsOf(paragraphs, items),
            (std::vector<std::optional<size_t>>{0, 0, 1, std::nullopt, 2, 2, 3, 3, 4, 4, 5, std::nullopt,
                                                std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}));
  const std::vector<ListMarker>& lists = items.lists();
  ASSERT_EQ(lists.size(), 6u);
  // The number is that of the list's first item, so the list after the gap starts at 4.
  EXPECT_EQ(lists[1].number, 4);
  EXPECT_EQ(lists[2].bullet, u"\u2022");
  EXPECT_EQ(lists[3].format, NumberFormat::LowerLetter);
  EXPECT_EQ(lists[3].suffix, ")");
  EXPECT_EQ(lists[3].number, 8);
  EXPECT_EQ(lists[4].format, NumberFormat::LowerRoman);
  EXPECT_EQ(lists[5].format, NumberFormat::UpperLetter);
  EXPECT_EQ(lists[5].prefix, "(");
  EXPECT_EQ(lists[5].number, 3);
  // Three characters for "10." and one for the tab.
  EXPECT_EQ(items.next(u"10.\tten")->markerLength, 4);
}

}  // namespace
}  // namespace qv::platform::office
