/*
 * Builds an editor window in one pass from the constructor: size and toolbar, then a position on
 * the primary screen, then the content if there is a document. A corner remembered for the whole
 * process links each window's place to that of the window made before it.
 */
#include "editor/window/QVTextDocumentWindowController.h"

#include <QGuiApplication>
#include <QScreen>

#include "editor/window/QVTextContentViewController.h"
#include "editor/window/TextEditorToolbarHandler.h"
#include "helpers/QVPreferences.h"

namespace qv::editor {

namespace {

constexpr int cascadeStep = 24;
constexpr int cascadeMargin = 40;

std::optional<QPoint>& lastCascadedTopLeft() {
  static std::optional<QPoint> last;
  return last;
}

}  // namespace

QPoint cascadedTopLeft(std::optional<QPoint> previous, QSize size, const QRect& available) {
  const QPoint start = available.topLeft() + QPoint(cascadeMargin, cascadeMargin);
  if (!previous) return start;
  const QPoint next = *previous + QPoint(cascadeStep, cascadeStep);
  // QRect::right() is left + width - 1, so + 1 gives the true edge. In a 1440 x 900 area at (0,
  // 0), windows of 820 x 560 go from (40, 40) in steps to (328, 328); the next, at 352, would
  // reach down to 912, so it goes back to (40, 40).
  const bool fits = next.x() + size.width() <= available.right() + 1 && next.y() + size.height() <= available.bottom() + 1;
  return fits ? next : start;
}

QVTextDocumentWindowController::QVTextDocumentWindowController(const ui::ActionRouter& router, QVClient& client,
                                                               EditorDocumentPort* document, QObject* parent)
    : QObject(parent), router_(router), client_(client), document_(document), window_(std::make_unique<QVEditWindow>()) {
  windowDidLoad();
}

// The window is destroyed only after this body, so it must first drop its two pointers to the
// controller.
QVTextDocumentWindowController::~QVTextDocumentWindowController() { window_->setWindowController(nullptr, nullptr); }

QVTextView* QVTextDocumentWindowController::firstTextView() const {
  return textEditorController_ != nullptr ? textEditorController_->textView() : nullptr;
}

void QVTextDocumentWindowController::windowDidLoad() {
  window_->setWindowController(this, this);
  // The size comes before the placing below, which uses it to test whether the window fits.
  window_->resize(820, 560);
  toolbarHandler_ = new TextEditorToolbarHandler(router_, this);
  window_->addToolBar(toolbarHandler_->toolbar());
  window_->setUnifiedTitleAndToolBarOnMac(true);

  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    const QPoint at = cascadedTopLeft(lastCascadedTopLeft(), window_->size(), screen->availableGeometry());
    window_->move(at);
    lastCascadedTopLeft() = at;
  }
  setupWindowForDocument();
}

void QVTextDocumentWindowController::setupWindowForDocument() {
  if (document_ == nullptr) return;
  textEditorController_ = new QVTextContentViewController(client_);
  textEditorController_->ensureViewLoaded();
  textEditorController_->setupBasicStateWithRichText(document_->isRichText());
  document_->finishSetupWithController(*textEditorController_);
  window_->setContentView(textEditorController_);
  textEditorController_->setZoomFactor(QVPreferences::integerForKey(u"TextEditorDefaultZoom"));
}

}  // namespace qv::editor
