// QVFontOptionsController is the popover of the font editors (QVSetFontAction, QVMatchFontAction):
// it edits the font parameters of one atom through the atom's parameter proxy, choosing a family
// and a typeface or one font by name, and one size or a list of sizes. A filter field narrows both
// font lists.
//
// What callers may rely on:
//  - `viewWillAppear` hides the rows the switches leave out: the single size when
//    `showMultipleSize`, else the size list; the exact-font row when `showFontFamilies`, else the
//    family and typeface rows. Then it rebuilds the font lists.
//  - The font lists are the shared font manager's families and fonts (PostScript names), each in
//    plain code-unit order (case-sensitive, not localized). With a filter, each keeps only the
//    entries whose lower-case form contains the lower-cased filter. They are rebuilt by
//    `viewWillAppear` and `setNameFilter`; typing into the filter field sets the filter.
//  - Each control writes its change through `params` at once: the use flags as Bools,
//    "font_family" and "font_name" as the chosen name, "font_typeface" and "font_size" as integers,
//    "font_size_range" as text. A stored family or font that the list lacks shows as the pop-up's
//    placeholder and stays stored until another is chosen. Without params the controls edit nothing.
//  - Every close (an outside click, Escape, close()) emits `dismissed` once per opening.
//
// REQUIRES: `params` outlives the controller. Main thread only.
#pragma once

#include <QFrame>
#include <vector>

#include "engine/QVXParameterProxy.h"
#include "platform/String.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace qv::cleaner_editor {

class ParameterBinder;

class QVFontOptionsController : public QFrame {
  Q_OBJECT
 public:
  // The controls of one grid row, hidden and shown together.
  class GridRow {
   public:
    GridRow(std::initializer_list<QWidget*> widgets) : widgets_(widgets) {}
    bool isHidden() const;
    void setHidden(bool hidden) const;

   private:
    std::vector<QWidget*> widgets_;
  };

  explicit QVFontOptionsController(QWidget* parent = nullptr);
  ~QVFontOptionsController() override;

  const GridRow& exactFontRow() const { return exactFontRow_; }
  const GridRow& familyFontRow() const { return familyFontRow_; }
  const GridRow& singleSizeRow() const { return singleSizeRow_; }
  const GridRow& multiSizeRow() const { return multiSizeRow_; }

  const String& nameFilter() const { return nameFilter_; }
  void setNameFilter(String filter);
  QVXParameterProxy* params() const { return params_; }
  // Binds the controls to `params` (nullptr unbinds them).
  void setParams(QVXParameterProxy* params);
  const std::vector<String>& fontFamilies() const { return fontFamilies_; }
  const std::vector<String>& fontNames() const { return fontNames_; }
  bool showMultipleSize() const { return showMultipleSize_; }
  void setShowMultipleSize(bool show) { showMultipleSize_ = show; }
  bool showFontFamilies() const { return showFontFamilies_; }
  void setShowFontFamilies(bool show) { showFontFamilies_ = show; }

  void viewWillAppear();
  // viewWillAppear, then opens the popover above `anchor` (below it when there is no room above).
  void showRelativeTo(QWidget& anchor);

  QLineEdit& filterField() const { return *filterField_; }
  QComboBox& familyMenu() const { return *familyMenu_; }
  QComboBox& fontNameMenu() const { return *fontNameMenu_; }

 signals:
  void dismissed(QVFontOptionsController* controller);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void rebuildFontLists();
  void showStoredNameWhenMissing(QComboBox& menu, StringView key);

  String nameFilter_;
  QVXParameterProxy* params_ = nullptr;
  ParameterBinder* binder_ = nullptr;
  std::vector<String> fontFamilies_;
  std::vector<String> fontNames_;
  bool showMultipleSize_ = true;
  bool showFontFamilies_ = true;

  QLineEdit* filterField_;
  QCheckBox* useFontNameBox_;
  QComboBox* fontNameMenu_;
  QCheckBox* useFamilyBox_;
  QComboBox* familyMenu_;
  QCheckBox* useTypefaceBox_;
  QComboBox* typefaceMenu_;
  QCheckBox* useSizeBox_;
  QSpinBox* sizeField_;
  QCheckBox* useSizeRangeBox_;
  QLineEdit* sizeRangeField_;
  GridRow exactFontRow_;
  GridRow familyFontRow_;
  GridRow singleSizeRow_;
  GridRow multiSizeRow_;
  bool open_ = false;
};

}  // namespace qv::cleaner_editor
