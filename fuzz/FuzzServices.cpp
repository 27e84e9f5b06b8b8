// Every fuzz target runs in a process set up as the tool sets itself up, before the first input.
#include "engine/Services.h"
#include "library/Bootstrap.h"

namespace {

const bool installed = [] {
  qv::Services::install(qv::makeServices());
  return true;
}();

}  // namespace
