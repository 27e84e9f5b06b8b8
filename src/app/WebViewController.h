// WebViewController shows one page inside another view (the release notes of the Updates pane).
// Links to local pages open in place; any other followed link goes to the browser and the view
// keeps its page.
#pragma once

#include <QDir>
#include <QTextBrowser>
#include <functional>
#include <optional>

namespace qv::app {

class WebViewController : public QTextBrowser {
  Q_OBJECT
 public:
  explicit WebViewController(std::function<void(const QUrl&)> openInBrowser, QWidget* parent = nullptr);

  // Shows the file `name` ("releasenotes.html") of `resources`; nothing when it is missing.
  void loadBundledFile(const QDir& resources, const QString& name);
  std::optional<QUrl> url() const { return url_; }

 public slots:
  void followLink(const QUrl& link);

 private:
  std::function<void(const QUrl&)> openInBrowser_;
  std::optional<QUrl> url_;
};

}  // namespace qv::app
