// What the preview and notes pages may do: where navigations go and which resources load.
#include "app/WebPagePolicy.h"

#include <gtest/gtest.h>

namespace qv::app {
namespace {

TEST(WebPagePolicy, SendsClickedWebLinksOutKeepsBundledPagesInAndRefusesTheRest) {
  // The folder address ends in a slash. The resources-x case below begins with the same letters
  // but is another folder, so comparing names without that slash would let it in.
  const QUrl bundled = QUrl::fromLocalFile("/opt/quorvane/resources/");
  struct Case {
    const char* url;
    NavigationKind kind;
    NavigationDecision decision;
  };
  const Case cases[] = {
      {"https://example.org/", NavigationKind::LinkClicked, NavigationDecision::OpenInBrowser},
      {"HTTP://example.org/", NavigationKind::LinkClicked, NavigationDecision::OpenInBrowser},
      {"mailto:someone@example.org", NavigationKind::LinkClicked, NavigationDecision::OpenInBrowser},
      {"file:///opt/quorvane/resources/help/page.html", NavigationKind::LinkClicked, NavigationDecision::Allow},
      {"file:///opt/quorvane/resources/notes.html", NavigationKind::Other, NavigationDecision::Allow},
      {"data:text/html;charset=UTF-8,%3Cp%3Ex", NavigationKind::Other, NavigationDecision::Allow},
      {"about:blank", NavigationKind::Other, NavigationDecision::Allow},
      // A page that moves on by itself, files elsewhere, a climb out, and other schemes.
      {"https://example.org/", NavigationKind::Other, NavigationDecision::Refuse},
      {"data:text/html,x", NavigationKind::LinkClicked, NavigationDecision::Refuse},
      {"file:///etc/passwd", NavigationKind::LinkClicked, NavigationDecision::Refuse},
      {"file:///opt/quorvane/resources/../secret.html", NavigationKind::LinkClicked, NavigationDecision::Refuse},
      {"file:///opt/quorvane/resources-x/page.html", NavigationKind::LinkClicked, NavigationDecision::Refuse},
      {"javascript:alert(1)", NavigationKind::LinkClicked, NavigationDecision::Refuse},
      {"ftp://example.org/", NavigationKind::LinkClicked, NavigationDecision::Refuse},
      {"x-quorvane9://clean", NavigationKind::LinkClicked, NavigationDecision::Refuse},
  };
  for (const Case& c : cases) {
    // The address is added to the message, since a failure inside the loop would not otherwise
    // tell which case it was.
    EXPECT_EQ(decidePagePolicy(QUrl(c.url), c.kind, bundled), c.decision) << c.url;
  }
  // Without bundled pages (the preview), no file replaces the page.
  EXPECT_EQ(decidePagePolicy(QUrl("file:///opt/quorvane/resources/notes.html"), NavigationKind::LinkClicked, QUrl()),
            NavigationDecision::Refuse);
}

TEST(WebPagePolicy, LoadsOnlyFilesOfItsFoldersAndDataUrls) {
  // One folder ends in a slash and the other does not, and files in both must load.
  const QList<QUrl> folders = {QUrl::fromLocalFile("/res/CSSTemplates/"), QUrl::fromLocalFile("/home/u/CSSTemplates")};
  EXPECT_TRUE(mayLoadResource(QUrl("file:///res/CSSTemplates/Default.css"), folders));
  EXPECT_TRUE(mayLoadResource(QUrl("file:///home/u/CSSTemplates/mine.css"), folders));
  EXPECT_TRUE(mayLoadResource(QUrl("data:image/png;base64,AAAA"), folders));
  // Resolved, this path is /etc/passwd: the two steps up leave the folder that the text begins
  // with.
  EXPECT_FALSE(mayLoadResource(QUrl("file:///res/CSSTemplates/../../etc/passwd"), folders));
  EXPECT_FALSE(mayLoadResource(QUrl("file:///etc/passwd"), folders));
  EXPECT_FALSE(mayLoadResource(QUrl("https://tracker.example.org/pixel.png"), folders));
}

}  // namespace
}  // namespace qv::app
