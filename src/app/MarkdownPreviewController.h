// MarkdownPreviewController is the Markdown preview window: the HTML that the Markdown action made,
// shown inside the page template "markdown_preview.html" and, beside it, the whole page source
// with its tags coloured. A pop-up lists the style sheets: the built-in ones of the resources'
// "CSSTemplates" folder, then the user's own from the "CSSTemplates" folder of the application's
// data folder; choosing one does nothing yet, and the page always uses "Default.css".
//
// The page is user text, so it runs no script and loads no file but the style sheets
// (WebPageView.h); clicked web and mail links open in the browser.
//
// One window per application (`shared`, DesktopServices.h), kept when closed and shown again by the next preview.
#pragma once

#include <QComboBox>
#include <QSyntaxHighlighter>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <filesystem>
#include <optional>

#include "actions/MarkdownAction.h"
#include "app/MarkdownPreviewPage.h"
#include "app/WebPageView.h"

class QTextEdit;

namespace qv::app {

// A pop-up that says when it is about to open, so that its list can be rebuilt first.
class TemplatePopupButton : public QComboBox {
  Q_OBJECT
 public:
  using QComboBox::QComboBox;
  void showPopup() override;
 signals:
  void aboutToShowPopup();
};

// Colours a page source for display only: the layout shows the runs, the text carries nothing, so
// copying or saving the source takes no colour.
class SourceColoringHighlighter : public QSyntaxHighlighter {
  Q_OBJECT
 public:
  using QSyntaxHighlighter::QSyntaxHighlighter;
  // REQUIRES: runs in text order, not overlapping (sourceColoring gives them so).
  void setRuns(QList<ColoredRun> runs);

 protected:
  void highlightBlock(const QString& text) override;

 private:
  QList<ColoredRun> runs_;
};

class MarkdownPreviewController : public QWidget {
  Q_OBJECT
 public:
  struct Folders {
    std::filesystem::path resources;          // holds "markdown_preview.html" and "CSSTemplates"
    std::filesystem::path applicationSupport;  // the page's base; holds the user's "CSSTemplates"
  };
  // The resources and the application's data folder of this process.
  static Folders defaultFolders();

  // `openInBrowser` receives the clicked web and mail links (the desktop's browser when empty).
  explicit MarkdownPreviewController(Folders folders = defaultFolders(), WebPageView::OpenInBrowser openInBrowser = {},
                                     WebPageView::Engine engine = WebPageView::defaultEngine(),
                                     QWidget* parent = nullptr);

  static MarkdownPreviewController& shared();
  // Shows the shared window with `html` as its page.
  static void showPreviewWithHTMLString(const QString& html);

  const QString& markdownHTML() const { return markdownHTML_; }
  void setMarkdownHTML(const QString& html) { markdownHTML_ = html; }
  // Stores `html` and rebuilds the page from the template with the default style sheet.
  void setHTMLString(const QString& html);
  // Rebuilds the page from `templateUrl` with the style sheet `cssTemplateUrl` (none: the default).
  // An unreadable template logs "Error loading template: <reason>" and leaves the page as it was.
  void updateWithTemplateURL(const QUrl& templateUrl, const std::optional<QUrl>& cssTemplateUrl);
  // Colours the source view's tags blue and their quoted values red (display only), in Courier 14.
  void updateFormattingColoring();

  QStringList arrayOfBuiltInCSS() const;
  // The user's style-sheet files; an unreadable folder logs "Error: <reason>" and gives none.
  QStringList arrayOfUserCSS() const;
  // Refills the template pop-up: the built-in names, then a separator and the user's files.
  void menuNeedsUpdate();

  WebPageView& webView() { return *webView_; }
  QTextEdit& sourceTextView() { return *sourceTextView_; }
  TemplatePopupButton& templatePopupButton() { return *templatePopupButton_; }

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  std::filesystem::path userStyleSheetFolder() const;

  Folders folders_;
  WebPageView* webView_;
  QTextEdit* sourceTextView_;
  TemplatePopupButton* templatePopupButton_;
  SourceColoringHighlighter* coloring_;
  QString markdownHTML_;
};

// Hands the Markdown action's previews to the shared window.
class MarkdownPreviewWindowPresenter : public MarkdownPreviewPresenter {
 public:
  void showPreviewWithHTMLString(const String& html) override;
};

}  // namespace qv::app
