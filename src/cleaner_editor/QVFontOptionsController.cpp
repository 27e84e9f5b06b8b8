/*
 * Runs a popover of font criteria in which each value control is paired with a check box that
 * switches it on. The constructor builds the controls once, setParams ties them to a parameter
 * proxy and may be called again for another, and showRelativeTo picks the rows to show, refills
 * the name menus and places the popover. Each refill ends by reading the stored parameters back
 * into the controls, because it disturbs the selection. Hiding an open popover emits dismissed.
 */
#include "cleaner_editor/QVFontOptionsController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>

#include "cleaner_editor/ParameterBinder.h"
#include "engine/QV9ParamKey.h"
#include "platform/CaseMapping.h"
#include "platform/FontManager.h"
#include "platform/StringTable.h"
#include "ui_platform/PopoverPlacement.h"
#include "ui_platform/QtString.h"

namespace qv::cleaner_editor {
namespace {

QString localized(const char16_t* key) { return ui::toQString(platform::localizedString(key)); }

QCheckBox* makeFlag(QWidget* parent, const char16_t* label) { return new QCheckBox(localized(label), parent); }

// The width follows a fixed count of characters instead of the longest entry, so a long font name
// cannot widen the popover and filtering does not make it jump.
QComboBox* makeNameMenu(QWidget* parent) {
  auto* menu = new QComboBox(parent);
  menu->setMinimumContentsLength(24);
  menu->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  return menu;
}

QComboBox* makeTypefaceMenu(QWidget* parent) {
  auto* menu = new QComboBox(parent);
  int typeface = 0;
  // The position in this list becomes the item's data, from 0 for "No Change" to 4 for "Bold +
  // Italic", so reordering the names would change what stored numbers mean.
  for (const char16_t* name : {u"No Change", u"Plain", u"Bold", u"Italic", u"Bold + Italic"})
    menu->addItem(localized(name), typeface++);
  return menu;
}

QSpinBox* makeSizeField(QWidget* parent) {
  auto* field = new QSpinBox(parent);
  field->setRange(0, 999);
  field->setSuffix(QStringLiteral(" pt"));
  return field;
}

QLineEdit* makeLineField(QWidget* parent, const char16_t* placeholder) {
  auto* field = new QLineEdit(parent);
  field->setPlaceholderText(localized(placeholder));
  field->setClearButtonEnabled(true);
  return field;
}

// `names` sorted in code-unit order, keeping those whose lower-case form contains `filter`
// (already lower-cased; empty keeps all).
std::vector<String> sortedAndFiltered(std::vector<String> names, const String& filter) {
  // With the filter "hel", "Helvetica" stays and "Courier" goes. The match may be anywhere in the
  // name.
  if (!filter.empty()) {
    std::erase_if(names,
                  [&filter](const String& name) { return platform::lowercase(name).find(filter) == String::npos; });
  }
  std::sort(names.begin(), names.end());
  return names;
}

void fill(QComboBox& menu, const std::vector<String>& names) {
  menu.clear();
  for (const String& name : names) {
    const QString shown = ui::toQString(name);
    // The name is both the text and the data of the item, so a choice is identified by the font's
    // name and not by its position, which shifts with the filter.
    menu.addItem(shown, shown);
  }
}

}  // namespace

bool QVFontOptionsController::GridRow::isHidden() const {
  // isHidden tells whether a widget was hidden explicitly, so the answer is right even while the
  // popover itself is not on screen.
  return std::all_of(widgets_.begin(), widgets_.end(), [](const QWidget* widget) { return widget->isHidden(); });
}

void QVFontOptionsController::GridRow::setHidden(bool hidden) const {
  for (QWidget* widget : widgets_) widget->setHidden(hidden);
}

// As a Qt::Popup the frame closes by itself on a click outside it, so hideEvent is the one place
// that sees every way of closing.
QVFontOptionsController::QVFontOptionsController(QWidget* parent)
    : QFrame(parent, Qt::Popup),
      filterField_(makeLineField(this, u"Filter fonts")),
      useFontNameBox_(makeFlag(this, u"Font:")),
      fontNameMenu_(makeNameMenu(this)),
      useFamilyBox_(makeFlag(this, u"Family:")),
      familyMenu_(makeNameMenu(this)),
      useTypefaceBox_(makeFlag(this, u"Typeface:")),
      typefaceMenu_(makeTypefaceMenu(this)),
      useSizeBox_(makeFlag(this, u"Size:")),
      sizeField_(makeSizeField(this)),
      useSizeRangeBox_(makeFlag(this, u"Sizes:")),
      sizeRangeField_(makeLineField(this, u"10-14, 18")),
      exactFontRow_{useFontNameBox_, fontNameMenu_},
      familyFontRow_{useFamilyBox_, familyMenu_, useTypefaceBox_, typefaceMenu_},
      singleSizeRow_{useSizeBox_, sizeField_},
      multiSizeRow_{useSizeRangeBox_, sizeRangeField_} {
  setFrameShape(QFrame::StyledPanel);
  filterField_->setObjectName(QStringLiteral("nameFilter"));
  // Controls are named after the parameter they edit. useSizeRangeBox_ has no entry because it
  // shares the useSize key with useSizeBox_, and the name would occur twice.
  const std::pair<QWidget*, StringView> keyed[] = {
      {useFontNameBox_, QV9ParamKey::useFontName},  {fontNameMenu_, QV9ParamKey::fontName},
      {useFamilyBox_, QV9ParamKey::useFamily},      {familyMenu_, QV9ParamKey::fontFamily},
      {useTypefaceBox_, QV9ParamKey::useTypeface},  {typefaceMenu_, QV9ParamKey::fontTypeface},
      {useSizeBox_, QV9ParamKey::useSize},          {sizeField_, QV9ParamKey::fontSize},
      {sizeRangeField_, QV9ParamKey::fontSizeRange}};
  for (const auto& [control, key] : keyed) control->setObjectName(ui::toQString(key));

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(14, 12, 14, 12);
  layout->setHorizontalSpacing(10);
  layout->setVerticalSpacing(8);
  layout->addWidget(filterField_, 0, 0, 1, 2);
  const std::pair<QCheckBox*, QWidget*> rows[] = {{useFontNameBox_, fontNameMenu_},
                                                  {useFamilyBox_, familyMenu_},
                                                  {useTypefaceBox_, typefaceMenu_},
                                                  {useSizeBox_, sizeField_},
                                                  {useSizeRangeBox_, sizeRangeField_}};
  // Row 0 holds the filter, so the pairs take rows 1 to 5. Both size rows have a place of their
  // own, and viewWillAppear hides one of them.
  int row = 1;
  for (const auto& [flag, control] : rows) {
    layout->addWidget(flag, row, 0);
    layout->addWidget(control, row++, 1);
    // A value without its flag is not applied, so it is not edited either.
    connect(flag, &QCheckBox::toggled, control, &QWidget::setEnabled);
    // toggled comes only when a box changes, so the controls start disabled to match boxes that
    // start unchecked.
    control->setEnabled(false);
  }
  layout->setColumnStretch(1, 1);

  connect(filterField_, &QLineEdit::textEdited, this,
          [this](const QString& text) { setNameFilter(ui::fromQString(text)); });
  // When the selection is lost, the index becomes -1 and this signal comes too, which is the case
  // the slot handles.
  connect(familyMenu_, &QComboBox::currentIndexChanged, this,
          [this] { showStoredNameWhenMissing(*familyMenu_, QV9ParamKey::fontFamily); });
  connect(fontNameMenu_, &QComboBox::currentIndexChanged, this,
          [this] { showStoredNameWhenMissing(*fontNameMenu_, QV9ParamKey::fontName); });
}

QVFontOptionsController::~QVFontOptionsController() = default;

// Called for each edit of the filter field, so both menus follow the typing.
void QVFontOptionsController::setNameFilter(String filter) {
  nameFilter_ = std::move(filter);
  rebuildFontLists();
}

void QVFontOptionsController::setParams(QVXParameterProxy* params) {
  // The old binder goes first, so the controls are no longer tied to the former proxy when the new
  // one is bound. A null proxy leaves them unbound.
  delete binder_;
  binder_ = nullptr;
  params_ = params;
  if (params_ == nullptr) return;
  binder_ = new ParameterBinder(*params_, this);
  binder_->bindFlag(useFontNameBox_, QV9ParamKey::useFontName);
  binder_->bindChoice(fontNameMenu_, QV9ParamKey::fontName);
  binder_->bindFlag(useFamilyBox_, QV9ParamKey::useFamily);
  binder_->bindChoice(familyMenu_, QV9ParamKey::fontFamily);
  binder_->bindFlag(useTypefaceBox_, QV9ParamKey::useTypeface);
  binder_->bindChoice(typefaceMenu_, QV9ParamKey::fontTypeface);
  binder_->bindFlag(useSizeBox_, QV9ParamKey::useSize);
  binder_->bindNumber(sizeField_, QV9ParamKey::fontSize);
  // Both size boxes edit the same flag, since the single size and the size range are two views of
  // one criterion.
  binder_->bindFlag(useSizeRangeBox_, QV9ParamKey::useSize);
  binder_->bindText(sizeRangeField_, QV9ParamKey::fontSizeRange);
}

// The two switches work independently: one chooses between a single size and a range, the other
// between family with typeface and an exact font. The name menus are refilled even when their row
// is hidden.
void QVFontOptionsController::viewWillAppear() {
  singleSizeRow_.setHidden(showMultipleSize_);
  multiSizeRow_.setHidden(!showMultipleSize_);
  familyFontRow_.setHidden(!showFontFamilies_);
  exactFontRow_.setHidden(showFontFamilies_);
  rebuildFontLists();
}

void QVFontOptionsController::showRelativeTo(QWidget& anchor) {
  // The order matters: the visible rows decide the size, and the size decides the position above
  // the anchor.
  viewWillAppear();
  adjustSize();
  move(ui::popoverPositionAbove(size(), anchor));
  show();
}

void QVFontOptionsController::rebuildFontLists() {
  // Lower-cased once here, as sortedAndFiltered expects; an upper-case letter left in the filter
  // would match nothing.
  const String filter = platform::lowercase(nameFilter_);
  const std::shared_ptr<platform::FontManager> fonts = platform::FontManager::shared();
  fontFamilies_ = sortedAndFiltered(fonts->availableFontFamilies(), filter);
  fontNames_ = sortedAndFiltered(fonts->availableFonts(), filter);
  fill(*familyMenu_, fontFamilies_);
  fill(*fontNameMenu_, fontNames_);
  // Filling a menu leaves its first entry selected, so the stored names are selected again. Before
  // setParams there is nothing to restore.
  if (binder_ != nullptr) binder_->refreshAll();
}

void QVFontOptionsController::showStoredNameWhenMissing(QComboBox& menu, StringView key) {
  // A selected entry already shows its name. The placeholder matters at index -1, when the stored
  // font is not installed or the filter has removed it: a stored "Courier" then stays readable
  // under the filter "hel".
  if (menu.currentIndex() >= 0) return;
  const std::optional<Value> stored = params_ != nullptr ? params_->valueForKey(key) : std::nullopt;
  // A missing or non-text value clears the placeholder, so no name from an earlier state remains.
  menu.setPlaceholderText(stored && stored->isString() ? ui::toQString(*stored->string()) : QString());
}

void QVFontOptionsController::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  open_ = true;
}

void QVFontOptionsController::hideEvent(QHideEvent* event) {
  QFrame::hideEvent(event);
  // A hide event without a preceding show is ignored, so each showing gives one dismissed signal
  // at most.
  if (!open_) return;
  // Cleared before the signal, so a receiver that hides the popover again does not set off a
  // second one.
  open_ = false;
  emit dismissed(this);
}

}  // namespace qv::cleaner_editor
