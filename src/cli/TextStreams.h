// Whole-text input and output of the command-line tool, in large blocks.
//
//  - readInput reads a file, or standard input for "-", completely, as bytes.
//  - decodeUtf8 accepts only well-formed UTF-8: no overlong forms, no surrogates, nothing past
//    U+10FFFF, no cut-off sequence. Texts of 2 GB or more are refused.
//  - writeUtf8 writes a text as UTF-8 a block at a time, so the UTF-8 form of a large text never
//    exists whole in memory. A surrogate pair is never split between blocks.
#pragma once

#include <optional>
#include <string>

#include "platform/String.h"

namespace qv::cli {

// The bytes of `path` ("-": standard input); none, with `error` set to a one-line reason, when
// the file cannot be opened or read.
std::optional<std::string> readInput(const std::string& path, std::string& error);

// The UTF-16 text of `bytes`; none when they are not well-formed UTF-8.
std::optional<String> decodeUtf8(std::string_view bytes);

// Writes `text` to the descriptor as UTF-8; false (with `error` set) when a write fails.
bool writeUtf8(int fd, StringView text, std::string& error);

}  // namespace qv::cli
