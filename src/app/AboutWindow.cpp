/*
 * Builds the About dialog from a tab bar and two pages that share one layout, with one page
 * visible at a time. The tab bar holds the current index and tabs_ holds the pages in the same
 * order; showTab brings both into line and then resizes the window. Activation is announced
 * through the notification center, which the statistics page listens to, so the window never calls
 * that page's refresh itself. The credits are read and styled once, during construction.
 */
#include "app/AboutWindow.h"

#include <QApplication>
#include <QEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QFile>
#include <QLabel>
#include <QTabBar>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/AboutStats.h"
#include "helpers/KQAttributedStringLinks.h"
#include "platform/NotificationCenter.h"
#include "ui_platform/QtString.h"
#include "ui_platform/TextDocumentConversion.h"

namespace qv::app {
namespace {

const QSize kAppInfoSize(480, 560);
const QSize kCreditsSize(480, 400);

}  // namespace

AboutWindow::AboutWindow(Contents contents, const TokenNameLookup& names, QWidget* parent)
    : QDialog(parent), tabControl_(new QTabBar(this)) {
  setObjectName(QStringLiteral("AboutWindow"));
  setWindowTitle(tr("About Quorvane"));
  tabControl_->addTab(tr("App Info"));
  tabControl_->addTab(tr("Credits"));
  tabControl_->setDocumentMode(true);
  tabControl_->setExpanding(false);
  // The order must match the addTab calls, since a tab's index picks its page. The two calls also
  // set stats_ and credits_, which the accessors dereference.
  tabs_ = {makeAppInfo(contents, names), makeCredits(contents.creditsPath)};

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 8, 0, 0);
  layout->addWidget(tabControl_, 0, Qt::AlignHCenter);
  for (QWidget* tab : tabs_) layout->addWidget(tab, 1);
  // Connected only after the tabs are added and tabs_ is filled, so the change to the first tab
  // has already passed unheard. The explicit showTab(0) below therefore does the first hiding and
  // sizing.
  connect(tabControl_, &QTabBar::currentChanged, this, &AboutWindow::showTab);
  showTab(0);
}

QString AboutWindow::versionText(const BundleVersion& version) {
  return tr("Version %1 (%2)").arg(version.shortVersion, version.build);
}

QWidget* AboutWindow::makeAppInfo(const Contents& contents, const TokenNameLookup& names) {
  auto* page = new QWidget(this);
  auto* icon = new QLabel(page);
  icon->setPixmap(contents.icon.pixmap(128, 128));
  icon->setAlignment(Qt::AlignCenter);
  auto* name = new QLabel(QStringLiteral("Quorvane"), page);
  QFont nameFont = name->font();
  nameFont.setPointSizeF(nameFont.pointSizeF() * 1.8);
  nameFont.setBold(true);
  name->setFont(nameFont);
  name->setAlignment(Qt::AlignCenter);
  auto* version = new QLabel(versionText(contents.version), page);
  version->setObjectName(QStringLiteral("appVersion"));
  version->setAlignment(Qt::AlignCenter);
  version->setTextInteractionFlags(Qt::TextSelectableByMouse);
  stats_ = new AboutStats(names, page);

  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(24, 12, 24, 20);
  layout->addWidget(icon);
  layout->addWidget(name);
  layout->addWidget(version);
  layout->addSpacing(12);
  layout->addWidget(stats_, 1);
  return page;
}

QWidget* AboutWindow::makeCredits(const QString& creditsPath) {
  credits_ = new QTextBrowser(this);
  credits_->setOpenExternalLinks(true);
  credits_->setFrameShape(QFrame::NoFrame);
  credits_->document()->setDocumentMargin(20);
  QFile file(creditsPath);
  // The empty browser is still returned, so the tab has a page and credits() a valid object.
  if (!file.open(QIODevice::ReadOnly)) return credits_;
  AttributedString text(ui::fromQString(QString::fromUtf8(file.readAll())));
  // Has to come before the conversion: the loop below restyles only the pieces of the document
  // that are anchors.
  kq_createHyperlinks(text);
  ui::setAttributedString(*credits_->document(), text);
  // The text carries no font of its own; links take the palette's link look.
  QTextCursor all(credits_->document());
  all.select(QTextCursor::Document);
  QTextCharFormat font;
  font.setFont(QApplication::font());
  // Merging keeps properties the new format does not set, such as the anchors. It must precede the
  // link pass, because setFont also sets the underline and would undo the look given to links.
  all.mergeCharFormat(font);
  for (QTextBlock block = credits_->document()->begin(); block.isValid(); block = block.next()) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      if (!fragment.fragment().charFormat().isAnchor()) continue;
      QTextCursor link(credits_->document());
      link.setPosition(fragment.fragment().position());
      link.setPosition(fragment.fragment().position() + fragment.fragment().length(), QTextCursor::KeepAnchor);
      QTextCharFormat look;
      look.setForeground(palette().link());
      look.setFontUnderline(true);
      link.mergeCharFormat(look);
    }
  }
  return credits_;
}

int AboutWindow::currentTab() const { return tabControl_->currentIndex(); }

// Reached from the tab bar's signal and from direct calls. When the bar shows another index,
// setting it re-enters this method, where the indexes now agree, so the recursion ends after one
// level; the outer call then repeats the same settings harmlessly. An index outside tabs_, such as
// the bar's -1 for no tab, changes nothing.
void AboutWindow::showTab(int index) {
  if (index < 0 || size_t(index) >= tabs_.size()) return;
  if (tabControl_->currentIndex() != index) tabControl_->setCurrentIndex(index);  // comes back here
  for (size_t i = 0; i < tabs_.size(); ++i) tabs_[i]->setVisible(i == size_t(index));
  // The top edge stays where it is; the window grows or shrinks downwards.
  QRect frame = geometry();
  // QRect::setSize keeps the top-left corner and moves the right and bottom edges.
  frame.setSize(index == 0 ? kAppInfoSize : kCreditsSize);
  setGeometry(frame);
}

void AboutWindow::showAppInfoTab() {
  show();
  raise();
  activateWindow();
  showTab(0);
}

void AboutWindow::changeEvent(QEvent* event) {
  // Qt sends ActivationChange on losing activation too; the second test lets only the gain
  // through.
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    platform::NotificationCenter::defaultCenter().post(u"QVAboutStatisticsControllerWindowActivatedNotification");
  QDialog::changeEvent(event);
}

}  // namespace qv::app
