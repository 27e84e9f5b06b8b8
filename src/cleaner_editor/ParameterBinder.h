// ParameterBinder ties the controls of a parameter editor to parameter keys of one atom, through
// the atom's parameter proxy: a control shows the parameter when bound and whenever the proxy
// announces a change of its key, and each edit of the control is written through the proxy at
// once (so the row hears `parameterValueChanged` per keystroke). A control reporting the value the
// parameter already has writes nothing.
//
// What is stored: a line or wrapping field its plain text (a string, "" when cleared); a check box
// a Bool; a number field an integer; a choice the selected item's data (an integer or a string), or
// its index when the items carry no data; a colour well its colour as "#RRGGBB" text (through
// QVHexColorTransformer, which also reads the stored text: anything it cannot read shows as black). A parameter of another kind shows as the control's
// empty state and is left as it is until the user edits the control.
//
// REQUIRES: the proxy and the controls outlive the binder (the controls are children of the
// editor that owns the binder). Main thread only.
#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "engine/QVXParameterProxy.h"
#include "platform/String.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace qv::editor {
class QVTextField;
}

namespace qv::ui {
class SPColorWell;
}

namespace qv::cleaner_editor {

class WrappingTextField;

class ParameterBinder : public QObject {
  Q_OBJECT
 public:
  explicit ParameterBinder(QVXParameterProxy& proxy, QObject* parent = nullptr);
  ~ParameterBinder() override;

  void bindText(QLineEdit* field, StringView key);
  void bindText(WrappingTextField* field, StringView key);
  // Stores the pattern the field searches for (its tokens written as their expressions).
  void bindText(editor::QVTextField* field, StringView key);
  void bindFlag(QCheckBox* box, StringView key);
  void bindNumber(QSpinBox* field, StringView key);
  void bindChoice(QComboBox* choice, StringView key);
  void bindColor(ui::SPColorWell* well, StringView key);

  // Shows the stored parameters again in every bound control (after a choice's items changed).
  void refreshAll();

 private:
  struct Binding {
    String key;
    std::function<void(const Value*)> show;
  };
  void add(StringView key, std::function<void(const Value*)> show);
  void write(StringView key, Value value);
  void refresh(StringView key);

  QVXParameterProxy& proxy_;
  size_t observer_;
  std::vector<Binding> bindings_;
  bool showing_ = false;  // a control being updated from the proxy writes nothing back
};

}  // namespace qv::cleaner_editor
