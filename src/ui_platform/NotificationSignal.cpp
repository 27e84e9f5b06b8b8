/*
 * Bridges both kinds of notification centre to one Qt signal: each constructor registers a lambda
 * that captures `this` and re-emits the notice as `posted`. The observation is a member, so it is
 * destroyed together with the object.
 */
#include "ui_platform/NotificationSignal.h"

namespace qv::ui {

NotificationSignal::NotificationSignal(platform::NotificationCenter& center, String name, const void* object,
                                       QObject* parent)
    : QObject(parent),
      observation_(center.addObserver(
          std::move(name), [this](const platform::Notification& notification) { emit posted(notification); },
          object)) {}

NotificationSignal::NotificationSignal(platform::DistributedNotificationCenter& center, String name, QObject* parent)
    : QObject(parent),
      observation_(center.addObserver(
          std::move(name), [this](const platform::Notification& notification) { emit posted(notification); })) {}

}  // namespace qv::ui
