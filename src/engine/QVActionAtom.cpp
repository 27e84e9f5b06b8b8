/*
 * Turns stored dictionary forms into trees of action atoms and back, and gives those trees
 * copying, comparison, parameter access and child editing. The two copying overloads of
 * makeWithDictionary feed the one that takes an rvalue, which hands the form to the recursive
 * read(); dictionary() walks the tree the other way. The local helpers treat a missing key and a
 * value of the wrong kind alike, so reading has no failure path. The typed parameter getters look
 * values up through paramValueForKey and pass their own default to the conversion.
 */
#include "engine/QVActionAtom.h"

#include <algorithm>

#include "engine/StoredNumber.h"
#include "platform/Log.h"

namespace qv {

namespace {

// The keys of the dictionary form. "static-parameters" and "description" are known but never
// written nor read.
constexpr StringView IdentifierKey = u"identifier";
constexpr StringView ParametersKey = u"parameters";
constexpr StringView CommentKey = u"comment";
constexpr StringView EnabledKey = u"enabled";
constexpr StringView CustomTitleKey = u"custom_title";
constexpr StringView ShowDetailsKey = u"show_details";
constexpr StringView ShowChildrenKey = u"show_children";
constexpr StringView ChildrenKey = u"children";
constexpr StringView HeightKey = u"height";

Value* storedValue(Value::Dictionary& form, StringView key) {
  auto found = form.find(key);
  return found == form.end() ? nullptr : &found->second;
}

// The string under `key`, moved out of the form; "" for none.
String takenString(Value::Dictionary& form, StringView key) {
  // Only the text is moved out; the entry itself stays in the form, so pointers to other entries
  // remain valid.
  Value* value = storedValue(form, key);
  String* text = value ? value->string() : nullptr;
  return text ? std::move(*text) : String();
}

// The children's forms, or none when the value is not an array of dictionaries only.
Value::Array* childForms(Value::Dictionary& form) {
  Value* value = storedValue(form, ChildrenKey);
  Value::Array* forms = value ? value->array() : nullptr;
  if (!forms) return nullptr;
  // One item that is not a dictionary rejects the whole array rather than just that item. read()
  // relies on this when it dereferences each child's dictionary without a null check.
  bool allDictionaries = std::all_of(forms->begin(), forms->end(),
                                     [](const Value& item) { return item.isDictionary(); });
  return allDictionaries ? forms : nullptr;
}

}  // namespace

std::optional<ActionAtomFormat> actionAtomFormat(int64_t raw) {
  switch (raw) {
    // The gap from 1 to 4 is not a format, so 4 gives none while 5 gives Version5. The check comes
    // before the cast so that no unnamed enum value gets out.
    case 0: case 5: case 6: case 7: case 8: case 9:
      return static_cast<ActionAtomFormat>(raw);
    default:
      return std::nullopt;
  }
}

QVActionAtom::QVActionAtom(String identifier, Value::Dictionary parameters)
    : identifier_(std::move(identifier)), parameters_(std::move(parameters)) {}

ActionAtomPtr QVActionAtom::make(StringView identifier) { return make(identifier, {}); }

ActionAtomPtr QVActionAtom::make(StringView identifier, Value::Dictionary parameters) {
  // The constructor is private, so std::make_shared could not reach it. Handing the new atom to a
  // shared_ptr at once also sets up shared_from_this, which collect() needs.
  return ActionAtomPtr(new QVActionAtom(String(identifier), std::move(parameters)));
}

ActionAtomPtr QVActionAtom::makeWithDictionary(const Value& dictionaryForm, bool* droppedActions) {
  const Value::Dictionary* form = dictionaryForm.dictionary();
  return makeWithDictionary(form ? Value::Dictionary(*form) : Value::Dictionary(), droppedActions);
}

ActionAtomPtr QVActionAtom::makeWithDictionary(const Value::Dictionary& dictionaryForm,
                                               bool* droppedActions) {
  // The explicit copy is an rvalue and so selects the overload below; passing the const reference
  // on would make this function call itself.
  return makeWithDictionary(Value::Dictionary(dictionaryForm), droppedActions);
}

ActionAtomPtr QVActionAtom::makeWithDictionary(Value::Dictionary&& dictionaryForm, bool* droppedActions) {
  bool droppedDeepChildren = false;
  ActionAtomPtr atom = read(dictionaryForm, 1, droppedDeepChildren);
  // The flag is gathered over the whole recursion, so one read logs at most one line however many
  // branches were cut.
  if (droppedDeepChildren) {
    platform::Log::system("QVActionAtom: children nested deeper than 1000 levels were dropped");
    if (droppedActions) *droppedActions = true;
  }
  return atom;
}

ActionAtomPtr QVActionAtom::read(Value::Dictionary& form, int depth, bool& droppedDeepChildren) {
  Value* parameters = storedValue(form, ParametersKey);
  Value::Dictionary* parameterEntries = parameters ? parameters->dictionary() : nullptr;
  // Identifier and parameters sit under different keys, so it does not matter which of the two
  // arguments is moved out first.
  ActionAtomPtr atom(new QVActionAtom(takenString(form, IdentifierKey),
                                      parameterEntries ? std::move(*parameterEntries) : Value::Dictionary()));
  atom->comment_ = takenString(form, CommentKey);
  atom->customTitle_ = takenString(form, CustomTitleKey);
  // These defaults apply when a form lacks the key or holds a value that cannot be read as a flag;
  // dictionary() writes all three flags every time. For showChildren the default here is false,
  // whereas an atom from make() starts with true.
  atom->enabled_ = storedBool(storedValue(form, EnabledKey), true);
  atom->showDetails_ = storedBool(storedValue(form, ShowDetailsKey), true);
  atom->showChildren_ = storedBool(storedValue(form, ShowChildrenKey), false);
  atom->height_ = static_cast<float>(storedDouble(storedValue(form, HeightKey), 0));
  if (Value::Array* forms = childForms(form)) {
    // The root is read at depth 1, so an atom at level 1000 is still kept and only its children
    // are dropped. An empty children array at that level loses nothing and leaves the flag alone.
    // The limit also bounds the recursion.
    if (depth >= MaxChildDepth) {
      droppedDeepChildren = droppedDeepChildren || !forms->empty();
    } else {
      atom->children_.reserve(forms->size());
      for (Value& child : *forms) {
        atom->children_.push_back(read(*child.dictionary(), depth + 1, droppedDeepChildren));
      }
    }
  }
  return atom;
}

Value::Dictionary QVActionAtom::dictionary() const {
  Value::Dictionary form;
  form.emplace(IdentifierKey, identifier_);
  // Empty texts and an empty child list are left out, since read() gives the same result for a
  // missing key. A childless atom without comment or title therefore writes six keys. The atom
  // format is not written.
  if (!comment_.empty()) form.emplace(CommentKey, comment_);
  if (!customTitle_.empty()) form.emplace(CustomTitleKey, customTitle_);
  form.emplace(EnabledKey, enabled_);
  form.emplace(ShowDetailsKey, showDetails_);
  form.emplace(ShowChildrenKey, showChildren_);
  // Widening a float to double is exact, so the narrowing in read() gives back the same height.
  form.emplace(HeightKey, static_cast<double>(height_));
  form.emplace(ParametersKey, parameters_);
  if (hasChildren()) {
    Value::Array childForms;
    childForms.reserve(children_.size());
    for (const ActionAtomPtr& child : children_) childForms.emplace_back(child->dictionary());
    form.emplace(ChildrenKey, std::move(childForms));
  }
  return form;
}

ActionAtomPtr QVActionAtom::copy() const {
  ActionAtomPtr result = copyWithoutChildren();
  result->children_.reserve(children_.size());
  for (const ActionAtomPtr& child : children_) result->children_.push_back(child->copy());
  return result;
}

// The fields are copied by hand, so a new stored field has to be added here as well as in read()
// and dictionary(). Both copy() and appendFlat() build on this.
ActionAtomPtr QVActionAtom::copyWithoutChildren() const {
  ActionAtomPtr result = make(identifier_, parameters_);
  result->comment_ = comment_;
  result->customTitle_ = customTitle_;
  result->enabled_ = enabled_;
  result->showDetails_ = showDetails_;
  result->showChildren_ = showChildren_;
  result->height_ = height_;
  return result;
}

String QVActionAtom::description() const {
  String text = identifier_ + u"\n";
  // The three spaces go before a child's first line only and do not add up with depth: a holding b
  // holding c gives "a", "   b", "   c" on three lines.
  for (const ActionAtomPtr& child : children_) text += u"   " + child->description();
  return text;
}

bool operator==(const QVActionAtom& a, const QVActionAtom& b) {
  // The child counts must match before std::equal runs, because its three-iterator form reads as
  // many elements from b as a has.
  if (a.identifier_ != b.identifier_ || a.enabled_ != b.enabled_ || a.comment_ != b.comment_ ||
      a.showDetails_ != b.showDetails_ || a.showChildren_ != b.showChildren_ ||
      a.parameters_ != b.parameters_ || a.children_.size() != b.children_.size()) {
    return false;
  }
  // Compares the atoms and not the pointers, which recurses through both subtrees.
  return std::equal(a.children_.begin(), a.children_.end(), b.children_.begin(),
                    [](const ActionAtomPtr& x, const ActionAtomPtr& y) { return *x == *y; });
}

bool QVActionAtom::boolParamWithKey(StringView key) const {
  return storedBool(paramValueForKey(key), false);
}

int64_t QVActionAtom::intParamWithKey(StringView key) const {
  return storedInteger(paramValueForKey(key), 0);
}

double QVActionAtom::floatParamWithKey(StringView key) const {
  return storedDouble(paramValueForKey(key), 0);
}

String QVActionAtom::stringParamWithKey(StringView key) const {
  return stringValueForKey(key).value_or(String());
}

std::optional<String> QVActionAtom::stringValueForKey(StringView key) const {
  const Value* value = paramValueForKey(key);
  const String* text = value ? value->string() : nullptr;
  if (!text) return std::nullopt;
  return *text;
}

// The result points into parameters_, so do not keep it across a call that changes or replaces
// them.
const Value* QVActionAtom::paramValueForKey(StringView key) const {
  auto found = parameters_.find(key);
  return found == parameters_.end() ? nullptr : &found->second;
}

void QVActionAtom::setParamValue(std::optional<Value> value, StringView key) {
  if (!value) {
    removeParamValueForKey(key);
    return;
  }
  // insert_or_assign replaces the value of an existing key, where emplace would keep the old one.
  parameters_.insert_or_assign(String(key), std::move(*value));
}

void QVActionAtom::removeParamValueForKey(StringView key) {
  auto found = parameters_.find(key);
  if (found != parameters_.end()) parameters_.erase(found);
}

void QVActionAtom::setImportedParameters(Value::Dictionary parameters) {
  parameters_ = std::move(parameters);
}

ActionAtomPtr QVActionAtom::firstChildWithIdentifier(StringView identifier) const {
  auto found = std::find_if(children_.begin(), children_.end(), [&](const ActionAtomPtr& child) {
    return child->identifier_ == identifier;
  });
  return found == children_.end() ? nullptr : *found;
}

void QVActionAtom::addChild(ActionAtomPtr atom) { children_.push_back(std::move(atom)); }

void QVActionAtom::insertChild(ActionAtomPtr atom, int64_t index) {
  // With three children, index -2 becomes 0 and index 7 becomes 3, which is the end position and
  // so appends.
  auto position = std::clamp<int64_t>(index, 0, static_cast<int64_t>(children_.size()));
  children_.insert(children_.begin() + position, std::move(atom));
}

void QVActionAtom::removeChild(const QVActionAtom& atom) {
  if (auto index = indexOfChild(atom)) children_.erase(children_.begin() + *index);
}

void QVActionAtom::removeChildAt(int64_t index) {
  // Erasing at or past the end is undefined for a vector, hence the check on both bounds. The size
  // is cast to signed so that a negative index is not converted to a huge unsigned one.
  if (index >= 0 && index < static_cast<int64_t>(children_.size())) {
    children_.erase(children_.begin() + index);
  }
}

std::optional<size_t> QVActionAtom::indexOfChild(const QVActionAtom& atom) const {
  for (size_t index = 0; index < children_.size(); ++index) {
    // Each comparison may walk a whole subtree, so on large siblings this costs more than a
    // pointer search.
    if (*children_[index] == atom) return index;
  }
  return std::nullopt;
}

}  // namespace qv
