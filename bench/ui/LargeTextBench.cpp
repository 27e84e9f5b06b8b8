// Large plain texts in the editor, each step beside a bare QPlainTextEdit doing the same with the same
// text (the Bare* benchmarks), at a 900×700 window:
//  - opening a file of range(0) MB (lines of words, UTF-8) until its first screen is painted: ours
//    reads it into a document and shows its editor window; the bare program reads the file into a
//    QPlainTextEdit and shows it. peak_bytes_per_byte is the peak memory the open added per byte
//    of the file (run one alone for it);
//  - scrolling to the end and back, typing a character and Select All, each with the repaint;
//  - cleaning the whole 10 MB text with "Wrap at 70" (/x/0) or "Remove Extra Spaces" (/x/1) and
//    undoing it, each with the repaint (the bare program replaces the whole text with the cleaned one
//    and undoes that);
//  - Find All of a regular expression over 10 MB with its match list (the bare program: the matches
//    of the same QRegularExpression, coloured as extra selections);
//  - opening HTML of many unclosed <div>s, beside the same words as plain text;
//  - opening one long line without white space.
// The goals: a first screen within 2x of the bare program, for HTML within 2x of its words as plain
// text; a peak of at most 10 bytes of memory per byte of plain text opened; the clean, its undo and
// Find All each under a second. Runs on the offscreen platform unless QT_QPA_PLATFORM names another.
#include <benchmark/benchmark.h>

#include "QtBench.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>

#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "client/ClientTestSupport.h"
#include "editor/window/QVTextDocumentWindowController.h"
#include "editor/document/QVTextEditDocument.h"
#include "editor/findfield/QVTextField.h"
#include "editor/find/QVTextFindHistory.h"
#include "editor/find/QVTextFindViewController.h"
#include "editor/textview/QVTextView.h"
#include "platform/TypeRegistry.h"
#include "platform/UserDefaults.h"
#include "support/ScopedServices.h"

namespace qv::editor {
namespace {

namespace fs = std::filesystem;
constexpr qsizetype MB = 1 << 20;
const QSize windowSize(900, 700);
const QString pattern = QStringLiteral("\\bj\\w+s\\b");

// A file of `megabytes` MB of lines of words, made once per size and kept for later runs (so that
// making it is not in their memory peaks).
const fs::path& textFile(int megabytes) {
  static std::map<int, fs::path> files;
  auto [it, made] = files.try_emplace(megabytes, fs::temp_directory_path() /
                                                     ("qv-bench-large-" + std::to_string(megabytes) + ".txt"));
  if (made && !fs::exists(it->second)) {
    const QByteArray bytes = qv::bench::wordText(megabytes * MB, 25, 2).toUtf8();
    std::ofstream(it->second, std::ios::binary).write(bytes.data(), bytes.size());
  }
  return it->second;
}

// The process's peak resident memory so far.
int64_t peakResidentBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<int64_t>(usage.ru_maxrss) * 1024;
}

// The process as the application sets it up for an editor window.
struct Editor {
  Editor() {
    qv::bench::application();
    services->standardDefaults = platform::UserDefaults::inMemory();
    services.startBuiltinEngine();
    client.update(test::sampleSharedData());
  }
  test::ScopedServices services;
  QVClient client;
  const ui::ActionRouter router{nullptr};
};

// An editor window showing a file of `type`.
struct EditorWindow {
  explicit EditorWindow(Editor& editor, int megabytes) : EditorWindow(editor, textFile(megabytes)) {}
  EditorWindow(Editor& editor, const fs::path& file, StringView type = platform::kUTTypePlainText)
      : document(String(platform::kUTTypePlainText)) {
    (void)document.read(file, type, platform::TextEncodings::NoEncoding, false, false);
    controller = std::make_unique<QVTextDocumentWindowController>(editor.router, editor.client, &document);
    controller->window().resize(windowSize);
    controller->window().show();
    view().viewport()->grab();
  }
  QVTextView& view() const { return *controller->firstTextView(); }
  QVTextEditDocument document;
  std::unique_ptr<QVTextDocumentWindowController> controller;
};

std::unique_ptr<QPlainTextEdit> bareEdit(int megabytes) {
  qv::bench::application();
  QFile file(QString::fromStdString(textFile(megabytes).string()));
  file.open(QIODevice::ReadOnly);
  auto edit = std::make_unique<QPlainTextEdit>();
  edit->resize(windowSize);
  edit->setPlainText(QString::fromUtf8(file.readAll()));
  edit->show();
  edit->viewport()->grab();
  return edit;
}

// What the open took beyond the process's peak before it, per MB of text: run one open alone
// (--benchmark_filter) for a figure of its own.
void countOpen(benchmark::State& state, int64_t peakBefore) {
  state.counters["peak_bytes_per_byte"] = static_cast<double>(peakResidentBytes() - peakBefore) /
                                          static_cast<double>(state.range(0) * MB);
  state.SetBytesProcessed(state.iterations() * state.range(0) * MB);
}

void BM_OpenFirstScreen(benchmark::State& state) {
  Editor editor;
  textFile(static_cast<int>(state.range(0)));
  const int64_t peak = peakResidentBytes();
  for (auto _ : state) EditorWindow window(editor, static_cast<int>(state.range(0)));
  countOpen(state, peak);
}
BENCHMARK(BM_OpenFirstScreen)->Arg(10)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BareOpenFirstScreen(benchmark::State& state) {
  textFile(static_cast<int>(state.range(0)));
  const int64_t peak = peakResidentBytes();
  for (auto _ : state) bareEdit(static_cast<int>(state.range(0)));
  countOpen(state, peak);
}
BENCHMARK(BM_BareOpenFirstScreen)->Arg(10)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

// An HTML file of `count` words, each opening a <div> it never closes (`html`), or the text it
// shows as plain text: a word a line.
const fs::path& unclosedDivsFile(int count, bool html) {
  static std::map<std::pair<int, bool>, fs::path> files;
  auto [it, made] = files.try_emplace(std::pair(count, html), fs::temp_directory_path() /
                                                                  ("qv-bench-divs-" + std::to_string(count) +
                                                                   (html ? ".html" : ".txt")));
  if (made) {
    std::ofstream file(it->second, std::ios::binary);
    if (html) file << "<html><body>";
    for (int i = 0; i < count; ++i) file << (html ? "<div>w" : "w") << i % 10 << (html ? "" : "\n");
    if (html) file << "</body></html>";
  }
  return it->second;
}

// range(0) words in unclosed <div>s, opened until the first screen is painted; range(1) 1: the
// same words as plain text.
void BM_OpenUnclosedDivs(benchmark::State& state) {
  Editor editor;
  const bool html = state.range(1) == 0;
  const fs::path& file = unclosedDivsFile(static_cast<int>(state.range(0)), html);
  for (auto _ : state) EditorWindow window(editor, file, html ? platform::kUTTypeHTML : platform::kUTTypePlainText);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(file)));
}
BENCHMARK(BM_OpenUnclosedDivs)
    ->ArgsProduct({{20000, 100000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A file of one line of `kilobytes` KB without white space, as minified data is.
const fs::path& oneLineFile(int kilobytes) {
  static std::map<int, fs::path> files;
  auto [it, made] =
      files.try_emplace(kilobytes, fs::temp_directory_path() / ("qv-bench-line-" + std::to_string(kilobytes) + ".txt"));
  if (made) {
    std::ofstream file(it->second, std::ios::binary);
    for (int i = 0; i < kilobytes * 128; ++i) file << "{\"k\":" << i % 10 << "},";
  }
  return it->second;
}

// One line of range(0) KB, wrapped, until the first screen is painted: ours, then the bare
// program (which takes the square of the length: only the small size).
void BM_OpenOneLongLine(benchmark::State& state) {
  Editor editor;
  const fs::path& file = oneLineFile(static_cast<int>(state.range(0)));
  for (auto _ : state) EditorWindow window(editor, file);
  state.SetBytesProcessed(state.iterations() * state.range(0) * 1024);
}
BENCHMARK(BM_OpenOneLongLine)->Arg(200)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BareOpenOneLongLine(benchmark::State& state) {
  qv::bench::application();
  QFile file(QString::fromStdString(oneLineFile(static_cast<int>(state.range(0))).string()));
  file.open(QIODevice::ReadOnly);
  const QString text = QString::fromUtf8(file.readAll());
  for (auto _ : state) {
    QPlainTextEdit edit;
    edit.resize(windowSize);
    edit.setPlainText(text);
    edit.show();
    edit.viewport()->grab();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0) * 1024);
}
BENCHMARK(BM_BareOpenOneLongLine)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

// The steps on a shown text, the same for both views.
template <class View>
void scrollToEndAndBack(benchmark::State& state, View& view) {
  for (auto _ : state) {
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    view.viewport()->grab();
    view.verticalScrollBar()->setValue(0);
    view.viewport()->grab();
  }
}

template <class View>
void type(benchmark::State& state, View& view) {
  view.moveCursor(QTextCursor::End);
  for (auto _ : state) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(&view, &press);
    view.viewport()->grab();
  }
}

template <class View>
void selectAll(benchmark::State& state, View& view) {
  for (auto _ : state) {
    view.selectAll();
    view.viewport()->grab();
    view.moveCursor(QTextCursor::Start);
  }
}

template <class View>
void steps(benchmark::State& state, View& view) {
  switch (state.range(0)) {
    case 0: scrollToEndAndBack(state, view); break;
    case 1: type(state, view); break;
    default: selectAll(state, view); break;
  }
}

// range(0): 0 scroll to the end and back, 1 type a character, 2 Select All; over 10 MB.
void BM_Steps(benchmark::State& state) {
  Editor editor;
  EditorWindow window(editor, 10);
  steps(state, window.view());
}
BENCHMARK(BM_Steps)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_BareSteps(benchmark::State& state) {
  auto edit = bareEdit(10);
  steps(state, *edit);
}
BENCHMARK(BM_BareSteps)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The cleaners of the clean benchmarks, by range(1).
const char16_t* const cleaners[] = {u"#WRAP_AT_70", u"#REMOVE_EXTRA_SPACES"};

// range(0): 0 the clean, 1 its undo (the other half runs untimed); range(1): the cleaner.
void BM_CleanWholeText(benchmark::State& state) {
  Editor editor;
  EditorWindow window(editor, 10);
  QVTextView& view = window.view();
  const String token = cleaners[state.range(1)];
  const bool timeUndo = state.range(0) != 0;
  for (auto _ : state) {
    if (timeUndo) state.PauseTiming();
    view.setSelectedRange({0, 0});
    view.applyCleaner(token);
    view.viewport()->grab();
    if (timeUndo) state.ResumeTiming();
    else state.PauseTiming();
    view.undoManager().undo();
    view.viewport()->grab();
    if (!timeUndo) state.ResumeTiming();
  }
}
BENCHMARK(BM_CleanWholeText)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BareReplaceWholeText(benchmark::State& state) {
  QString cleaned;
  {
    Editor editor;
    EditorWindow window(editor, 10);
    window.view().applyCleaner(cleaners[state.range(1)]);
    cleaned = window.view().toPlainText();
  }
  auto edit = bareEdit(10);
  const bool timeUndo = state.range(0) != 0;
  for (auto _ : state) {
    if (timeUndo) state.PauseTiming();
    QTextCursor cursor(edit->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(cleaned);
    edit->viewport()->grab();
    if (timeUndo) state.ResumeTiming();
    else state.PauseTiming();
    edit->document()->undo();
    edit->viewport()->grab();
    if (!timeUndo) state.ResumeTiming();
  }
}
BENCHMARK(BM_BareReplaceWholeText)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FindAllRegex(benchmark::State& state) {
  Editor editor;
  EditorWindow window(editor, 10);
  QVTextFindHistory history(platform::UserDefaults::inMemory());
  QVTextFindViewController pane;
  pane.setHistory(&history);
  pane.setTextObjectToSearchIn(&window.view());
  pane.setRegularExpression(true);
  pane.findField().setPlainText(pattern);
  int64_t matches = 0;
  for (auto _ : state) {
    pane.findAllMatches();
    window.view().viewport()->grab();
    matches = static_cast<int64_t>(pane.matchesArray().size());
  }
  state.counters["matches"] = static_cast<double>(matches);
}
BENCHMARK(BM_FindAllRegex)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BareFindAllRegex(benchmark::State& state) {
  auto edit = bareEdit(10);
  const QRegularExpression expression(pattern);
  int64_t matches = 0;
  for (auto _ : state) {
    QList<QTextEdit::ExtraSelection> found;
    QTextCharFormat colour;
    colour.setBackground(Qt::yellow);
    const QString text = edit->toPlainText();
    for (auto it = expression.globalMatch(text); it.hasNext();) {
      const QRegularExpressionMatch match = it.next();
      QTextCursor cursor(edit->document());
      cursor.setPosition(static_cast<int>(match.capturedStart()));
      cursor.setPosition(static_cast<int>(match.capturedEnd()), QTextCursor::KeepAnchor);
      found.append({cursor, colour});
    }
    edit->setExtraSelections(found);
    edit->viewport()->grab();
    matches = found.size();
  }
  state.counters["matches"] = static_cast<double>(matches);
}
BENCHMARK(BM_BareFindAllRegex)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace qv::editor
