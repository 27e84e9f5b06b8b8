// savedAtOnce runs one of OpenDocuments' save commands whose panel (a test's) answers at once, and
// gives its outcome; a command that did not answer is a failure of the test.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "editor/document/OpenDocuments.h"

namespace qv::test {

using SaveCommand = void (editor::OpenDocuments::*)(editor::QVTextEditDocument&, editor::OpenDocuments::Saved);

inline Result<void> savedAtOnce(editor::OpenDocuments& documents, editor::QVTextEditDocument& document,
                                SaveCommand command = &editor::OpenDocuments::saveDocument) {
  std::optional<Result<void>> outcome;
  (documents.*command)(document, [&outcome](Result<void> saved) { outcome = std::move(saved); });
  EXPECT_TRUE(outcome.has_value()) << "the save did not answer at once";
  return outcome ? std::move(*outcome) : Result<void>(Error{"no answer"});
}

}  // namespace qv::test
