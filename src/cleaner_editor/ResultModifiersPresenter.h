// ResultModifiersPresenter is the part of a parameter editor that edits the result modifiers of a
// conditional atom: it keeps the modifier button's title and opens and closes the options popover.
// The parameter editor owns one and routes its modifier button and its dismissals here.
//
// What callers may rely on:
//  - Only a conditional atom gets a popover; for any other atom `showModifiers` does nothing and
//    the title is "Modify Results".
//  - The popover edits a fresh copy of the stored options. When it closes, however it closes, the
//    copy's dictionary replaces the atom's "result_modifier_options" whole (all four keys, even
//    without a change) and the title is rebuilt.
//  - The atom is written directly, not through the parameter proxy, so the row's header is not
//    refreshed by this write.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

#include "engine/QVActionAtom.h"
#include "engine/QVMatchModifierOptions.h"

class QWidget;

namespace qv::cleaner_editor {

class ResultModiferOptionsController;

class ResultModifiersPresenter : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString modifiersTitle READ modifiersTitle NOTIFY modifiersTitleChanged)
 public:
  // For the editor of `atom`; the popover is made here when the atom is conditional, as a child of
  // `popoverParent` (a window of its own either way), and goes with the presenter.
  // REQUIRES: atom is not null.
  explicit ResultModifiersPresenter(ActionAtomPtr atom, QWidget* popoverParent = nullptr, QObject* parent = nullptr);
  ~ResultModifiersPresenter() override;

  // The title the modifier button shows for `options` (see the .cpp for the parts); "Modify Results"
  // for none or all defaults.
  static QString modifiersTitleFor(const std::optional<QVMatchModifierOptions>& options);

  // None unless the atom is conditional; else the stored options, a missing or non-dictionary value
  // reading as all defaults.
  std::optional<QVMatchModifierOptions> resultModifierOptions() const;
  // Nothing unless the atom is conditional: options are stored as their dictionary, none removes
  // the parameter.
  void updateResultModifierOptions(const std::optional<QVMatchModifierOptions>& options);
  void updateModifiersTitle();
  const QString& modifiersTitle() const { return modifiersTitle_; }

  // The popover, or null for an atom that is not conditional.
  ResultModiferOptionsController* modifierOptionsController() const { return modifierOptionsController_; }

 public slots:
  // The modifier button's action: opens the popover over a fresh copy of the stored options,
  // against `sender`'s top edge.
  void showModifiers(QWidget* sender);
  // Every close of a controller this presenter showed ends here; for the popover, the edited
  // options are stored and the title rebuilt.
  void dismissViewController(ResultModiferOptionsController* controller);

 signals:
  void modifiersTitleChanged(const QString& title);

 private:
  ActionAtomPtr atom_;
  QPointer<ResultModiferOptionsController> modifierOptionsController_;
  QString modifiersTitle_;
};

}  // namespace qv::cleaner_editor
