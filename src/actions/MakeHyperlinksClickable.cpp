/*
 * Passes the text to one of two link helpers, picked by the constructor's flag.
 */
#include "actions/MakeHyperlinksClickable.h"

#include "helpers/KQAttributedStringLinks.h"

namespace qv {

void MakeHyperlinksClickable::performAction(AttributedString& text) {
  if (clickable_) {
    kq_createHyperlinks(text);
  } else {
    kq_removeHyperlinks(text);
  }
}

}  // namespace qv
