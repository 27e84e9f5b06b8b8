/*
 * Runs a user's program on the text through the JavaScriptCore C API. performAction builds a
 * ScriptRun, whose context has a global object that points back to the run, and the run evaluates
 * the program and calls its handler. A text object in the script owns a heap QVText through its
 * private pointer; a call on it passes through callMethod to a small wrapper, which reads its
 * arguments from a Call and works on that QVText. Enumerations call back into the script through
 * callBack, which finds the ScriptRun from the context, so the same deadline holds there. A C++
 * exception inside a method waits in pendingFailure until the run is back in native code.
 */
#include "actions/JavascriptAction.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <memory>
#include <utility>

#include "actions/QVText.h"
#include "engine/Services.h"
#include "helpers/KQStringUtil.h"
#include "platform/JavaScriptCore.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/WaitHook.h"

namespace qv {

namespace {

// Logged when a run gives no result, and after the reason when the library could not be loaded. A
// run that ends in a rethrown C++ exception does not log it.
constexpr const char* kFailureLine = "Javascript Action did not return a QVText object";

// The library's functions. REQUIRES: JavaScriptCore::shared() loaded (performAction checks first).
const platform::JavaScriptCore& js() { return platform::JavaScriptCore::shared().value(); }

// ---- Value conversions ----

struct ScriptString {
  // The length is passed along, so a NUL inside the text does not cut it short. The cast relies on
  // JSChar and char16_t both being 16-bit units.
  explicit ScriptString(const String& text)
      : ref(js().JSStringCreateWithCharacters(reinterpret_cast<const JSChar*>(text.data()), text.size())) {}
  explicit ScriptString(const char* text) : ref(js().JSStringCreateWithUTF8CString(text)) {}
  // A Create call hands over one reference, which is given back here, so a key lives as long as
  // the scope that uses it.
  ~ScriptString() { js().JSStringRelease(ref); }
  // A copy would release the same reference twice.
  ScriptString(const ScriptString&) = delete;
  ScriptString& operator=(const ScriptString&) = delete;
  JSStringRef ref;
};

// Copies the characters; the reference stays with the caller, who still has to release it if it
// owns it.
String stringOf(JSStringRef text) {
  const auto* units = reinterpret_cast<const char16_t*>(js().JSStringGetCharactersPtr(text));
  return String(units, js().JSStringGetLength(text));
}

// Converts as the script itself would, so an object's own toString may run script code here. When
// the conversion throws, as for a Symbol, the answer is an empty string. Undefined becomes
// "undefined", which is thus what a missing string argument reads as.
String toString(JSContextRef ctx, JSValueRef value) {
  JSStringRef text = js().JSValueToStringCopy(ctx, value, nullptr);
  if (text == nullptr) return {};
  String result = stringOf(text);
  js().JSStringRelease(text);
  return result;
}

// A number as an integer: NaN and non-numbers give 0, huge values saturate.
int64_t toInteger(JSContextRef ctx, JSValueRef value) {
  // Follows the script's own rules: "12" gives 12 and true gives 1, while undefined gives NaN.
  const double number = js().JSValueToNumber(ctx, value, nullptr);
  // NaN fails both comparisons below, so without this test it would reach the cast, which is
  // undefined for it.
  if (std::isnan(number)) return 0;
  // The limits are tested before the cast because a double outside the int64_t range must not be
  // cast; 9.0e18 lies just under 2^63, about 9.22e18. In between, the cast drops the fraction: 2.9
  // gives 2 and -2.9 gives -2.
  if (number >= 9.0e18) return int64_t{9'000'000'000'000'000'000};
  if (number <= -9.0e18) return -int64_t{9'000'000'000'000'000'000};
  return static_cast<int64_t>(number);
}

// A missing property gives undefined, which toInteger turns into 0.
JSValueRef property(JSContextRef ctx, JSObjectRef object, const char* name) {
  ScriptString key(name);
  return js().JSObjectGetProperty(ctx, object, key.ref, nullptr);
}

// Any object with these two properties will do, whether or not makeRange built it. The numbers
// pass through as they are: {location: 5} gives {5, 0}, and a location of -1 stays -1.
Range toRange(JSContextRef ctx, JSValueRef value) {
  if (!js().JSValueIsObject(ctx, value)) return {0, 0};
  JSObjectRef object = js().JSValueToObject(ctx, value, nullptr);
  return {toInteger(ctx, property(ctx, object, "location")), toInteger(ctx, property(ctx, object, "length"))};
}

JSValueRef makeString(JSContextRef ctx, const String& text) {
  ScriptString string(text);
  return js().JSValueMakeString(ctx, string.ref);
}

// A plain object's own strings and numbers; other values are left out.
Value::Dictionary toDictionary(JSContextRef ctx, JSValueRef value) {
  Value::Dictionary result;
  if (!js().JSValueIsObject(ctx, value)) return result;
  JSObjectRef object = js().JSValueToObject(ctx, value, nullptr);
  JSPropertyNameArrayRef names = js().JSObjectCopyPropertyNames(ctx, object);
  for (size_t i = 0, n = js().JSPropertyNameArrayGetCount(names); i < n; ++i) {
    // The names belong to the array and are not released one by one; the array itself is a copy
    // and is released after the loop.
    JSStringRef name = js().JSPropertyNameArrayGetNameAtIndex(names, i);
    JSValueRef entry = js().JSObjectGetProperty(ctx, object, name, nullptr);
    if (js().JSValueIsString(ctx, entry)) {
      result[stringOf(name)] = Value(toString(ctx, entry));
    } else if (js().JSValueIsNumber(ctx, entry)) {
      const double number = js().JSValueToNumber(ctx, entry, nullptr);
      // Whole numbers are stored as integers and the rest as doubles: 12.0 becomes the integer 12,
      // 12.5 stays a double. The size test keeps the cast in range, so 1e19 and infinity stay
      // doubles too; NaN is dropped.
      if (number == std::trunc(number) && std::fabs(number) < 9.0e18) {
        result[stringOf(name)] = Value(static_cast<int64_t>(number));
      } else if (!std::isnan(number)) {
        result[stringOf(name)] = Value(number);
      }
    }
  }
  js().JSPropertyNameArrayRelease(names);
  return result;
}

// An attribute as scripts see it: numbers and strings as they are, a link as its address, a colour
// as its hex string, a font as {name, family, face, size}; the other kinds as their attribute name.
JSValueRef toScriptValue(JSContextRef ctx, const String& name, const AttributeValue& value) {
  // Script numbers are doubles, so an integer beyond 2^53 may be rounded on the way.
  if (const auto* number = std::get_if<int64_t>(&value)) return js().JSValueMakeNumber(ctx, static_cast<double>(*number));
  if (const auto* number = std::get_if<double>(&value)) return js().JSValueMakeNumber(ctx, *number);
  if (const auto* text = std::get_if<String>(&value)) return makeString(ctx, *text);
  if (const auto* url = std::get_if<Url>(&value)) return makeString(ctx, url->absoluteString);
  if (const auto* color = std::get_if<Color>(&value)) return makeString(ctx, kq_hexColor(*color));
  if (const auto* font = std::get_if<Font>(&value)) {
    // Without a class this is a plain script object: changing its fields in the script does not
    // change the font it describes.
    JSObjectRef object = js().JSObjectMake(ctx, nullptr, nullptr);
    auto set = [&](const char* key, JSValueRef entry) {
      ScriptString keyString(key);
      js().JSObjectSetProperty(ctx, object, keyString.ref, entry, 0, nullptr);
    };
    set("name", makeString(ctx, font->postScriptName));
    set("family", makeString(ctx, font->familyName));
    set("face", makeString(ctx, font->faceName));
    set("size", js().JSValueMakeNumber(ctx, font->pointSize));
    return object;
  }
  return makeString(ctx, name);
}

// ---- Text objects ----

JSClassRef textClass();
// Calls the script function `fn` from native code with a text object holding `argument`, within
// the time limit of the run `ctx` belongs to; nullptr when the time is up or the call fails.
JSValueRef callBack(JSContextRef ctx, JSObjectRef fn, QVText argument);

// The class check has to come before the cast, because the private pointer of another kind of
// object is no QVText. Null, the result of a failed script call, is accepted and answered with
// null. The pointer is borrowed: it is valid only until the script object is finalized.
QVText* textOf(JSContextRef ctx, JSValueRef value) {
  if (value == nullptr || !js().JSValueIsObjectOfClass(ctx, value, textClass())) return nullptr;
  return static_cast<QVText*>(js().JSObjectGetPrivate(js().JSValueToObject(ctx, value, nullptr)));
}

// Ownership of the new QVText passes to the script object, whose finalizer deletes it; native code
// must not.
JSObjectRef makeText(JSContextRef ctx, QVText text) {
  return js().JSObjectMake(ctx, textClass(), new QVText(std::move(text)));
}

// The arguments of a call; a missing one reads as undefined.
struct Call {
  JSContextRef ctx;
  // Not null: callMethod returns before it builds a Call when `this` is no text object.
  QVText* self;
  size_t count;
  // The array belongs to the engine and is valid only during the call, so nothing that outlives
  // the call may keep it.
  const JSValueRef* values;

  JSValueRef at(size_t i) const { return i < count ? values[i] : js().JSValueMakeUndefined(ctx); }
  String string(size_t i) const { return toString(ctx, at(i)); }
  int64_t integer(size_t i) const { return toInteger(ctx, at(i)); }
  Range range(size_t i) const { return toRange(ctx, at(i)); }
  QVText* text(size_t i) const { return textOf(ctx, at(i)); }
  // Only the exact string "reverse" turns the direction round; a missing argument, "Reverse" or
  // true goes forward.
  bool reverse(size_t i) const { return js().JSValueIsString(ctx, at(i)) && string(i) == u"reverse"; }
  JSValueRef none() const { return js().JSValueMakeUndefined(ctx); }
  JSValueRef number(int64_t n) const { return js().JSValueMakeNumber(ctx, static_cast<double>(n)); }

  // The script function at `i` as a unit function: a returned text object replaces the unit.
  QVText::UnitFunction unitFunction(size_t i) const {
    JSValueRef candidate = at(i);
    JSObjectRef fn = js().JSValueIsObject(ctx, candidate) ? js().JSValueToObject(ctx, candidate, nullptr) : nullptr;
    // The lambda takes the context and the function by value and not the Call, which is a
    // temporary. It may be used only while the script call that passed the function is still
    // running.
    JSContextRef context = ctx;
    return [context, fn](const AttributedString& unit) -> std::optional<AttributedString> {
      // A missing or uncallable argument answers nothing for a unit, just as a script function
      // that returns no text object does.
      if (fn == nullptr || !js().JSObjectIsFunction(context, fn)) return std::nullopt;
      const QVText* text = textOf(context, callBack(context, fn, QVText(unit)));
      if (text == nullptr) return std::nullopt;
      // Copied out at once, since native code holds nothing that would keep the returned script
      // object alive later.
      return text->attributedString();
    };
  }
};

using Method = JSValueRef (*)(const Call&);

// A C++ exception must not unwind through the script engine's frames: a method that throws (a
// nested clean that stopped, memory running out) raises a script exception instead, and the
// run throws the C++ one again once the script has returned.
std::exception_ptr pendingFailure;

void rethrowPendingFailure() {
  // The slot is emptied before the throw. Otherwise the next run would throw the old failure
  // again, and callMethod would not record a new one.
  if (pendingFailure) std::rethrow_exception(std::exchange(pendingFailure, nullptr));
}

// The engine's callback carries no user pointer, so the method is a template argument and each one
// gets its own function. A call without a text object as `this`, such as `const f = text.length;
// f()`, gives undefined and reaches no method.
template <Method method>
JSValueRef callMethod(JSContextRef ctx, JSObjectRef, JSObjectRef thisObject, size_t argc,
                      const JSValueRef argv[], JSValueRef* exception) {
  QVText* self = textOf(ctx, thisObject);
  if (self == nullptr) return js().JSValueMakeUndefined(ctx);
  try {
    return method(Call{ctx, self, argc, argv});
  } catch (...) {
    // The first failure is kept: one thrown later, while the script is still handling the first,
    // would hide the cause.
    if (!pendingFailure) pendingFailure = std::current_exception();
    if (exception != nullptr) *exception = makeString(ctx, u"the clean stopped");
    return js().JSValueMakeUndefined(ctx);
  }
}

template <Method method>
JSStaticFunction entry(const char* name) {
  // The attributes keep a program from overwriting or deleting the methods of its text objects.
  return {name, callMethod<method>, kJSPropertyAttributeReadOnly | kJSPropertyAttributeDontDelete};
}

// An argument that is no text object, a plain string included, leaves the text unchanged, and the
// script gets no error. Both sides may be one object, as in `t.appendText(t)`.
JSValueRef withText(const Call& c, size_t i, void (QVText::*apply)(const QVText&)) {
  if (const QVText* other = c.text(i)) (c.self->*apply)(*other);
  return c.none();
}

// The script function runs inside this call, once for a unit, and may itself call text methods; a
// C++ exception in one of those is caught by its own callMethod and does not pass through here.
JSValueRef enumerate(const Call& c, QVText::Unit unit) {
  c.self->enumerateText(unit, c.unitFunction(0), c.reverse(1));
  return c.none();
}

// The exported operations, named as scripts call them.
JSValueRef length(const Call& c) { return c.number(c.self->length()); }
JSValueRef stringWithRange(const Call& c) { return makeString(c.ctx, c.self->stringWithRange(c.range(0))); }
JSValueRef leftString(const Call& c) { return makeString(c.ctx, c.self->leftString(c.integer(0))); }
JSValueRef rightString(const Call& c) { return makeString(c.ctx, c.self->rightString(c.integer(0))); }
JSValueRef prependString(const Call& c) { c.self->prependString(c.string(0)); return c.none(); }
JSValueRef appendString(const Call& c) { c.self->appendString(c.string(0)); return c.none(); }
JSValueRef insertStringAtIndex(const Call& c) {
  c.self->insertStringAtIndex(c.string(0), c.integer(1));
  return c.none();
}
JSValueRef textWithRange(const Call& c) { return makeText(c.ctx, c.self->textWithRange(c.range(0))); }
JSValueRef leftText(const Call& c) { return makeText(c.ctx, c.self->leftText(c.integer(0))); }
JSValueRef rightText(const Call& c) { return makeText(c.ctx, c.self->rightText(c.integer(0))); }
JSValueRef replaceCharactersInRangeWithString(const Call& c) {
  c.self->replaceCharactersWithString(c.range(0), c.string(1));
  return c.none();
}
JSValueRef deleteCharactersInRange(const Call& c) { c.self->deleteCharacters(c.range(0)); return c.none(); }
JSValueRef prependText(const Call& c) { return withText(c, 0, &QVText::prependText); }
JSValueRef appendText(const Call& c) { return withText(c, 0, &QVText::appendText); }
JSValueRef insertTextAtIndex(const Call& c) {
  if (const QVText* other = c.text(0)) c.self->insertTextAtIndex(*other, c.integer(1));
  return c.none();
}
JSValueRef replaceCharactersInRangeWithText(const Call& c) {
  if (const QVText* other = c.text(1)) c.self->replaceCharactersWithText(c.range(0), *other);
  return c.none();
}
JSValueRef setText(const Call& c) { return withText(c, 0, &QVText::setText); }
JSValueRef fontInfoAtIndex(const Call& c) {
  JSObjectRef info = js().JSObjectMake(c.ctx, nullptr, nullptr);
  const int64_t index = c.integer(0);
  // Checked before the lookup: in a text of length 3 only 0 to 2 name a character. Outside that,
  // the script gets an empty object and not undefined, so reading a property of the result does
  // not throw.
  if (index < 0 || index >= c.self->length()) return info;
  for (const auto& [name, value] : c.self->attributedString().attributes(index)) {
    ScriptString key(name);
    js().JSObjectSetProperty(c.ctx, info, key.ref, toScriptValue(c.ctx, name, value), 0, nullptr);
  }
  return info;
}
JSValueRef setFontInfoRange(const Call& c) {
  // toDictionary keeps only strings and numbers, so a font in the form fontInfoAtIndex gives it,
  // an object, is left out when that result is passed back.
  c.self->setFontInfo(toDictionary(c.ctx, c.at(0)), c.range(1));
  return c.none();
}
JSValueRef setFontFamilyTypefaceSizeRange(const Call& c) {
  // The size goes through toInteger, so 12.5 arrives as 12.
  c.self->setFontFamily(c.string(0), c.string(1), c.integer(2), c.range(3));
  return c.none();
}
JSValueRef adjustFontSizeRange(const Call& c) {
  c.self->adjustFontSize(c.integer(0), c.range(1));
  return c.none();
}
JSValueRef regexFindReplaceOptions(const Call& c) {
  return c.number(c.self->regexFindReplace(c.string(0), c.string(1)));
}
JSValueRef findReplaceOptions(const Call& c) {
  return c.number(c.self->findReplace(c.string(0), c.string(1)));
}
JSValueRef applyCleaner(const Call& c) { c.self->applyCleaner(c.string(0)); return c.none(); }
JSValueRef enumerateByLinesDirection(const Call& c) { return enumerate(c, QVText::Unit::Lines); }
JSValueRef enumerateByParagraphsDirection(const Call& c) { return enumerate(c, QVText::Unit::Paragraphs); }
JSValueRef enumerateByComposedCharsDirection(const Call& c) {
  return enumerate(c, QVText::Unit::ComposedChars);
}
JSValueRef enumerateByWordsDirection(const Call& c) { return enumerate(c, QVText::Unit::Words); }
JSValueRef enumerateBySentencesDirection(const Call& c) { return enumerate(c, QVText::Unit::Sentences); }
JSValueRef enumerateByStyleDirection(const Call& c) {
  c.self->enumerateByStyle(c.unitFunction(0), c.reverse(1));
  return c.none();
}
JSValueRef enumerateByAttributeFunctionDirection(const Call& c) {
  // The attribute name takes argument 0, which moves the function and the direction one place on
  // from where the other enumerations have them.
  c.self->enumerateByAttributeRaw(c.string(0), c.unitFunction(1), c.reverse(2));
  return c.none();
}

const JSStaticFunction* textFunctions() {
  // The engine reads this table up to the null entry, so a new operation must go before it. The
  // strings are what programs call: renaming one breaks the scripts that use it.
  static const JSStaticFunction functions[] = {
      entry<length>("length"),
      entry<stringWithRange>("stringWithRange"),
      entry<leftString>("leftString"),
      entry<rightString>("rightString"),
      entry<prependString>("prependString"),
      entry<appendString>("appendString"),
      entry<insertStringAtIndex>("insertStringAtIndex"),
      entry<textWithRange>("textWithRange"),
      entry<leftText>("leftText"),
      entry<rightText>("rightText"),
      entry<replaceCharactersInRangeWithString>("replaceCharactersInRangeWithString"),
      entry<deleteCharactersInRange>("deleteCharactersInRange"),
      entry<prependText>("prependText"),
      entry<appendText>("appendText"),
      entry<insertTextAtIndex>("insertTextAtIndex"),
      entry<replaceCharactersInRangeWithText>("replaceCharactersInRangeWithText"),
      entry<setText>("setText"),
      entry<fontInfoAtIndex>("fontInfoAtIndex"),
      entry<setFontInfoRange>("setFontInfoRange"),
      entry<setFontFamilyTypefaceSizeRange>("setFontFamilyTypefaceSizeRange"),
      entry<adjustFontSizeRange>("adjustFontSizeRange"),
      entry<regexFindReplaceOptions>("regexFindReplaceOptions"),
      entry<findReplaceOptions>("findReplaceOptions"),
      entry<applyCleaner>("applyCleaner"),
      entry<enumerateByLinesDirection>("enumerateByLinesDirection"),
      entry<enumerateByParagraphsDirection>("enumerateByParagraphsDirection"),
      entry<enumerateByComposedCharsDirection>("enumerateByComposedCharsDirection"),
      entry<enumerateByWordsDirection>("enumerateByWordsDirection"),
      entry<enumerateBySentencesDirection>("enumerateBySentencesDirection"),
      entry<enumerateByStyleDirection>("enumerateByStyleDirection"),
      entry<enumerateByAttributeFunctionDirection>("enumerateByAttributeFunctionDirection"),
      {nullptr, nullptr, 0},
  };
  return functions;
}

JSValueRef getString(JSContextRef ctx, JSObjectRef object, JSStringRef, JSValueRef*) {
  const QVText* self = textOf(ctx, object);
  // Undefined and not null, because a null answer tells the engine to go on looking for the
  // property elsewhere.
  return self ? makeString(ctx, self->string()) : js().JSValueMakeUndefined(ctx);
}

bool setString(JSContextRef ctx, JSObjectRef object, JSStringRef, JSValueRef value, JSValueRef*) {
  // The value is converted first, so `text.string = 5` stores "5".
  if (QVText* self = textOf(ctx, object)) self->setString(toString(ctx, value));
  // True means the assignment has been dealt with, even if nothing changed; false would send the
  // engine on to look for another place to store it.
  return true;
}

JSValueRef getAttributedString(JSContextRef ctx, JSObjectRef object, JSStringRef, JSValueRef*) {
  const QVText* self = textOf(ctx, object);
  // Every read makes a new text object, so `t.attributedString === t.attributedString` is false.
  return self ? makeText(ctx, *self) : js().JSValueMakeUndefined(ctx);
}

bool setAttributedString(JSContextRef ctx, JSObjectRef object, JSStringRef, JSValueRef value, JSValueRef*) {
  QVText* self = textOf(ctx, object);
  const QVText* other = textOf(ctx, value);
  // Assigning anything but a text object is ignored, and the script sees no error.
  if (self != nullptr && other != nullptr) self->setText(*other);
  return true;
}

JSClassRef textClass() {
  // Made on first use and shared by later runs. textOf recognises text objects by this one class,
  // so each of them has to be created from it.
  static const JSClassRef theClass = [] {
    static const JSStaticValue values[] = {
        {"string", getString, setString, kJSPropertyAttributeDontDelete},
        {"attributedString", getAttributedString, setAttributedString, kJSPropertyAttributeDontDelete},
        {nullptr, nullptr, nullptr, 0},
    };
    JSClassDefinition definition{};  // kJSClassDefinitionEmpty: all fields empty
    definition.className = "QVText";
    definition.staticValues = values;
    definition.staticFunctions = textFunctions();
    // Runs when the engine collects the object, at the latest when its context group is torn down.
    // A finalizer must not allocate script values or call into the script; this one only frees the
    // QVText.
    definition.finalize = [](JSObjectRef object) { delete static_cast<QVText*>(js().JSObjectGetPrivate(object)); };
    return js().JSClassCreate(&definition);
  }();
  return theClass;
}

// ---- Globals ----

JSValueRef makeTextFromString(JSContextRef ctx, JSObjectRef, JSObjectRef, size_t argc, const JSValueRef argv[],
                              JSValueRef*) {
  // No argument gives an empty text, while an explicit undefined is converted and gives the text
  // "undefined".
  return makeText(ctx, QVText::makeTextFromString(argc > 0 ? toString(ctx, argv[0]) : String()));
}

JSValueRef makeTextFromText(JSContextRef ctx, JSObjectRef, JSObjectRef, size_t argc, const JSValueRef argv[],
                            JSValueRef*) {
  // Without a text object to copy, the script gets an empty one that it can still fill.
  const QVText* other = argc > 0 ? textOf(ctx, argv[0]) : nullptr;
  return makeText(ctx, other ? *other : QVText());
}

JSValueRef makeRange(JSContextRef ctx, JSObjectRef, JSObjectRef, size_t argc, const JSValueRef argv[],
                     JSValueRef*) {
  // The result is a plain object that toRange can read back. Missing arguments count as 0 and
  // fractions are cut: makeRange(2.7) gives {location: 2, length: 0}.
  JSObjectRef range = js().JSObjectMake(ctx, nullptr, nullptr);
  ScriptString location("location");
  ScriptString length("length");
  js().JSObjectSetProperty(ctx, range, location.ref, js().JSValueMakeNumber(ctx, argc > 0 ? toInteger(ctx, argv[0]) : 0), 0,
                      nullptr);
  js().JSObjectSetProperty(ctx, range, length.ref, js().JSValueMakeNumber(ctx, argc > 1 ? toInteger(ctx, argv[1]) : 0), 0,
                      nullptr);
  return range;
}

JSValueRef logMessage(JSContextRef ctx, JSObjectRef, JSObjectRef, size_t argc, const JSValueRef argv[],
                      JSValueRef*) {
  // Passes on the first argument only and fills in no format: NSLog("%d", 3) passes on "%d".
  platform::Log::system(argc > 0 ? toString(ctx, argv[0]) : String());
  return js().JSValueMakeUndefined(ctx);
}

void defineFunction(JSContextRef ctx, JSObjectRef target, const char* name, JSObjectCallAsFunctionCallback fn) {
  ScriptString key(name);
  // The key serves twice, as the property's name and as the function's own.
  js().JSObjectSetProperty(ctx, target, key.ref, js().JSObjectMakeFunctionWithCallback(ctx, key.ref, fn),
                      kJSPropertyAttributeReadOnly, nullptr);
}

void defineGlobals(JSGlobalContextRef ctx) {
  JSObjectRef global = js().JSContextGetGlobalObject(ctx);
  // A plain object that just carries the two factories. It is not the class of the text objects
  // and no constructor, so `new QVText()` throws in the script.
  JSObjectRef textClassObject = js().JSObjectMake(ctx, nullptr, nullptr);
  defineFunction(ctx, textClassObject, "makeTextFromString", makeTextFromString);
  defineFunction(ctx, textClassObject, "makeTextFromText", makeTextFromText);
  ScriptString name("QVText");
  js().JSObjectSetProperty(ctx, global, name.ref, textClassObject, kJSPropertyAttributeReadOnly, nullptr);
  defineFunction(ctx, global, "makeRange", makeRange);
  defineFunction(ctx, global, "NSLog", logMessage);
}

// The global function `name`; nullptr when there is none.
JSObjectRef globalFunction(JSGlobalContextRef ctx, const char* name) {
  // Looks only at properties of the global object. A handler written as `function textHandler` or
  // with `var` is found; one declared with a top-level `let` or `const` is not, since those do not
  // become such properties.
  JSValueRef candidate = property(ctx, js().JSContextGetGlobalObject(ctx), name);
  if (!js().JSValueIsObject(ctx, candidate)) return nullptr;
  JSObjectRef fn = js().JSValueToObject(ctx, candidate, nullptr);
  return js().JSObjectIsFunction(ctx, fn) ? fn : nullptr;
}

// Owns one run's virtual machine and context, and holds the whole run to one deadline: the
// program, `textOptions`, `textHandler` and every call the text objects make back into the script.
// The engine's watchdog stops script code; the run checks the deadline itself around the calls
// made from native code, because the watchdog counts from the outermost entry and fires only once.
// With a wait hook, the whole run is one wait of it: the watchdog fires about every
// WaitHook::interval to give the hook its turn, and a hook that asks to stop ends the run as the
// deadline does.
class ScriptRun {
 public:
  // The deadline is fixed first, so building the context already uses up time. Clamping comes
  // before the conversion to clock ticks: a negative limit means no time at all, and 1e9 seconds
  // is 1e18 nanoseconds, which still fits in 64 bits.
  ScriptRun(double limitSeconds, platform::WaitHook* hook)
      : deadline_(Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(std::clamp(limitSeconds, 0.0, 1e9)))),
        hasHook_(hook != nullptr),
        wait_(hook),
        group_(js().JSContextGroupCreate()),
        ctx_(js().JSGlobalContextCreateInGroup(group_, globalClass())) {
    // Must be done before script code runs, because ScriptRun::of follows this pointer without a
    // test.
    js().JSObjectSetPrivate(js().JSContextGetGlobalObject(ctx_), this);
    defineGlobals(ctx_);
  }
  ~ScriptRun() {
    // The context goes before the group it lives in. The text objects go with them, so a result
    // has to be copied out before the run is destroyed.
    js().JSGlobalContextRelease(ctx_);
    js().JSContextGroupRelease(group_);
  }
  ScriptRun(const ScriptRun&) = delete;
  ScriptRun& operator=(const ScriptRun&) = delete;

  // Finding the run through the context and not through a global variable lets runs nested in one
  // another each find their own.
  static ScriptRun& of(JSContextRef ctx) {
    return *static_cast<ScriptRun*>(js().JSObjectGetPrivate(js().JSContextGetGlobalObject(ctx)));
  }

  // The attributed string of the text object `textHandler` returns, or nothing; nothing too when
  // the run went past its deadline, whatever it returned.
  std::optional<AttributedString> run(const String& script, const AttributedString& text) {
    ScriptString source(script);
    if (!startTopLevel()) return std::nullopt;
    // An exception here is not looked at. After a syntax error no handler exists and the run ends
    // below; after an error at run time, functions the program declared are still there and are
    // called.
    js().JSEvaluateScript(ctx_, source.ref, nullptr, nullptr, 1, nullptr);
    // Follows each return from the script, so a failure ends the run before its next step starts.
    rethrowPendingFailure();
    if (JSObjectRef textOptions = globalFunction(ctx_, "textOptions"); textOptions && startTopLevel()) {
      js().JSObjectCallAsFunction(ctx_, textOptions, nullptr, 0, nullptr, nullptr);
    }
    rethrowPendingFailure();
    JSObjectRef textHandler = globalFunction(ctx_, "textHandler");
    if (textHandler == nullptr || !startTopLevel()) return std::nullopt;
    JSValueRef argument = makeText(ctx_, QVText(text));
    // A handler that throws or is stopped gives null, which textOf passes on. Editing the argument
    // is not enough: without `return text` the run has no result.
    const QVText* result = textOf(ctx_, js().JSObjectCallAsFunction(ctx_, textHandler, nullptr, 1, &argument, nullptr));
    rethrowPendingFailure();
    if (result == nullptr || timedOut_) return std::nullopt;
    return result->attributedString();
  }

  JSValueRef callFromNative(JSContextRef ctx, JSObjectRef fn, QVText argument) {
    // Once time is up, timedOut_ stays set, so an enumeration with units left pays only for this
    // check on each of them and gets no replacement.
    if (timeIsUp()) {
      stopScript();
      return nullptr;
    }
    JSValueRef value = makeText(ctx, std::move(argument));
    JSValueRef result = js().JSObjectCallAsFunction(ctx, fn, nullptr, 1, &value, nullptr);
    // A stopped callback leaves the watchdog disarmed; the script code it returns to must stop too.
    if (timedOut_) stopScript();
    return timedOut_ ? nullptr : result;
  }

 private:
  using Clock = std::chrono::steady_clock;

  // The class adds nothing to the global object but room for a private pointer, which a default
  // global object does not have.
  static JSClassRef globalClass() {
    static const JSClassRef theClass = [] {
      JSClassDefinition definition{};  // kJSClassDefinitionEmpty: all fields empty
      return js().JSClassCreate(&definition);
    }();
    return theClass;
  }

  // Without a hook the watchdog fires at the deadline; with one, also at the hook's turns, after
  // which the script runs on to the next turn. A watchdog that lets the script go on does not
  // fire again by itself: it is armed anew.
  static bool shouldTerminate(JSContextRef, void* context) {
    ScriptRun& run = *static_cast<ScriptRun*>(context);
    // The clock is asked first, so the hook gets no turn once the deadline has passed.
    if (run.hasHook_ && !run.timeIsUp() && run.wait_.keepWaiting()) {
      run.armForNextTurn();
      return false;
    }
    // Also reached when the hook asks to stop with time still on the clock; from then on timeIsUp
    // answers true whatever the clock says.
    run.timedOut_ = true;
    return true;
  }

  bool timeIsUp() {
    if (Clock::now() >= deadline_) timedOut_ = true;
    return timedOut_;
  }

  // The engine keeps `this` for shouldTerminate, so a run must not move while it is armed; the
  // deleted copy operations see to that.
  void armWatchdog(double seconds) { js().JSContextGroupSetExecutionTimeLimit(group_, seconds, shouldTerminate, this); }

  // Gives the next entry into the script the time that is left; false when none is.
  bool startTopLevel() {
    if (timeIsUp()) return false;
    armForNextTurn();
    return true;
  }

  // The time left, or the hook's next turn when that comes first.
  void armForNextTurn() {
    const double left = std::chrono::duration<double>(deadline_ - Clock::now()).count();
    // If the interval were 0.1 s, 3 s left would arm 0.1 s, and 0.04 s left would arm 0.04 s, so
    // the last turn does not overrun the deadline.
    armWatchdog(hasHook_ ? std::min(left, std::chrono::duration<double>(platform::WaitHook::interval).count()) : left);
  }

  // Inside a call into the script, the watchdog restarts at once with no time left.
  void stopScript() { armWatchdog(0); }

  Clock::time_point deadline_;
  bool timedOut_ = false;
  bool hasHook_;
  platform::WaitHook::Scope wait_;
  // Has to stay declared before ctx_, which is created inside it.
  JSContextGroupRef group_;
  JSGlobalContextRef ctx_;
};

JSValueRef callBack(JSContextRef ctx, JSObjectRef fn, QVText argument) {
  return ScriptRun::of(ctx).callFromNative(ctx, fn, std::move(argument));
}

}  // namespace

void JavascriptAction::performAction(AttributedString& text) {
  const String script = stringParam(u"script");
  // Leaves before the library is touched, and logs nothing.
  if (script.empty()) return;
  if (const auto& library = platform::JavaScriptCore::shared(); !library) {
    platform::Log::system(library.error().message);
    platform::Log::system(kFailureLine);
    return;
  }
  // The ScriptRun is a temporary that is gone after this statement, so the result must not refer
  // to anything the script owns. If run throws, `text` is still as it was, because it is assigned
  // only at the end.
  std::optional<AttributedString> result = ScriptRun(services().runLimits.scriptExecutionSeconds, platform::platformServices().waitHook.get()).run(script, text);
  if (!result) {
    platform::Log::system(kFailureLine);
    return;
  }
  text = std::move(*result);
}

}  // namespace qv
