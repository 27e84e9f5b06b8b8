// QVPrefsEditorController is the Text Editing pane: the default fonts of rich and plain documents
// with their sizes, and the colours of invisible characters and of the current line.
//
// What callers may rely on:
//  - richFontFamilyList is every family the font source offers; plainFontFamilyList the families
//    of its fixed-pitch fonts, each once, read from the source on the first call only and cached.
//    Both are sorted by character code (not by locale).
//  - A change of the invisibles well stores "TextEditorInvisiblesColor" and posts
//    "QVAppearanceInvisiblesColorChangedNotification"; a change of the current-line well stores
//    "TextEditorCurrentLineColor2", posts "QVAppearanceCurrentLineColorChangedNotification" and
//    updates adjustedLineColor. Each change posts once.
//  - adjustedLineColor is white blended 45 per cent toward the current-line colour (a sample of
//    the highlight); blue until the pane is shown.
//  - The resets remove their one key, so the registered default applies again, and show it.
//
// Main thread only.
#pragma once

#include <QColor>
#include <QLabel>
#include <QStringList>
#include <functional>
#include <optional>

#include "app/ColorWellButton.h"
#include "app/QVPrefsViewController.h"

namespace qv::app {

// The installed font families.
class FontFamilySource {
 public:
  virtual ~FontFamilySource() = default;
  virtual QStringList families() const = 0;
  virtual QStringList fixedPitchFamilies() const = 0;
  // The system's families (QFontDatabase).
  static const FontFamilySource& system();
};

class QVPrefsEditorController : public QVPrefsViewController {
  Q_OBJECT

 public:
  using NotificationPoster = std::function<void(const QString& name)>;
  inline static const QString invisiblesColorChangedNotification =
      QStringLiteral("QVAppearanceInvisiblesColorChangedNotification");
  inline static const QString currentLineColorChangedNotification =
      QStringLiteral("QVAppearanceCurrentLineColorChangedNotification");

  // `post` sends a notice to every process of the session; by default through the distributed
  // notification centre. REQUIRES: `fonts` outlives the pane.
  explicit QVPrefsEditorController(const FontFamilySource& fonts = FontFamilySource::system(),
                                   NotificationPoster post = {}, QWidget* parent = nullptr);

  QString keyName() const override { return QStringLiteral("editor"); }
  QString itemLabel() const override { return QStringLiteral("Text Editing"); }
  std::optional<QString> imageName11() const override { return QStringLiteral("textbox"); }

  QStringList richFontFamilyList() const;
  QStringList plainFontFamilyList();
  static QList<double> sizeList();

  QColor adjustedLineColor() const { return adjustedLineColor_; }
  void setAdjustedLineColor(const QColor& color);
  ColorWellButton* invisiblesColorControl() const { return invisiblesColorControl_; }
  ColorWellButton* currentLineColorControl() const { return currentLineColorControl_; }

 public slots:
  void updateAdjustedLineColor();
  void resetInvisiblesColor();
  void resetCurrentLineColor();

 signals:
  void adjustedLineColorChanged(const QColor& color);

 protected:
  void viewDidLoad() override;
  void showEvent(QShowEvent* event) override;
  QStyle::StandardPixmap fallbackIcon() const override { return QStyle::SP_FileDialogContentsView; }

 private:
  const FontFamilySource& fonts_;
  NotificationPoster post_;
  QColor adjustedLineColor_ = Qt::blue;
  std::optional<QStringList> plainList_;
  ColorWellButton* invisiblesColorControl_ = nullptr;
  ColorWellButton* currentLineColorControl_ = nullptr;
  QLabel* lineSample_ = nullptr;
};

}  // namespace qv::app
