/*
 * Passes a controller's life-cycle calls on to the components at and below its node. Init sorts
 * them into four lists, and Show, Hide and UpdateFun each walk their own. Init also hooks the
 * active buttons, so that a click runs _onUpdate and then UpdateFun.
 */
#include "ui/ControllerBase.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"

namespace game {

namespace {
// The controller must leave itself out, or Init would call itself without end. Casting to const
// void* gives the address of the whole object, so pointers to different bases can be compared.
template <class I>
void CollectBelow(platform::GameObject* node, const void* self, std::vector<I*>& out) {
  for (I* c : node->GetComponentsInChildren<I>(false))
    if (dynamic_cast<const void*>(c) != self) out.push_back(c);
}
}  // namespace

void ControllerBase::CollectSubControllers() {
  const void* self = dynamic_cast<const void*>(this);
  CollectBelow(gameObject(), self, _hides);
  CollectBelow(gameObject(), self, _inits);
  CollectBelow(gameObject(), self, _shows);
  CollectBelow(gameObject(), self, _updates);
}

void ControllerBase::Init() {
  // Comes first so that children and buttons it creates are found by the searches below.
  InitChild();
  _hides.clear();
  _inits.clear();
  _shows.clear();
  _updates.clear();
  CollectSubControllers();
  for (size_t i = 0; i < _inits.size(); ++i) _inits[i]->Init();
  // Buttons active at this moment; later ones get no refresh.
  platform::Ref<ControllerBase> self(this);
  for (platform::Button* button : gameObject()->GetComponentsInChildren<platform::Button>(false))
    button->onClick.AddListener([self] {
      // The Ref lets a click do nothing once the controller is gone.
      if (self) self->RefreshAfterClick();
    });
}

void ControllerBase::RefreshAfterClick() {
  _onUpdate.Invoke();
  UpdateFun();
}

void ControllerBase::Reacquire() {
  CollectSubControllers();
  for (size_t i = 0; i < _inits.size(); ++i) _inits[i]->Init();
}

void ControllerBase::Show() {
  for (size_t i = 0; i < _shows.size(); ++i) _shows[i]->Show();
}

void ControllerBase::Hide() {
  for (size_t i = 0; i < _hides.size(); ++i) _hides[i]->Hide();
}

void ControllerBase::UpdateFun() {
  for (size_t i = 0; i < _updates.size(); ++i) _updates[i]->UpdateFun();
}

}  // namespace game
