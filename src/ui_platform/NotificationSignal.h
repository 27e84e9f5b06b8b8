// NotificationSignal delivers the notices of a notification centre as a Qt signal: it observes one
// name (every name when empty) for as long as it lives, and emits `posted` for each notice.
//
// On the local centre the signal is emitted inside `post`, before it returns, as the centre calls
// its observers (connections made with Qt::DirectConnection, the default between objects of one
// thread, keep that). On the distributed centre it is emitted when Qt's event loop dispatches the
// arrived notice; the notice's object is then null and it carries no user information.
//
// Main thread only.
#pragma once

#include <QObject>

#include "platform/DistributedNotificationCenter.h"
#include "platform/NotificationCenter.h"

Q_DECLARE_METATYPE(qv::platform::Notification)

namespace qv::ui {

class NotificationSignal : public QObject {
  Q_OBJECT

 public:
  // Observes notices named `name` from `object` (any sender when null) on the local `center`.
  NotificationSignal(platform::NotificationCenter& center, String name, const void* object = nullptr,
                     QObject* parent = nullptr);
  // Observes notices named `name` from any process on the distributed `center`.
  NotificationSignal(platform::DistributedNotificationCenter& center, String name, QObject* parent = nullptr);

 signals:
  void posted(const qv::platform::Notification& notification);

 private:
  platform::NotificationCenter::Observation observation_;
};

}  // namespace qv::ui
