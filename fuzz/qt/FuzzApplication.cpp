// Every Qt fuzz target runs with an offscreen QGuiApplication, made before the first input, as
// the desktop code expects one (fonts, text documents, the clipboard).
#include <QGuiApplication>

namespace {

const bool made = [] {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "quorvane-fuzz";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);  // lives as long as the process
  return true;
}();

}  // namespace
