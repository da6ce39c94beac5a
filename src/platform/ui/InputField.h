// A text entry box. A press on it takes the keyboard (it becomes `Focused()`); the front end
// then types into it with `AppendText` / `Backspace`, and Return or a press elsewhere ends the
// edit (`onEndEdit`). The text is cut to `characterLimit` code points (0: no limit) and, for
// number content, keeps only what makes a number.
#pragma once

#include <string>

#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace platform {

class InputField : public Selectable, public IPointerClickHandler {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber };

  InputField() { SetReceivesFrameHooks(true); }  // Update watches for Return
  InputField(const InputField&) = default;

  UiEvent<void(const std::string&)> onValueChanged;
  UiEvent<void(const std::string&)> onEndEdit;

  const std::string& text() const { return text_; }
  // Applies the limit and content type; notifies when the text changed.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  int characterLimit() const { return limit_; }
  void SetCharacterLimit(int limit);
  ContentType contentType() const { return type_; }
  void SetContentType(ContentType t);
  bool readOnly = false;

  // The label that shows the text, and the one shown while the text is empty.
  Text* textComponent() const { return text_component_.Get(gameObject()); }
  Graphic* placeholder() const { return placeholder_.Get(gameObject()); }
  void SetTextComponent(Text* t);
  void SetPlaceholder(Graphic* g);
  void SetTextComponentPath(std::string p) { text_component_.SetPath(std::move(p)); }
  void SetPlaceholderPath(std::string p) { placeholder_.SetPath(std::move(p)); }

  bool isFocused() const;
  void ActivateInputField();
  void DeactivateInputField();
  // Typing: appended as far as the limit and the content type allow.
  void AppendText(std::string_view utf8);
  void Backspace();
  // The field holding the keyboard, or none.
  static InputField* Focused();

  void OnPointerClick(PointerEventData& e) override;
  void OnDeselect(PointerEventData& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  std::string Validate(std::string_view text) const;
  void Set(std::string text, bool notify);
  void Show();

  std::string text_;
  int limit_ = 0;
  ContentType type_ = ContentType::Standard;
  NodeRef<Text> text_component_;
  NodeRef<Graphic> placeholder_;
};

}  // namespace platform
