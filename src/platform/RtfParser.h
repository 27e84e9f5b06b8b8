// Parser reads one RTF document for RtfReader (whose header says what is read and which input is
// an error): it walks the input's groups and control words, keeps the state of every open group,
// hands each word to the part that knows it (document settings, tables, destinations, character
// and paragraph formatting) and the text to the destination in effect. Internal to the RTF reader.
//
// Cost: linear in the input. One parser reads one document, once.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"
#include "platform/RtfCodePageDecoder.h"
#include "platform/RtfColorTable.h"
#include "platform/RtfDocumentSettings.h"
#include "platform/RtfFontTable.h"
#include "platform/RtfKeywords.h"
#include "platform/RtfParserState.h"
#include "platform/RtfReader.h"
#include "platform/RtfTextOutput.h"

namespace qv::platform::rtf {

class Parser {
 public:
  // `input` and `attachmentFile` must outlive the parser.
  Parser(std::string_view input, const RtfReader::AttachmentFile& attachmentFile);

  Result<RtfDocument> parse();

 private:
  GroupState& top() { return groups_.back(); }

  // Input
  void readControl();
  int64_t readParameter(bool& present);
  bool openGroup();
  void closeGroup();
  // True when only white space lies between the last "{" and `at`: \* marks a whole group.
  bool startsGroup(size_t at) const;

  // Characters
  void character(char16_t unit);
  void textByte(uint8_t byte);
  void flushBytes();
  int codePage() const;
  void emitText(char16_t unit);
  void endParagraph();

  // Control words
  void keyword(Keyword word, bool hasParameter, int64_t parameter);
  // The words that mean something only inside their destination; true when `word` was one.
  bool destinationKeyword(Keyword word, int64_t parameter);
  void destinationWord(Keyword word);
  void finishCollector(Collector& collector);

  std::string_view input_;
  size_t position_ = 0;
  size_t groupStart_ = 0;  // just after the last "{"
  const RtfReader::AttachmentFile& attachmentFile_;

  std::vector<GroupState> groups_;
  size_t skippedDepth_ = 0;  // groups opened inside a skipped destination
  bool ignorableNext_ = false;
  bool done_ = false;
  std::optional<Error> error_;
  int64_t unicodeFallback_ = 0;  // fallback characters still to skip after \u
  bool swallowNext_ = false;     // the placeholder character after an attachment reference

  std::string pendingBytes_;
  CodePageDecoder decoder_;
  DocumentSettings document_;
  FontTable fonts_;
  ColorTable colors_;
  std::vector<Collector> collectors_;
  std::vector<Url> links_;
  String shapeProperty_;
  TextOutput output_;
};

}  // namespace qv::platform::rtf
