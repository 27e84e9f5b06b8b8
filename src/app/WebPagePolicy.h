// What the preview and notes windows let their pages do. Pure functions; no window is needed.
//
// Their pages come from user text (the Markdown preview) or from the resources (the notes), and run
// no script. A page may move only among the resources' own pages; the user's clicks on web and
// mail links go to the browser, and nothing else leaves the window.
#pragma once

#include <QList>
#include <QUrl>

#include "app/NavigationPolicy.h"

namespace qv::app {

enum class NavigationKind { LinkClicked, Other };

// The decision for a navigation of a page:
//  - a clicked http, https or mailto link: to the browser, the page stays;
//  - a file under `bundledPages` (whole path components compared): loads in the window;
//  - the page the window sets itself (a data: URL, about:blank), when no link was clicked: loads;
//  - anything else (other schemes, files elsewhere, pages that move on by themselves): refused.
NavigationDecision decidePagePolicy(const QUrl& url, NavigationKind kind, const QUrl& bundledPages);

// Whether a page may load the resource `url` (a style sheet, an image): a file only when it lies
// under one of `folders`; data: URLs always; anything else never (the windows fetch nothing).
bool mayLoadResource(const QUrl& url, const QList<QUrl>& folders);

}  // namespace qv::app
