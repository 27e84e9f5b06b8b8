// JavaScriptCore gives the functions of the JavaScriptCore C API that the script action uses,
// taken from the installed library when first asked for, so that a process that runs no script
// never loads it (it is large, and loading it costs every run of the tool several milliseconds).
//
// What callers may rely on:
//  - `shared()` loads "libjavascriptcoregtk-4.1.so.0" on its first call and answers the same table,
//    or the same error, on every call after. The error names the library and the reason: it is
//    missing, cannot be loaded, or lacks one of the functions (so a wrong library is refused before
//    any script runs).
//  - Every member of a table that loaded is set; the functions are the library's own, with the
//    types of its public header (and of the watchdog below, which the library exports but its
//    headers do not declare).
// Thread-safe.
#pragma once

#include <JavaScriptCore/JavaScript.h>

#include <string>

#include "platform/Result.h"

namespace qv::platform {

// The watchdog of a context group: `callback` is asked to stop a script that has run for `limit`
// seconds since it last entered the group.
using JSShouldTerminateCallback = bool (*)(JSContextRef ctx, void* context);
using JSContextGroupSetExecutionTimeLimitFunction = void(JSContextGroupRef group, double limit,
                                                         JSShouldTerminateCallback callback, void* context);

// The functions declared by the public header, one list for the table and its loader.
#define QV_JAVASCRIPTCORE_FUNCTIONS(X)                                                                           \
  X(JSClassCreate) X(JSContextGetGlobalObject) X(JSContextGroupCreate) X(JSContextGroupRelease)                 \
  X(JSEvaluateScript) X(JSGlobalContextCreateInGroup) X(JSGlobalContextRelease) X(JSObjectCallAsFunction)       \
  X(JSObjectCopyPropertyNames) X(JSObjectGetPrivate) X(JSObjectGetProperty) X(JSObjectIsFunction)               \
  X(JSObjectMake) X(JSObjectMakeFunctionWithCallback) X(JSObjectSetPrivate) X(JSObjectSetProperty)              \
  X(JSPropertyNameArrayGetCount) X(JSPropertyNameArrayGetNameAtIndex) X(JSPropertyNameArrayRelease)             \
  X(JSStringCreateWithCharacters) X(JSStringCreateWithUTF8CString) X(JSStringGetCharactersPtr)                  \
  X(JSStringGetLength) X(JSStringRelease) X(JSValueIsNumber) X(JSValueIsObject) X(JSValueIsObjectOfClass)       \
  X(JSValueIsString) X(JSValueMakeNumber) X(JSValueMakeString) X(JSValueMakeUndefined) X(JSValueToNumber)       \
  X(JSValueToObject) X(JSValueToStringCopy)

struct JavaScriptCore {
  static constexpr const char* FileName = "libjavascriptcoregtk-4.1.so.0";

#define QV_JAVASCRIPTCORE_MEMBER(name) decltype(::name)* name = nullptr;
  QV_JAVASCRIPTCORE_FUNCTIONS(QV_JAVASCRIPTCORE_MEMBER)
#undef QV_JAVASCRIPTCORE_MEMBER
  JSContextGroupSetExecutionTimeLimitFunction* JSContextGroupSetExecutionTimeLimit = nullptr;

  // The table of the library `fileName`, loaded now (it stays loaded).
  static Result<JavaScriptCore> open(const std::string& fileName);
  // open(FileName), once per process.
  static const Result<JavaScriptCore>& shared();
};

}  // namespace qv::platform
