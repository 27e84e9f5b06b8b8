/*
 * Wraps a text in an opening and a closing tag. The XML and BBCode factories spell the pair from a
 * name and pass it to actionWithOpen, which stores it as parameters; performAction reads the tags
 * back from there.
 */
#include "actions/TagTextAction.h"

#include "engine/QV9ParamKey.h"
#include "platform/AttributedString.h"
#include "platform/Log.h"

namespace qv {
namespace {

// The parameters as "{key = value; ...}", values that are no text by their kind.
String describe(const UserBaseAction::Parameters& params) {
  String line = u"{";
  for (const auto& [key, value] : params) {
    line += key + u" = " + value.stringValue(u"<value>") + u"; ";
  }
  return line + u"}";
}

}  // namespace

std::shared_ptr<TagTextAction> TagTextAction::actionWithXMLTag(const String& name) {
  return actionWithOpen(u"<" + name + u">", u"</" + name + u">");
}

std::shared_ptr<TagTextAction> TagTextAction::actionWithBBCode(const String& name) {
  return actionWithOpen(u"[" + name + u"]", u"[/" + name + u"]");
}

std::shared_ptr<TagTextAction> TagTextAction::actionWithOpen(const String& open, const String& close) {
  return std::make_shared<TagTextAction>(Parameters{{String(QV9ParamKey::openTag), Value(open)},
                                                    {String(QV9ParamKey::closeTag), Value(close)}});
}

void TagTextAction::performAction(AttributedString& text) {
  for (const auto& [key, message] : {std::pair{QV9ParamKey::openTag, "Error: Open tag is not defined"},
                                     std::pair{QV9ParamKey::closeTag, "Error: Close tag is not defined"}}) {
    // A missing tag is logged together with the parameters, but the action still goes on.
    if (hasParameter(key)) continue;
    platform::Log::system(message);
    platform::Log::system(u"Parameters = " + describe(params()));
  }
  const String open = stringParam(QV9ParamKey::openTag);
  const String close = stringParam(QV9ParamKey::closeTag);
  const Attributes attributes = text.empty() ? Attributes() : text.attributes(0);
  const int64_t length = text.length();
  // A final line feed stays outside the tags: "abc\n" with the tag b becomes "<b>abc</b>\n". Only
  // the last one counts; an earlier line feed ends up inside.
  const bool endsWithBreak = length > 0 && text.characterAt(length - 1) == u'\n';
  // The closing tag goes in first, because inserting the opening tag shifts every later position
  // by its length.
  text.replaceCharacters({endsWithBreak ? length - 1 : length, 0}, AttributedString(close, attributes));
  text.replaceCharacters({0, 0}, AttributedString(open, attributes));
}

}  // namespace qv
