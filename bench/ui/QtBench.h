// What the benchmarks of Qt widgets share: one offscreen QApplication for the process (never
// destroyed: taken down among the static destructors it would outlive Qt's own globals), and a
// seeded text of words separated by 1 to `maxSpaces` spaces, in lines of about 72 characters.
#pragma once

#include <QApplication>
#include <QString>

#include <cstdlib>
#include <iterator>
#include <random>

namespace qv::bench {

inline QApplication& application() {
  static int argc = 1;
  static char name[] = "quorvane-bench";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

inline QString wordText(qsizetype units, unsigned seed, unsigned maxSpaces) {
  static const char* const words[] = {"the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog", "café", "item"};
  std::mt19937 random(seed);
  QString text;
  text.reserve(units + 64);
  qsizetype lineStart = 0;
  while (text.size() < units) {
    text += QString::fromUtf8(words[random() % std::size(words)]);
    if (text.size() - lineStart > 72) {
      text += QLatin1Char('\n');
      lineStart = text.size();
    } else {
      text += QString(1 + random() % maxSpaces, QLatin1Char(' '));
    }
  }
  return text;
}

}  // namespace qv::bench
