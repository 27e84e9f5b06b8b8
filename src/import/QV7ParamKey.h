// The atom and parameter keys of format-7 cleaners, as typed keys whose raw value is the stored
// string (the same key type as the current format's, so they read and write atom parameters
// directly). "find", "replace" and "text_value" each stand twice in the format's table; the second
// constants carry the suffix 2 and equal the first.
#pragma once

#include "engine/QV9ParamKey.h"

namespace qv::QV7ParamKey {

using Key = QV9ParamKey::Key;

inline constexpr Key identifier{u"identifier"};
inline constexpr Key parameters{u"parameters"};
inline constexpr Key userNote{u"user_note"};
inline constexpr Key staticParameters{u"static_parameters"};
inline constexpr Key minVersion{u"min_version"};
inline constexpr Key enabled{u"enabled"};
inline constexpr Key collapsed{u"collapsed"};
inline constexpr Key expanded{u"expanded"};
inline constexpr Key showNote{u"show_note"};
inline constexpr Key userSize{u"user_size"};
inline constexpr Key cleanerName{u"cleaner_name"};
inline constexpr Key cleanerNameHint{u"cleaner_name_hint"};
inline constexpr Key subroutineName{u"subroutine_name"};
inline constexpr Key workflowName{u"workflow_name"};
inline constexpr Key findItem{u"find_item"};
// Serves two levels: as a parameter of a find atom, and through its raw value as a key inside the
// entries of find_array. The same holds for replace.
inline constexpr Key find{u"find"};
inline constexpr Key replace{u"replace"};
// The importer reads 1 as a regular expression; any other value makes a repeating find escape its
// text.
inline constexpr Key type{u"type"};
// A bit set stored as one integer. Only a non-negative integer is converted and removed.
inline constexpr Key regexFlags{u"regex_flags"};
// Has the opposite sense of the current match-case flag, so its value is inverted and not just
// moved.
inline constexpr Key ignoreCase{u"ignore_case"};
// Matters for repeating finds, where a count above 1 is written into the pattern. The key itself
// is dropped in either case.
inline constexpr Key occurrences{u"occurrences"};
inline constexpr Key granularity{u"granularity"};
inline constexpr Key captureGroup{u"capture_group"};
inline constexpr Key appendResult{u"append_result"};
// Compared after hyphens have become underscores, so the constant must keep its underscore or the
// rename would stop matching. The same goes for text_value and start_pos.
inline constexpr Key resultPattern{u"result_pattern"};
// Holds the rows of a multiple find. They move to a separate list definition, and the key is
// removed from the find.
inline constexpr Key findArray{u"find_array"};
// Template replacements use this name in braces; convertMultipleFind rewrites "{key}" to "$v{A}",
// the column filled from each row's find text.
inline constexpr Key key{u"key"};
inline constexpr Key value1{u"value1"};
inline constexpr Key value2{u"value2"};
inline constexpr Key value3{u"value3"};
inline constexpr Key find2{u"find"};
inline constexpr Key replace2{u"replace"};
// Dropped from multiple finds without being carried over to the list definition.
inline constexpr Key columnSizes{u"column_sizes"};
inline constexpr Key wrapAmount{u"wrap_amount"};
inline constexpr Key quoteLevel{u"quote_level"};
inline constexpr Key quoteMarker{u"quote_marker"};
inline constexpr Key quotePrefix{u"quote_prefix"};
inline constexpr Key quotePostfix{u"quote_postfix"};
inline constexpr Key useConditional{u"use_conditional"};
inline constexpr Key conditionalValue{u"conditional_value"};
inline constexpr Key textValue{u"text_value"};
inline constexpr Key where{u"where"};
inline constexpr Key openTag{u"open_tag"};
inline constexpr Key closeTag{u"close_tag"};
inline constexpr Key excludeTags{u"exclude_tags"};
// For a line sort, 1 means reversed; every other value, or none, means not reversed.
inline constexpr Key direction{u"direction"};
inline constexpr Key useFontname{u"use_fontname"};
inline constexpr Key useFamily{u"use_family"};
inline constexpr Key useTypeface{u"use_typeface"};
inline constexpr Key useOtherAttributes{u"use_other_attributes"};
inline constexpr Key useSize{u"use_size"};
inline constexpr Key useColor{u"use_color"};
inline constexpr Key fontName{u"font_name"};
inline constexpr Key fontFamily{u"font_family"};
inline constexpr Key fontSize{u"font_size"};
inline constexpr Key fontSizeRelative{u"font_size_relative"};
// Converted to a hex text only if the value is stored as data and can be decoded. Otherwise it
// stays as it is under this key.
inline constexpr Key color{u"color"};
// The underscored flags are the second choice: a boolean under the hyphenated spelling takes
// precedence, even when it is false.
inline constexpr Key fontPlain{u"font_plain"};
inline constexpr Key fontBold{u"font_bold"};
inline constexpr Key fontItalic{u"font_italic"};
// Shares its target with color, and is handled after it.
inline constexpr Key lineColor{u"line_color"};
inline constexpr Key lineStyle{u"line_style"};
inline constexpr Key linePattern{u"line_pattern"};
inline constexpr Key scriptType{u"script_type"};
inline constexpr Key attributeTag{u"attribute_tag"};
inline constexpr Key attributeName{u"attribute_name"};
inline constexpr Key adjustType{u"adjust_type"};
inline constexpr Key replaceOptions{u"replace_options"};
inline constexpr Key actionType{u"action_type"};
inline constexpr Key tag{u"tag"};
inline constexpr Key apply{u"apply"};
inline constexpr Key setstyle{u"setstyle"};
inline constexpr Key startPos{u"start_pos"};
inline constexpr Key count{u"count"};
inline constexpr Key cmd{u"cmd"};
inline constexpr Key textValue2{u"text_value"};
inline constexpr Key stringValue{u"string_value"};
inline constexpr Key separator{u"separator"};
inline constexpr Key smallWordsList{u"small_words_list"};
inline constexpr Key smallWordsAppend{u"small_words_append"};
inline constexpr Key specialWordsList{u"special_words_list"};
inline constexpr Key specialWordsAppend{u"special_words_append"};
inline constexpr Key handleVscase{u"handle_vscase"};
inline constexpr Key noparams{u"noparams"};
inline constexpr Key internal{u"internal"};

}  // namespace qv::QV7ParamKey
