// Operations on attributed strings that keep the attributes (fonts, colours, links) of the text they
// move: splitting into pieces, paragraphs and ranges, joining, literal replacement that keeps the look
// of the replaced text, reversal by characters and words, and font changes.
//
// What callers may rely on:
//  - Functions taking a `const AttributedString&` answer a new string and leave their argument alone;
//    those taking an `AttributedString&` change it in place.
//  - Every character of a result carries the attributes it had in the source, except where a function
//    says it adds attribute-free text (separators of a join, names of attachments).
//  - Positions and lengths count UTF-16 units; ranges are clipped to the text.
//  - Nothing here fails: a search that finds nothing or a pattern that does not compile leaves the
//    text as it was (or gives the one piece holding it).
//
// Cost: each function is one pass over the text (plus a binary search in the runs per piece it
// copies), so a 10 MB text is split, joined or rewritten in linear time. Thread-safe for distinct
// texts; the font functions use the shared font manager.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/AttributedString.h"
#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

// Literal replacement keeping attributes. Occurrences of `find` are searched from the end of the
// text to its start (code units compared as they are; case folded when `options` is 1, any other
// value matches case). Each occurrence is replaced by `replacement` carrying the attributes of the
// occurrence's first character; replacements are never searched again ("a" by "aa" in "aaa" gives
// six "a"). An empty `find` changes nothing.
void kq_find(AttributedString& text, StringView find, StringView replacement, int64_t options = 0);
// A copy of `text` on which kq_find ran with options 0.
AttributedString kq_attributedStringByReplacing(const AttributedString& text, StringView find,
                                                StringView replacement);

// The pieces between literal, case-sensitive occurrences of `separator`, in order. The last piece
// (after the last occurrence) is always present, possibly empty; without an occurrence (or with an
// empty separator), one piece holding the whole text. The ranges form gives the same pieces as
// ranges of `text`.
std::vector<AttributedString> kq_componentsSeparatedByString(const AttributedString& text, StringView separator);
std::vector<Range> kq_componentRangesSeparatedByString(const AttributedString& text, StringView separator);

// The pieces between the matches of `pattern` alternating with the matches themselves, in text order,
// without empty ones. A pattern that does not compile, or that matches nothing, gives the whole text
// (nothing for an empty text).
std::vector<AttributedString> kq_splitWithRegex(const AttributedString& text, StringView pattern);

// The paragraphs of the text without their terminators (LF, CR, CRLF, NEL, U+2029; U+2028 does not
// end a paragraph). A terminator at the very end gives no empty last paragraph; two terminators in a
// row give an empty one between them; an empty text gives none. The ranges form gives the same lines
// as ranges of `text`, for callers that rebuild the text without copying each line.
std::vector<AttributedString> kq_mutableLineArray(const AttributedString& text);
std::vector<Range> kq_lineRanges(const AttributedString& text);

// Each element followed by `separator` as attribute-free text, the last element included; an empty
// array gives an empty string. (The platform's separate "mutable" form of the join is this one.)
AttributedString kq_attributedStringByJoiningArray(const std::vector<AttributedString>& pieces,
                                                   StringView separator = u"\n");
// The same join of the lines of `text` at `lines` (in that order, repeats allowed), each followed by
// an attribute-free "\n": what kq_attributedStringByJoiningArray gives for their substrings.
AttributedString kq_attributedStringByJoiningLines(const AttributedString& text, const std::vector<Range>& lines);

// The user-perceived characters in reverse order: a base letter with its combining marks, a
// surrogate pair, an emoji sequence or "\r\n" stays one unit, with its attributes. The in-place
// form rewrites a text of one run where it lies, without a second text.
AttributedString kq_reversingCharacters(const AttributedString& text);
void kq_reverseCharacters(AttributedString& text);
// The words in reverse order, each preceded by the separator (white space and punctuation) that
// followed it: "one two three" gives "three two one". Text before the first word stays at the start.
// A text without words comes back unchanged.
AttributedString kq_reversingWordOrder(const AttributedString& text);
// The characters of each word reversed (kq_reversingCharacters), separators and text before the first
// word left where they are: "ab cd" gives "ba dc".
AttributedString kq_reversingCharsInEachWord(const AttributedString& text);

// A copy in which every attachment character is replaced by attribute-free text: its attachment's
// preferred file name, or its file name when that is empty. An attachment without either name stays
// as it is, so that nothing of the text is lost.
AttributedString stringWithoutTokens(const AttributedString& text);
// Turns every pattern-token attachment in `range` back into text: the token's regular expression,
// with the attributes the attachment character had (the attachment itself removed), so that a find
// field's text reads as the pattern it stands for. Other attachments stay. REQUIRES: range lies
// within the text.
void replaceTokensInRange(AttributedString& text, Range range);

// Appends `addition` with the attributes of the last character (none when the text is empty).
void kq_appendString(AttributedString& text, StringView addition);

// Changes every font in `range` as the font-info dictionary says; a run without a font is left alone.
// Keys, all optional: "font-family" (string) the family to convert to; "font-size" (number, read as
// an integer) the point size, applied only when at least 1; "font-traits" (string, applied when not
// empty): containing "plain" removes bold and italic, otherwise containing "bold" adds bold and
// "italic" adds italic (words matched as case-sensitive substrings: "italicbold" means both).
// A conversion the font manager cannot make leaves that font as it was.
void kq_setFontInfo(AttributedString& text, const Value::Dictionary& info, Range range);
void kq_setFontInfo(AttributedString& text, const Value::Dictionary& info);

// Adds `delta` points to the size of every font in `range`; 0 changes nothing. No lower bound is
// applied here: the font manager refuses sizes of 0 or below and keeps the font as it was.
void kq_adjustFontSize(AttributedString& text, int64_t delta, Range range);

}  // namespace qv
