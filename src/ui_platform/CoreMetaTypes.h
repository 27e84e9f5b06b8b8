// The core values that Qt formats carry as properties, declared to Qt's meta-type system.
#pragma once

#include <QMetaType>
#include <QTextFormat>

#include "platform/AttributeValue.h"
#include "platform/ParagraphStyle.h"

Q_DECLARE_METATYPE(qv::ParagraphStyle)
Q_DECLARE_METATYPE(qv::Attributes)

namespace qv::ui {

// The properties of Qt formats that keep the core's values of a range.
enum CoreFormatProperty {
  KeptParagraphStyle = QTextFormat::UserProperty + 0x5100,  // a ParagraphStyle
  KeptAttributes,                                           // the Attributes of a character
};

}  // namespace qv::ui
