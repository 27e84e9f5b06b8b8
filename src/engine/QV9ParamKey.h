// The parameter keys: the strings under which an action atom stores its parameters.
//
// Each constant is a typed key (`QV9ParamKey::Key`) whose raw value is the stored string. A key
// converts to `StringView` wherever a key string is expected, so typed and string-keyed access
// read the same entry. Keys are compared by exact, case-sensitive string equality. What each
// parameter means belongs to the action that reads it.
#pragma once

#include "platform/String.h"

namespace qv::QV9ParamKey {

struct Key {
  StringView rawValue;

  constexpr operator StringView() const { return rawValue; }
  friend constexpr bool operator==(Key, Key) = default;
};

// The atom's own property names.
inline constexpr Key identifier{u"identifier"};
inline constexpr Key enabled{u"enabled"};
inline constexpr Key comment{u"comment"};
inline constexpr Key showDetails{u"showDetails"};
inline constexpr Key customTitle{u"customTitle"};
inline constexpr Key parameters{u"parameters"};
inline constexpr Key showChildren{u"showChildren"};
inline constexpr Key children{u"children"};
inline constexpr Key height{u"height"};

// General and runner keys.
inline constexpr Key noParams{u"noparams"};
inline constexpr Key cleanerName{u"cleaner_name"};
inline constexpr Key cleanerNameHint{u"cleaner_name_hint"};
inline constexpr Key workflowName{u"workflow_name"};
inline constexpr Key shellPath{u"shell_path"};
inline constexpr Key name{u"name"};
inline constexpr Key uuid{u"uuid"};

// Find and replace.
inline constexpr Key find{u"find"};
inline constexpr Key replace{u"replace"};
inline constexpr Key type{u"type"};
inline constexpr Key granularity{u"granularity"};
inline constexpr Key captureGroup{u"capture_group"};
inline constexpr Key matchCase{u"match_case"};
inline constexpr Key regexOptions{u"regex_options"};
inline constexpr Key createLinks{u"createlinks"};
inline constexpr Key batchList{u"batchlist"};
inline constexpr Key appendResult{u"append_result"};
inline constexpr Key pattern{u"pattern"};
inline constexpr Key hyperlinkUrl{u"hyperlink_url"};

// Data lists.
inline constexpr Key listName{u"list_name"};
inline constexpr Key listColCount{u"list_colcount"};
inline constexpr Key numberOfCols{u"numberOfCols"};
inline constexpr Key A{u"A"};
inline constexpr Key B{u"B"};
inline constexpr Key C{u"C"};
inline constexpr Key D{u"D"};

// Wrap, quote and tags.
inline constexpr Key wrapAmount{u"wrap_amount"};
inline constexpr Key quoteLevel{u"quote_level"};
inline constexpr Key quoteMarker{u"quote_marker"};
inline constexpr Key quotePrefix{u"quote_prefix"};
inline constexpr Key quotePostfix{u"quote_postfix"};
inline constexpr Key where{u"where"};
inline constexpr Key openTag{u"open_tag"};
inline constexpr Key closeTag{u"close_tag"};
inline constexpr Key excludeTags{u"exclude_tags"};

// Sorting. ("template" is a C++ keyword, hence the underscore.)
inline constexpr Key reversed{u"reversed"};
inline constexpr Key ignoreDiacritic{u"ignore_diacritic"};
inline constexpr Key skipWhitespace{u"skip_whitespace"};
inline constexpr Key numeric{u"numeric"};
inline constexpr Key useRegex{u"use_regex"};
inline constexpr Key template_{u"template"};

// Fonts, colours and attributes.
inline constexpr Key useFontName{u"use_fontname"};
inline constexpr Key useFamily{u"use_family"};
inline constexpr Key useTypeface{u"use_typeface"};
inline constexpr Key useOtherAttributes{u"use_other_attributes"};
inline constexpr Key useSize{u"use_size"};
inline constexpr Key useColor{u"use_color"};
inline constexpr Key fontName{u"font_name"};
inline constexpr Key fontFamily{u"font_family"};
inline constexpr Key fontSize{u"font_size"};
inline constexpr Key fontSizeRange{u"font_size_range"};
inline constexpr Key fontSizeRelative{u"font_size_relative"};
inline constexpr Key hexColor{u"hexcolor"};
inline constexpr Key fontTypeface{u"font_typeface"};
inline constexpr Key fontPlain{u"font_plain"};
inline constexpr Key fontBold{u"font_bold"};
inline constexpr Key fontItalic{u"font_italic"};
inline constexpr Key lineStyle{u"line_style"};
inline constexpr Key linePattern{u"line_pattern"};
inline constexpr Key lineByWord{u"line_byword"};
inline constexpr Key scriptType{u"script_type"};
inline constexpr Key attributeTag{u"attribute_tag"};
inline constexpr Key attributeName{u"attribute_name"};
inline constexpr Key adjustType{u"adjust_type"};

// Positions, repeats and text.
inline constexpr Key start{u"start"};
inline constexpr Key count{u"count"};
inline constexpr Key cmd{u"cmd"};
inline constexpr Key text{u"text"};

// Title case.
inline constexpr Key smallWordsList{u"small_words_list"};
inline constexpr Key smallWordsAppend{u"small_words_append"};
inline constexpr Key specialWordsList{u"special_words_list"};
inline constexpr Key specialWordsAppend{u"special_words_append"};
inline constexpr Key handleVsCase{u"handle_vscase"};

// Result modifiers of conditionals.
inline constexpr Key resultModifierOptions{u"result_modifier_options"};
inline constexpr Key resultModifierInvert{u"result_modifier_invert"};
inline constexpr Key resultModifierSkip{u"result_modifier_skip"};
inline constexpr Key resultModifierLimit{u"result_modifier_limit"};
inline constexpr Key resultModifierDirection{u"result_modifier_direction"};

// Line options.
inline constexpr Key option{u"option"};

}  // namespace qv::QV9ParamKey
