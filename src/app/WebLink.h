// WebLink names the maker's web pages the menus and the preferences open, each with its fixed
// address. openWebLink hands a page to the desktop's browser, or beeps when its address does not
// form a URL.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace qv::app {

enum class WebLink { home, documentation, agentHome, agentDocumentation, forums, appcast, twitter, facebook };

QString webLinkAddress(WebLink link);

// `open` is the desktop's opener (QDesktopServices::openUrl in the application).
void openWebLink(WebLink link, const std::function<void(const QUrl&)>& open, const std::function<void()>& beep);

}  // namespace qv::app
