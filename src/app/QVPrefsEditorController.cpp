/*
 * Builds the font and colour rows of the pane and keeps the colour wells, the stored defaults and
 * a blended sample in step. A user's pick in a well runs a handler that writes the default and
 * then posts a notice; a reset goes the other way, removing the default and loading the well from
 * what remains. updateAdjustedLineColor reads the current-line well, not the stored value, so the
 * well must be set before the call. The slots test their widget pointers because these stay null
 * until viewDidLoad has run.
 */
#include "app/QVPrefsEditorController.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QPushButton>
#include <QSet>
#include <algorithm>

#include "app/PreferenceBindings.h"
#include "helpers/QVPreferences.h"
#include "platform/DistributedNotificationCenter.h"
#include "ui_platform/ColorConversion.h"
#include "ui_platform/QtString.h"

namespace qv::app {
namespace {

const QString invisiblesColorKey = QStringLiteral("TextEditorInvisiblesColor");
const QString currentLineColorKey = QStringLiteral("TextEditorCurrentLineColor2");

class SystemFontFamilies : public FontFamilySource {
 public:
  QStringList families() const override { return QFontDatabase::families(); }
  QStringList fixedPitchFamilies() const override {
    QStringList fixed;
    for (const QString& family : QFontDatabase::families()) {
      if (QFontDatabase::isFixedPitch(family)) fixed << family;
    }
    return fixed;
  }
};

// By character code, as the platform's plain string comparison orders.
QStringList sortedByCode(QStringList names) {
  // QString's < compares code units, so capitals sort before small letters: "Zapfino" comes before
  // "arial", as Z is 0x5A and a is 0x61.
  std::sort(names.begin(), names.end());
  return names;
}

// Gives an invalid QColor when the preferences yield no colour for the key, which
// updateAdjustedLineColor takes as nothing to blend.
QColor storedColor(const QString& key) {
  const std::optional<Color> color = QVPreferences::colorForKey(ui::fromQString(key));
  return color ? ui::toQColor(*color) : QColor();
}

void postDistributed(const QString& name) {
  platform::DistributedNotificationCenter::defaultCenter()->post(ui::fromQString(name));
}

}  // namespace

const FontFamilySource& FontFamilySource::system() {
  // A function-local static is made on the first call and lives until the program ends, so a pane
  // may keep a reference to it.
  static const SystemFontFamilies families;
  return families;
}

QVPrefsEditorController::QVPrefsEditorController(const FontFamilySource& fonts, NotificationPoster post, QWidget* parent)
    : QVPrefsViewController(parent), fonts_(fonts), post_(post ? std::move(post) : NotificationPoster(&postDistributed)) {}

QStringList QVPrefsEditorController::richFontFamilyList() const { return sortedByCode(fonts_.families()); }

QStringList QVPrefsEditorController::plainFontFamilyList() {
  if (!plainList_) {
    const QStringList fixed = fonts_.fixedPitchFamilies();
    const QSet<QString> unique(fixed.begin(), fixed.end());
    // A QSet has no defined order, so the sort must follow the removal of duplicates. An empty
    // result is cached too, since the optional is then set.
    plainList_ = sortedByCode(QStringList(unique.begin(), unique.end()));
  }
  return *plainList_;
}

QList<double> QVPrefsEditorController::sizeList() { return {9, 10, 12, 13, 14, 15, 16, 18, 24}; }

void QVPrefsEditorController::setAdjustedLineColor(const QColor& color) {
  adjustedLineColor_ = color;
  if (lineSample_ != nullptr) {
    // name() gives #rrggbb without alpha, so the label shows the blend as opaque.
    lineSample_->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid palette(mid); padding: 2px 8px;")
                                   .arg(color.name()));
  }
  emit adjustedLineColorChanged(color);
}

void QVPrefsEditorController::updateAdjustedLineColor() {
  if (currentLineColorControl_ == nullptr) return;
  const QColor well = currentLineColorControl_->color().toRgb();
  if (!well.isValid()) return;  // nothing to blend: keep the previous sample
  constexpr double fraction = 0.45;
  // Each channel, alpha included, becomes 0.55 of white plus 0.45 of the well's value. Opaque
  // black gives 0.55 for red, green and blue, which name() writes as #8c8c8c, and 1 for alpha; a
  // white well stays white.
  const auto toward = [](double white, double other) { return white * (1 - fraction) + other * fraction; };
  setAdjustedLineColor(QColor::fromRgbF(static_cast<float>(toward(1, well.redF())),
                                        static_cast<float>(toward(1, well.greenF())),
                                        static_cast<float>(toward(1, well.blueF())),
                                        static_cast<float>(toward(1, well.alphaF()))));
}

void QVPrefsEditorController::resetInvisiblesColor() {
  QVPreferences::removeObjectForKey(ui::fromQString(invisiblesColorKey));
  if (invisiblesColorControl_ != nullptr) {
    // Without the blocker, a colorChanged sent by setColor would reach the handler made in
    // viewDidLoad and store the default again as if the user had chosen it.
    const QSignalBlocker quiet(invisiblesColorControl_);
    invisiblesColorControl_->setColor(storedColor(invisiblesColorKey));
  }
}

void QVPrefsEditorController::resetCurrentLineColor() {
  QVPreferences::removeObjectForKey(ui::fromQString(currentLineColorKey));
  if (currentLineColorControl_ != nullptr) {
    const QSignalBlocker quiet(currentLineColorControl_);
    currentLineColorControl_->setColor(storedColor(currentLineColorKey));
    // With the well's signal blocked, its handler cannot refresh the sample, so that is done here.
    updateAdjustedLineColor();
  }
}

void QVPrefsEditorController::showEvent(QShowEvent* event) {
  QVPrefsViewController::showEvent(event);
  updateAdjustedLineColor();
}

void QVPrefsEditorController::viewDidLoad() {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(24, 20, 24, 20);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(10);

  // A stored font name need not be a family name: the family of the font in use shows then.
  const auto addFontRow = [&](int row, const QString& label, const QString& familyKey, const QString& sizeKey,
                              const QStringList& families, const Font& inUse) {
    grid->addWidget(new QLabel(label, this), row, 0, Qt::AlignRight);
    QComboBox* family = stringChoice(familyKey, this);
    fillStringChoice(*family, familyKey, families, ui::toQString(inUse.familyName));
    family->setMinimumWidth(220);
    grid->addWidget(family, row, 1, 1, 2);
    grid->addWidget(sizeChoice(sizeKey, sizeList(), this), row, 3);
  };
  addFontRow(0, QStringLiteral("Rich text font:"), QStringLiteral("TextEditorRichFont"),
             QStringLiteral("TextEditorRichFontSize"), richFontFamilyList(), QVPreferences::defaultRichFont());
  addFontRow(1, QStringLiteral("Plain text font:"), QStringLiteral("TextEditorPlainFont"),
             QStringLiteral("TextEditorPlainFontSize"), plainFontFamilyList(), QVPreferences::defaultPlainFont());

  const auto addColorRow = [&](int row, const QString& label, const QString& key, void (QVPrefsEditorController::*reset)()) {
    grid->addWidget(new QLabel(label, this), row, 0, Qt::AlignRight);
    auto* well = new ColorWellButton(this);
    // The well is filled before its colorChanged is connected below, so loading the stored colour
    // neither writes it back nor posts a notice.
    well->setColor(storedColor(key));
    grid->addWidget(well, row, 1);
    auto* resetButton = new QPushButton(QStringLiteral("Reset"), this);
    connect(resetButton, &QPushButton::clicked, this, reset);
    grid->addWidget(resetButton, row, 2, Qt::AlignLeft);
    return well;
  };
  invisiblesColorControl_ = addColorRow(2, QStringLiteral("Invisibles colour:"), invisiblesColorKey,
                                        &QVPrefsEditorController::resetInvisiblesColor);
  currentLineColorControl_ = addColorRow(3, QStringLiteral("Current line colour:"), currentLineColorKey,
                                         &QVPrefsEditorController::resetCurrentLineColor);
  lineSample_ = new QLabel(QStringLiteral("Current line"), this);
  grid->addWidget(lineSample_, 3, 3);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(4, 1);

  // The write comes before the post, because a listener may read the key as soon as it hears the
  // notice. A colour that fromQColor cannot convert leaves the stored one as it was.
  connect(invisiblesColorControl_, &ColorWellButton::colorChanged, this, [this](const QColor& color) {
    if (const std::optional<Color> stored = ui::fromQColor(color)) {
      QVPreferences::setColor(*stored, ui::fromQString(invisiblesColorKey));
    }
    post_(invisiblesColorChangedNotification);
  });
  connect(currentLineColorControl_, &ColorWellButton::colorChanged, this, [this](const QColor& color) {
    if (const std::optional<Color> stored = ui::fromQColor(color)) {
      QVPreferences::setColor(*stored, ui::fromQString(currentLineColorKey));
    }
    post_(currentLineColorChangedNotification);
    updateAdjustedLineColor();
  });
  // Needs both the well and lineSample_ in place, so it comes last. With no valid colour in the
  // well, the label stays unstyled.
  updateAdjustedLineColor();
}

}  // namespace qv::app
