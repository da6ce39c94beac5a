/*
 * Starts the scripted guide and the idle auto-guide, and sets up the guide's two views. StartGuide
 * builds the guide under the UI canvas and passes the entry point to its controller, unless a
 * guide is already running. GuideEndView ends the guide as soon as it is set up; its button only
 * hides the view.
 */
#include "guide/GuideViews.h"

#include "core/LoadManager.h"
#include "farm/camera/CameraTouchController.h"
#include "guide/AutoGuide.h"
#include "guide/GuideController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Selectable.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"
#include "ui/UiUtil.h"

namespace game {

void GuideEndView::InitChild() {
  platform::Debug::Log(" 新手教程结束******* ");
  if (GuideController* guide = GuideController::Inst()) guide->GuideOver();
  if (UiUtilData* go = Util()->Get("Guidebg/GO"))
    go->AddButtonClick(platform::Delegate<void()>::Bind<&GuideEndView::Close>(this));
}

void GuideEndView::Close() {
  UIManager::Inst()->HideView(UIPath::GUIDEENDVIEW);
}

void GuideTJHCRewardView::InitChild() {
  rewardBtn = gameObject()->FindChildComponent<platform::Button>("bg/rewardBtn");
}

void StartGuide(int newUserCount) {
  if (GuideController::Inst()) return;  // already running
  platform::GameObject* canvas = UIManager::Inst()->Canvas();
  platform::GameObject* guide = LoadManager::Inst()->LoadTemplateAndInstantiate(
      GuideController::kResource, canvas ? canvas->transform() : nullptr);
  // A resource that failed to load and one without the component both give null here.
  GuideController* controller = guide ? guide->GetComponent<GuideController>() : nullptr;
  if (!controller) {
    platform::Debug::LogError(std::string("no guide in ") + GuideController::kResource);
    return;
  }
  controller->Init(newUserCount);
}

// The idle auto-guide on the camera rig, once the farm has started.
void StartAutoGuide() {
  CameraTouchController* rig = CameraTouchController::Inst();
  if (!rig) return;
  AutoGuide* guide = rig->gameObject()->GetOrAddComponent<AutoGuide>();
  guide->Init();
  platform::Ref<AutoGuide> ref(guide);
  // Wraps the handler already there: it is copied before the assignment replaces it, and it runs
  // first. The Ref is tested on each call because the handler can outlive the component.
  rig->onInteraction = [ref, before = rig->onInteraction] {
    if (before) before();
    if (ref) ref->SetCurrentTime();
  };
}

}  // namespace game
