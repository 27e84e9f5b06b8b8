/*
 * Maps URL text to a command and passes the command on to the update checker or the preferences
 * window. parseAppURL decodes, parses and compares against the host table; handleURL acts on the
 * result, at once for update checks and through a timer for preference panes. The table links text
 * and enum in both directions, so the pane name handed over is the table's own spelling.
 */
#include "app/AppGURLHandler.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>
#include <array>

namespace qv::app {
namespace {

// The position is the enum value: entry 7, "prefs-general", is prefsGeneral. Both rawValue and
// parseAppURL cast between the two, so a command has to be added at the same place in each.
constexpr std::array<const char*, 13> commandHosts = {
    "none",          "checkupdates",    "checkbetaupdates", "editcleaners",    "editgroups",
    "clipworkspace", "launch",          "prefs-general",    "prefs-shortcuts", "prefs-qvmenu",
    "prefs-appearance", "prefs-services", "prefs-updates"};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Removes every percent escape; nothing when an escape is malformed or the bytes are not UTF-8.
// (QUrl::fromPercentEncoding keeps malformed escapes instead of failing.)
std::optional<QString> removingPercentEncoding(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  QByteArray decoded;
  decoded.reserve(utf8.size());
  for (qsizetype i = 0; i < utf8.size(); ++i) {
    if (utf8[i] != '%') {
      decoded.append(utf8[i]);
      continue;
    }
    // Two digits must follow the percent sign; a text ending in "%4" fails here.
    if (i + 2 >= utf8.size()) return std::nullopt;
    const int high = hexDigit(utf8[i + 1]);
    const int low = hexDigit(utf8[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    // "%41" gives 4 * 16 + 1 = 65, the letter A. Decoded bytes are not scanned again, so "%2541"
    // becomes "%41".
    decoded.append(static_cast<char>(high * 16 + low));
    i += 2;
  }
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString result = decoder.decode(decoded);
  // Asked only after the result is stored as a QString, because that is when the conversion runs.
  if (decoder.hasError()) return std::nullopt;
  return result;
}

// Relies on the preference panes being the last values of the enum.
bool isPaneCommand(AppURLCommand command) { return command >= AppURLCommand::prefsGeneral; }

}  // namespace

QString rawValue(AppURLCommand command) {
  return QString::fromLatin1(commandHosts[static_cast<size_t>(command)]);
}

std::optional<AppURLCommand> parseAppURL(const QString& text) {
  const std::optional<QString> decoded = removingPercentEncoding(text);
  if (!decoded) return std::nullopt;
  const QUrl url(*decoded, QUrl::StrictMode);
  if (!url.isValid()) return std::nullopt;
  const QString scheme = url.scheme().toLower();
  if (scheme != u"quorvane9" && scheme != u"x-quorvane9") return std::nullopt;
  const QString host = url.host().toLower();
  for (size_t i = 0; i < commandHosts.size(); ++i) {
    if (host == QLatin1String(commandHosts[i])) return static_cast<AppURLCommand>(i);
  }
  return AppURLCommand::none;
}

AppGURLHandler::AppGURLHandler(AppURLTargets& targets, std::chrono::milliseconds paneDelay, QObject* parent)
    : QObject(parent), targets_(targets), paneDelay_(paneDelay) {}

void AppGURLHandler::handleURL(const QString& text) {
  const std::optional<AppURLCommand> command = parseAppURL(text);
  if (!command) return;
  if (*command == AppURLCommand::checkupdates) {
    targets_.checkForUpdates();
  } else if (*command == AppURLCommand::checkbetaupdates) {
    targets_.checkForBetaUpdates();
  } else if (isPaneCommand(*command)) {
    // With this as context, the timer does nothing once the handler is gone. The name is captured
    // by value because the command is a local.
    QTimer::singleShot(paneDelay_, this, [this, name = rawValue(*command)] { openPrefPane(name); });
  }
}

void AppGURLHandler::openPrefPane(const QString& name) { targets_.showPanelWithNamed(name); }

}  // namespace qv::app
