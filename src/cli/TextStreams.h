// Whole-text input and output of the command-line tool, in large blocks.
//
//  - readText reads a file, or standard input for "-", and decodes it as it reads, a block at a
//    time, straight into the text's storage: the bytes never exist whole in memory, and a regular
//    file's text is made in one buffer reserved from the file's size, with room to grow by an eighth. Only well-formed UTF-8 is accepted: no overlong forms, no surrogates,
//    nothing past U+10FFFF, no cut-off sequence. Inputs of 2 GB or more are refused: a regular
//    file from its size, before any of it is read.
//  - writeUtf8 writes a text as UTF-8 a block at a time, so the UTF-8 form of a large text never
//    exists whole in memory. A surrogate pair is never split between blocks; a lone surrogate is
//    written as U+FFFD.
// Runs of ASCII, the bulk of most texts, are converted sixteen characters at a time.
#pragma once

#include <string>

#include "platform/Result.h"
#include "platform/String.h"

namespace qv::cli {

// The text of `path` ("-": standard input); an error with a one-line reason when the file cannot
// be opened or read, is not UTF-8 or is too large.
Result<String> readText(const std::string& path);

// Writes `text` to the descriptor as UTF-8; an error with the reason when a write fails.
Result<void> writeUtf8(int fd, StringView text);

}  // namespace qv::cli
