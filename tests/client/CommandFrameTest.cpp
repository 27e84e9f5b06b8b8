/*
 * Checks the framing that carries property lists over the socket: four length bytes, then the
 * body. commandFrame builds a frame, and CommandFrameReader takes it apart from pieces of whatever
 * size arrive. consume() returns how many bytes it took, so the caller can tell where the frame
 * ended and what is left over. Once the state is no longer Reading, it takes nothing more.
 */
#include "client/CommandFrame.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using State = CommandFrameReader::State;

std::string header(uint32_t size) {
  return {static_cast<char>(size >> 24), static_cast<char>(size >> 16), static_cast<char>(size >> 8),
          static_cast<char>(size)};
}

TEST(CommandFrame, PrefixesTheBodyWithItsLengthMostSignificantFirst) {
  // The length 7 is spelled out because a string made from the bare literal would end at its first
  // zero byte.
  EXPECT_EQ(commandFrame("abc"), std::string("\0\0\0\3abc", 7));
  // 0x0102 is 258 bytes, so two different length bytes are nonzero and a swapped order would show.
  EXPECT_EQ(commandFrame(std::string(0x0102, 'x')).substr(0, 4), std::string("\0\0\1\2", 4));
}

TEST(CommandFrame, ReaderCollectsAFrameByteByByteAndLeavesWhatFollows) {
  const std::string bytes = commandFrame("hello") + "next";
  CommandFrameReader reader;
  size_t offset = 0;
  while (reader.state() == State::Reading && offset < bytes.size()) offset += reader.consume(bytes.substr(offset, 1));
  ASSERT_EQ(reader.state(), State::Complete);
  EXPECT_EQ(reader.body(), "hello");
  // 4 header bytes and 5 of "hello"; the "next" behind them is left for the caller.
  EXPECT_EQ(offset, 9u);
  EXPECT_EQ(reader.consume("more"), 0u);
}

TEST(CommandFrame, ReaderTakesOnlyUpToTheEndOfTheFrameFromOnePiece) {
  CommandFrameReader reader;
  EXPECT_EQ(reader.consume(commandFrame("ab") + "cd"), 6u);
  EXPECT_EQ(reader.body(), "ab");

  CommandFrameReader empty;
  // A length of zero completes the frame at its header, without waiting for a body.
  EXPECT_EQ(empty.consume(header(0) + "x"), 4u);
  EXPECT_EQ(empty.state(), State::Complete);
  EXPECT_EQ(empty.body(), "");
}

TEST(CommandFrame, ReaderJoinsAFrameSplitAcrossTwoPiecesAndLeavesWhatFollows) {
  const std::string bytes = commandFrame("hello") + "next";
  // Splits 1 to 3 cut the header, 4 falls between header and body, and 5 to 8 cut the body.
  for (size_t split = 1; split < 9; ++split) {
    CommandFrameReader reader;
    EXPECT_EQ(reader.consume(bytes.substr(0, split)), split) << split;
    EXPECT_EQ(reader.consume(bytes.substr(split)), 9 - split) << split;
    ASSERT_EQ(reader.state(), State::Complete) << split;
    EXPECT_EQ(reader.body(), "hello") << split;
  }
}

TEST(CommandFrame, ReaderRefusesAnOversizedFrameAtItsHeader) {
  CommandFrameReader reader;
  // Four bytes taken means the header alone: an oversized body is refused before any of it is
  // stored.
  EXPECT_EQ(reader.consume(header(MaxCommandFrameSize + 1) + "body"), 4u);
  EXPECT_EQ(reader.state(), State::TooLarge);
  EXPECT_EQ(reader.consume("more"), 0u);

  CommandFrameReader largest;  // the bound itself is allowed
  // 4 header bytes plus the 4 of "body"; the rest of the frame is still awaited.
  EXPECT_EQ(largest.consume(header(MaxCommandFrameSize) + "body"), 8u);
  EXPECT_EQ(largest.state(), State::Reading);
}

}  // namespace
}  // namespace qv
