// The word-processor formats of the text documents, for the format table (TextDocumentFormats.h):
// DOCX, OpenDocument text and Word 2003 XML read and written; binary Word (.doc) read and written
// where LibreOffice is installed, else read as text only and marked as converted; the traditional
// Mac plain-text type read and written as Mac OS Roman plain text, keeping its line ending.
#pragma once

#include <vector>

#include "editor/document/TextDocumentFormats.h"

namespace qv::editor {

std::vector<TextDocumentFormat> officeDocumentFormats();

}  // namespace qv::editor
