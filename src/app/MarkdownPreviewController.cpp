/*
 * Shows an HTML page beside its own coloured source. New HTML is kept in a member, then
 * updateWithTemplateURL() merges it with a template and a style sheet reference and gives the same
 * finished page to the web view and the source editor. Colouring comes last: runs are computed
 * over the editor's text and handed to the highlighter, which paints them block by block. The
 * style list is read anew from two folders whenever the popup opens.
 */
#include "app/MarkdownPreviewController.h"

#include <QDesktopServices>
#include <QDir>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

#include "app/MarkdownPreviewPage.h"
#include "helpers/DirectoryLocations.h"
#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/PlainTextDocument.h"
#include "platform/ResourceDirectory.h"
#include "ui_platform/QtString.h"
#include "ui_platform/WindowFrameAutosave.h"
#include "ui_platform/SharedObject.h"

namespace qv::app {
namespace {

const QString kAutosaveName = QStringLiteral("MarkdownPreviewWindow");

QString qtPath(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

QUrl folderUrl(const std::filesystem::path& folder) {
  // The closing slash makes relative names resolve inside the folder: against "/a/b/", "x.css" is
  // "/a/b/x.css", but against "/a/b" it would be "/a/x.css".
  return QUrl::fromLocalFile(QDir(qtPath(folder)).absolutePath() + QLatin1Char('/'));
}

}  // namespace

// REQUIRES: the runs are in document order and do not overlap, since highlightBlock() finds them
// by binary search.
void SourceColoringHighlighter::setRuns(QList<ColoredRun> runs) {
  runs_ = std::move(runs);
  rehighlight();
}

// Runs hold document positions while setFormat() wants positions within the block, so each run is
// clipped to the block and shifted. For a block at 100 with 20 characters, a run at 95 of length
// 10 is clipped to 100..105 and colours 5 characters from 0.
void SourceColoringHighlighter::highlightBlock(const QString& text) {
  const int64_t start = currentBlock().position();
  const int64_t end = start + text.size();
  // Finds the first run that ends after the block's start, which includes one that began in an
  // earlier block.
  auto first = std::lower_bound(runs_.begin(), runs_.end(), start, [](const ColoredRun& run, int64_t position) {
    return run.range.location + run.range.length <= position;
  });
  for (auto run = first; run != runs_.end() && run->range.location < end; ++run) {
    const int64_t from = std::max(run->range.location, start);
    const int64_t to = std::min(run->range.location + run->range.length, end);
    setFormat(static_cast<int>(from - start), static_cast<int>(to - from),
              QColor(run->color == SourceColor::Tag ? Qt::blue : Qt::red));
  }
}

void TemplatePopupButton::showPopup() {
  // Emitted before the list is shown, so that a connected slot can still refill it.
  emit aboutToShowPopup();
  QComboBox::showPopup();
}

MarkdownPreviewController::Folders MarkdownPreviewController::defaultFolders() {
  return {platform::resourceDirectory(), DirectoryLocations::applicationSupportDirectory().value_or(std::filesystem::path())};
}

MarkdownPreviewController::MarkdownPreviewController(Folders folders, WebPageView::OpenInBrowser openInBrowser,
                                                     WebPageView::Engine engine, QWidget* parent)
    : QWidget(parent), folders_(std::move(folders)) {
  setWindowTitle(tr("Markdown Preview"));
  setObjectName(kAutosaveName);
  if (!openInBrowser) openInBrowser = [](const QUrl& url) { QDesktopServices::openUrl(url); };
  // The preview is one page: no link replaces it, and it loads no file but the style sheets.
  WebPageView::Options page{QUrl(),
                            {folderUrl(folders_.resources / "CSSTemplates"), folderUrl(userStyleSheetFolder())},
                            std::move(openInBrowser)};
  webView_ = new WebPageView(std::move(page), engine, this);
  sourceTextView_ = new QTextEdit(this);
  sourceTextView_->setAcceptRichText(false);
  sourceTextView_->setLineWrapMode(QTextEdit::NoWrap);
  sourceTextView_->setFont(QFont(QStringLiteral("Courier"), 12));
  // The highlighter is tied to this document. Later setPlainText() calls change the text but keep
  // the document, so it stays attached.
  coloring_ = new SourceColoringHighlighter(sourceTextView_->document());
  templatePopupButton_ = new TemplatePopupButton(this);
  templatePopupButton_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  connect(templatePopupButton_, &TemplatePopupButton::aboutToShowPopup, this, &MarkdownPreviewController::menuNeedsUpdate);

  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(10, 8, 10, 8);
  auto* label = new QLabel(tr("Style:"), this);
  label->setBuddy(templatePopupButton_);
  bar->addWidget(label);
  bar->addWidget(templatePopupButton_);
  bar->addStretch();
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  splitter->addWidget(webView_);
  splitter->addWidget(sourceTextView_);
  splitter->setChildrenCollapsible(false);
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({450, 450});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(bar);
  layout->addWidget(splitter, 1);
  // Fills the list now, as the signal comes only when the popup is first opened.
  menuNeedsUpdate();
  resize(900, 600);
  // Comes after resize(), so that the default size does not overwrite a restored frame.
  ui::restoreWindowFrame(*this, kAutosaveName);
}

MarkdownPreviewController& MarkdownPreviewController::shared() { return ui::SharedObject<MarkdownPreviewController>::current("Markdown preview window"); }

void MarkdownPreviewController::showPreviewWithHTMLString(const QString& html) {
  MarkdownPreviewController& controller = shared();
  controller.show();
  controller.raise();
  controller.activateWindow();
  controller.setHTMLString(html);
}

void MarkdownPreviewController::setHTMLString(const QString& html) {
  // Kept because updateWithTemplateURL() takes the body from the member, not from a parameter.
  markdownHTML_ = html;
  updateWithTemplateURL(QUrl::fromLocalFile(qtPath(folders_.resources / "markdown_preview.html")), std::nullopt);
}

// Without `cssTemplateUrl` the page uses the default sheet. When the template cannot be read or
// decoded, the function returns early and both panes keep their previous contents.
void MarkdownPreviewController::updateWithTemplateURL(const QUrl& templateUrl, const std::optional<QUrl>& cssTemplateUrl) {
  QUrl baseUrl = folderUrl(folders_.applicationSupport);
  std::error_code error;
  std::optional<std::string> bytes = platform::readFile(templateUrl.toLocalFile().toStdString(), &error);
  if (!bytes) {
    platform::Log::system("Error loading template: " + (error ? error.message() : std::string("cannot be read")));
    return;
  }
  Result<platform::PlainTextDocument> pageTemplate = platform::PlainTextDocument::read(*bytes, platform::TextEncodings::NoEncoding);
  if (!pageTemplate) {
    platform::Log::system("Error loading template: " + pageTemplate.error().message);
    return;
  }
  QString cssReference;
  if (cssTemplateUrl) {
    // Full encoding turns a space in a file name into %20, which keeps the reference a valid URL
    // in the page.
    cssReference = cssTemplateUrl->toString(QUrl::FullyEncoded);
  } else {
    // The relative name resolves against the default sheet itself.
    cssReference = QStringLiteral("Default.css");
    baseUrl = QUrl::fromLocalFile(qtPath(folders_.resources / "CSSTemplates" / "Default.css"));
  }
  const QString page = previewPage(ui::toQString(pageTemplate->text()), cssReference, markdownHTML_);
  webView_->setHtml(page, baseUrl);
  sourceTextView_->setPlainText(page);
  // Must follow setPlainText(): the runs held until now describe the previous text.
  updateFormattingColoring();
}

void MarkdownPreviewController::updateFormattingColoring() {
  QTextDocument* document = sourceTextView_->document();
  QTextCursor whole(document);
  whole.select(QTextCursor::Document);
  QTextCharFormat courier;
  courier.setFont(QFont(QStringLiteral("Courier"), 14));
  // Merging restyles only the characters present now; the document's default font is set as well,
  // so that text without a font of its own matches.
  whole.mergeCharFormat(courier);
  document->setDefaultFont(courier.font());

  // The raw text has one character for each document position, block separators included, so the
  // offsets computed from it are the ones highlightBlock() compares with.
  coloring_->setRuns(sourceColoring(document->toRawText()));
}

std::filesystem::path MarkdownPreviewController::userStyleSheetFolder() const {
  return folders_.applicationSupport / "CSSTemplates";
}

QStringList MarkdownPreviewController::arrayOfBuiltInCSS() const {
  return builtInStyleSheetNames(QDir(qtPath(folders_.resources / "CSSTemplates")));
}

QStringList MarkdownPreviewController::arrayOfUserCSS() const {
  std::error_code error;
  // Creating the folder first means that a user who has no style sheets yet has an empty folder to
  // list.
  std::filesystem::create_directories(userStyleSheetFolder(), error);
  std::optional<QStringList> names = userStyleSheetNames(QDir(qtPath(userStyleSheetFolder())));
  if (!names) {
    platform::Log::system("Error: The folder \"" + userStyleSheetFolder().string() + "\" cannot be listed.");
    return {};
  }
  return *names;
}

// Rebuilt from the folders on each call, so sheets added or removed while the window is open show
// up the next time the popup opens.
void MarkdownPreviewController::menuNeedsUpdate() {
  templatePopupButton_->clear();
  for (const QString& name : arrayOfBuiltInCSS()) templatePopupButton_->addItem(name, name);
  const QStringList user = arrayOfUserCSS();
  // The separator goes in only when user sheets follow it, so the list does not end in a bare
  // line.
  if (!user.isEmpty()) templatePopupButton_->insertSeparator(templatePopupButton_->count());
  for (const QString& name : user) templatePopupButton_->addItem(name, name);
}

void MarkdownPreviewController::hideEvent(QHideEvent* event) {
  // Hiding is when the frame is saved; the constructor restores it under the same name.
  ui::saveWindowFrame(*this, kAutosaveName);
  QWidget::hideEvent(event);
}

// Converts the string and goes through the static function, so it reaches the shared window rather
// than one of its own.
void MarkdownPreviewWindowPresenter::showPreviewWithHTMLString(const String& html) {
  MarkdownPreviewController::showPreviewWithHTMLString(ui::toQString(html));
}

}  // namespace qv::app
