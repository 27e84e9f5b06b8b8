/*
 * Runs a new parser for each call, so calls share no parsing state.
 */
#include "platform/RtfReader.h"

#include "platform/RtfParser.h"

namespace qv::platform {

Result<RtfDocument> RtfReader::read(std::string_view rtf, const AttachmentFile& attachmentFile) {
  return rtf::Parser(rtf, attachmentFile).parse();
}

}  // namespace qv::platform
