/*
 * Holds four option flags, mirrors them in check boxes and converts them to and from letters.
 * Clicks reach a flag through the handler that addBox connects; code reaches it through the
 * setters, which store the flag first and then update the box. The show and hide events share
 * open_, which pairs each close with an earlier opening.
 */
#include "cleaner_editor/QVRegexOptionsController.h"

#include <QCheckBox>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/StringTable.h"
#include "platform/CaseMapping.h"
#include "ui_platform/QtString.h"

namespace qv::cleaner_editor {
namespace {

QString localized(const char16_t* key) { return ui::toQString(platform::localizedString(key)); }

void showChecked(QCheckBox* box, bool on) {
  if (box->isChecked() != on) box->setChecked(on);
}

}  // namespace

QVRegexOptionsController::QVRegexOptionsController(QWidget* parent) : QFrame(parent, Qt::Popup) {
  setObjectName(QStringLiteral("QVRegexOptionsController"));
  setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 10, 12, 10);
  layout->setSpacing(6);
  auto* heading = new QLabel(localized(u"Regular Expression Options"), this);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  layout->addWidget(heading);
  // The layout must already exist here, because addBox appends to it. Each box takes its first
  // state from its flag's member initializer.
  matchLinesBox_ = addBox(localized(u"^ and $ match at line breaks (m)"), &QVRegexOptionsController::matchLines_);
  dotMatchesAllBox_ = addBox(localized(u". matches line breaks (s)"), &QVRegexOptionsController::dotMatchesAll_);
  unicodeWordsBox_ = addBox(localized(u"Unicode word boundaries (w)"), &QVRegexOptionsController::unicodeWords_);
  allowCommentsBox_ = addBox(localized(u"Allow white space and comments (x)"), &QVRegexOptionsController::allowComments_);
}

QCheckBox* QVRegexOptionsController::addBox(const QString& title, bool QVRegexOptionsController::*flag) {
  auto* box = new QCheckBox(title, this);
  box->setChecked(this->*flag);
  layout()->addWidget(box);
  connect(box, &QCheckBox::toggled, this, [this, flag](bool on) { this->*flag = on; });
  return box;
}

// The argument's assignment runs before showChecked, so the flag is already new when the box emits
// toggled, and the handler just stores the same value again.
void QVRegexOptionsController::setMatchLines(bool on) { showChecked(matchLinesBox_, matchLines_ = on); }
void QVRegexOptionsController::setDotMatchesAll(bool on) { showChecked(dotMatchesAllBox_, dotMatchesAll_ = on); }
void QVRegexOptionsController::setUnicodeWords(bool on) { showChecked(unicodeWordsBox_, unicodeWords_ = on); }
void QVRegexOptionsController::setAllowComments(bool on) { showChecked(allowCommentsBox_, allowComments_ = on); }

String QVRegexOptionsController::lettersFor(bool matchLines, bool dotMatchesAll, bool unicodeWords, bool allowComments) {
  String letters;
  for (const auto& [on, letter] : {std::pair{matchLines, u'm'}, std::pair{dotMatchesAll, u's'},
                                   std::pair{unicodeWords, u'w'}, std::pair{allowComments, u'x'}}) {
    if (!on) continue;
    // The comma goes before every letter but the first: matchLines and allowComments give "m",
    // then "m,x".
    if (!letters.empty()) letters += u',';
    letters += letter;
  }
  return letters;
}

void QVRegexOptionsController::setRegexOptions(StringView letters) {
  const String lower = platform::lowercase(letters);
  const auto has = [&lower](char16_t letter) { return lower.find(letter) != String::npos; };
  setMatchLines(has(u'm'));
  setDotMatchesAll(has(u's'));
  setUnicodeWords(has(u'w'));
  setAllowComments(has(u'x'));
}

void QVRegexOptionsController::showRelativeTo(QWidget* anchor) {
  // Sizing comes first because the placement below uses width() and height().
  adjustSize();
  if (anchor != nullptr) {
    QPoint position = anchor->mapToGlobal(QPoint(anchor->width(), 0));
    if (const QScreen* screen = anchor->screen()) {
      const QRect available = screen->availableGeometry();
      // With an anchor from x 900 to 1000, a popover 250 wide and a right limit of 1100, 1000 +
      // 250 is too far, so x becomes 900 - 250 = 650.
      if (position.x() + width() > available.right()) position.setX(anchor->mapToGlobal(QPoint(0, 0)).x() - width());
      // The inner max keeps the upper bound from falling below the lower one, which std::clamp
      // requires; a popover taller than the screen starts at its top.
      position.setY(std::clamp(position.y(), available.top(), std::max(available.top(), available.bottom() - height())));
    }
    move(position);
  }
  show();
}

void QVRegexOptionsController::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  open_ = true;
}

void QVRegexOptionsController::hideEvent(QHideEvent* event) {
  QFrame::hideEvent(event);
  if (!open_) return;
  // Cleared before the signal, so a slot that hides the popover again causes no second one.
  open_ = false;
  emit dismissed(this);
}

}  // namespace qv::cleaner_editor
