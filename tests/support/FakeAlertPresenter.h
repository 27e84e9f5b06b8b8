// FakeAlertPresenter records the alerts presented and answers each at once with the next queued
// answer (the first button, unsuppressed, when none is queued).
#pragma once

#include <deque>
#include <vector>

#include "ui_platform/AlertPresenter.h"

class FakeAlertPresenter : public qv::ui::AlertPresenter {
 public:
  void answerNext(qv::ui::AlertAnswer answer) { answers_.push_back(answer); }
  const std::vector<qv::ui::Alert>& presented() const { return presented_; }

  void present(const qv::ui::Alert& alert, QWidget*, Completion done) override {
    presented_.push_back(alert);
    qv::ui::AlertAnswer answer;
    if (!answers_.empty()) {
      answer = answers_.front();
      answers_.pop_front();
    }
    done(answer);
  }

 private:
  std::deque<qv::ui::AlertAnswer> answers_;
  std::vector<qv::ui::Alert> presented_;
};
