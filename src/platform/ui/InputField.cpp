/*
 * Keeps an entry box's text valid and the keyboard with one field at a time. Setters and typing go
 * through Set, which validates, stores, refreshes the label and then notifies. Focus is a single
 * static reference shared by all fields: a click takes it, and Return, deselection, disabling or
 * another field's activation ends the edit and fires onEndEdit.
 */
#include "platform/ui/InputField.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/ui/EventSystem.h"

namespace platform {
namespace {
Ref<InputField>& FocusedRef() {
  static Ref<InputField> focused;
  return focused;
}
}  // namespace

InputField* InputField::Focused() {
  return FocusedRef().get();
}

bool InputField::isFocused() const {
  return FocusedRef().get() == this;
}

// Number content drops what doesn't fit instead of refusing the text: "12-3.4.5" becomes "123.45"
// as a decimal and "12345" as an integer. A lone "-" passes, so listeners can't count on a
// parsable number. The limit comes last and counts only kept characters.
std::string InputField::Validate(std::string_view in) const {
  std::string out;
  if (type_ == ContentType::Standard) {
    out.assign(in);
  } else {
    bool dot = false;
    for (char c : in) {
      if (c >= '0' && c <= '9') {
        out += c;
      } else if (c == '-' && out.empty()) {
        out += c;
      } else if (c == '.' && type_ == ContentType::DecimalNumber && !dot) {
        dot = true;
        out += c;
      }
    }
  }
  if (limit_ > 0) out = TruncateCodePoints(out, static_cast<size_t>(limit_));
  return out;
}

void InputField::Set(std::string text, bool notify) {
  std::string next = Validate(text);
  bool changed = next != text_;
  text_ = std::move(next);
  Show();
  // Comes last, so a listener finds the new text already stored and on the label.
  if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string text) {
  Set(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
  Set(std::move(text), false);
}

void InputField::SetCharacterLimit(int limit) {
  limit_ = limit < 0 ? 0 : limit;
  Set(text_, true);
}

void InputField::SetContentType(ContentType t) {
  type_ = t;
  Set(text_, true);
}

void InputField::SetTextComponent(Text* t) {
  text_component_.Set(gameObject(), t);
  Show();
}

void InputField::SetPlaceholder(Graphic* g) {
  placeholder_.Set(gameObject(), g);
  Show();
}

void InputField::Show() {
  if (Text* t = textComponent()) t->SetText(text_);
  if (Graphic* p = placeholder())
    if (GameObject* go = p->gameObject()) go->SetActive(text_.empty());
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  Show();
}

void InputField::OnDisable() {
  if (isFocused()) DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::ActivateInputField() {
  if (!IsInteractable() || readOnly) return;
  // Must precede the change of focus: DeactivateInputField does nothing for an unfocused field, so
  // the other's onEndEdit would be lost.
  if (InputField* other = Focused(); other && other != this) other->DeactivateInputField();
  FocusedRef() = this;
}

void InputField::DeactivateInputField() {
  if (!isFocused()) return;
  // Cleared before the event, so a listener may take focus again and a later deselect doesn't end
  // the edit twice.
  FocusedRef() = nullptr;
  onEndEdit.Invoke(text_);
}

void InputField::AppendText(std::string_view utf8) {
  if (!isFocused() || readOnly) return;
  SetText(text_ + std::string(utf8));
}

void InputField::Backspace() {
  if (!isFocused() || readOnly || text_.empty()) return;
  // The empty check above keeps n - 1 from wrapping around.
  size_t n = CodePointCount(text_);
  SetText(TruncateCodePoints(text_, n - 1));
}

void InputField::OnPointerClick(PointerEventData&) {
  ActivateInputField();
}

void InputField::OnDeselect(PointerEventData&) {
  DeactivateInputField();
}

void InputField::Update() {
  if (isFocused() && (Input::GetKeyDown(KeyCode::Return))) {
    DeactivateInputField();
    if (EventSystem* es = EventSystem::current();
        es && es->currentSelectedGameObject() == gameObject())
      es->SetSelectedGameObject(nullptr);
  }
}

}  // namespace platform
