/*
 * Runs the sheet that edits a list as plain text. The constructor builds the widgets, then loads
 * name and list from the atom and shows the list through `text`; `finishEditing` takes the reverse
 * path through `rows` and writes both parameters back. Between the two, edits live only in the
 * widgets, and `batchList_` keeps what was read. `text` and `rows` must stay inverses, or opening
 * the sheet and pressing Done would alter the list.
 */
#include "cleaner_editor/TextListEditorViewController.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "editor/textview/QVCoreTextView.h"
#include "helpers/QVPreferences.h"
#include "platform/FontManager.h"
#include "platform/StringTable.h"
#include "ui_platform/FontConversion.h"
#include "ui_platform/QtString.h"

namespace qv::cleaner_editor {

using ui::fromQString;
using ui::toQString;

namespace {

constexpr double kFontSize = 12;
constexpr double kTabInterval = 144;
constexpr int kZoomPercent = 125;

}  // namespace

TextListEditorViewController::TextListEditorViewController(ActionAtomPtr atom, String startListName, QWidget* parent)
    : QDialog(parent), atom_(std::move(atom)), startListName_(std::move(startListName)) {
  setWindowTitle(tr("List Editor"));
  setWindowModality(Qt::WindowModal);

  nameField_ = new QLineEdit;
  nameField_->setObjectName(QStringLiteral("listNameField"));
  textView_ = new editor::QVCoreTextView;
  textView_->setObjectName(QStringLiteral("textView"));
  // The rows are parsed from characters alone, so formatting would have no place in the list.
  textView_->setRichText(false);
  textView_->setUseDarkBackground(QVPreferences::boolForKey(u"TextEditorUseDarkBackground"));
  textView_->setFont(ui::toQFont(platform::FontManager::shared()->userFixedPitchFontOfSize(kFontSize)));
  textView_->setTabStopDistance(kTabInterval);
  // TAB separates the columns and is part of the data, so invisible characters are shown and long
  // rows stay unwrapped, one line to a row.
  textView_->setShowInvisibles(true);
  textView_->setShowLineNumbers(true);
  textView_->setWrapTextLines(false);
  textView_->setStandardInsetSize(QSizeF(10, 10));
  textView_->setZoomFactor(kZoomPercent);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);  // in the dialog before its default is set
  QPushButton* done = buttons->addButton(tr("Done"), QDialogButtonBox::AcceptRole);
  done->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &TextListEditorViewController::finishEditing);
  connect(buttons, &QDialogButtonBox::rejected, this, &TextListEditorViewController::cancelEditing);

  findField_ = new QLineEdit;
  findField_->setObjectName(QStringLiteral("findField"));
  findField_->setPlaceholderText(tr("Find"));
  findField_->setClearButtonEnabled(true);
  findField_->hide();
  // Each change searches again from the start. Otherwise, with "ab" selected, typing "c" would
  // search after that selection and skip an "abc" at the same spot.
  connect(findField_, &QLineEdit::textChanged, this, [this] {
    textView_->moveCursor(QTextCursor::Start);
    findNext();
  });
  connect(findField_, &QLineEdit::returnPressed, this, &TextListEditorViewController::findNext);
  auto* findShortcut = new QShortcut(QKeySequence::Find, this);
  connect(findShortcut, &QShortcut::activated, this, &TextListEditorViewController::showFind);

  auto* nameRow = new QFormLayout;
  nameRow->addRow(tr("List Name:"), nameField_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(nameRow);
  layout->addWidget(findField_);
  layout->addWidget(textView_, 1);
  layout->addWidget(buttons);

  // Comes after the widgets are built because `setListName` writes into the name field. Section
  // rows are kept on reading so that they appear in the text and survive Done.
  if (atom_) {
    setListName(atom_->stringParamWithKey(u"list_name"));
    batchList_ = storedCCBatchList(*atom_, CCBatchList::SectionRows::keep);
  }
  textView_->setPlainText(toQString(text(batchList_)));
}

String TextListEditorViewController::listName() const { return fromQString(nameField_->text()); }

void TextListEditorViewController::setListName(const String& name) { nameField_->setText(toQString(name)); }

String TextListEditorViewController::text(const CCBatchList& list) { return list.exportData(); }

std::vector<CCListItem> TextListEditorViewController::rows(StringView text) {
  CCBatchList parsed;
  // Parsing goes through a temporary list so that only its rows are used; its other fields are
  // dropped.
  parsed.importData(text, false);
  // A member of a local object is not moved implicitly on return; without std::move the rows would
  // be copied.
  return std::move(parsed.list);
}

void TextListEditorViewController::showFind() {
  findField_->show();
  findField_->setFocus();
  findField_->selectAll();
}

// Searches forward from the cursor, then once more from the top. The second search also covers the
// text before the cursor, so false means that the needle occurs nowhere. An empty needle answers
// false without moving the cursor.
bool TextListEditorViewController::findNext() {
  const QString needle = findField_->text();
  if (needle.isEmpty()) return false;
  if (textView_->find(needle)) return true;
  textView_->moveCursor(QTextCursor::Start);
  return textView_->find(needle);
}

void TextListEditorViewController::finishEditing() {
  if (atom_) {
    atom_->setParamValue(Value(listName()), u"list_name");
    // Only the rows are replaced; the rest of `batchList_`, such as its number of columns, goes
    // back as it was read.
    batchList_.list = rows(textView_->string());
    atom_->setParamValue(Value(batchList_.dictionary()), u"batchlist");
  }
  accept();
}

void TextListEditorViewController::cancelEditing() {
  // The field may hold the atom's name or an edited one; resetting it lets a caller that reads
  // `listName()` after the close get the starting name.
  setListName(startListName_);
  reject();
}

String QVUserListTransformer::transformedValue(const String& value) {
  const String empty;
  return value == u"#none" ? platform::localizedString(u"Nein", {}, &empty) : value;
}

// Looks up the same "Nein" entry as `transformedValue`, so "#none" becomes the shown word and that
// word becomes "#none" again. Both functions must use the same key.
String QVUserListTransformer::reverseTransformedValue(const String& value) {
  const String empty;
  return value == platform::localizedString(u"Nein", {}, &empty) ? String(u"#none") : value;
}

}  // namespace qv::cleaner_editor
