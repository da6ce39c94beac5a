/*
 * Drives one animal's scene object from setup to removal. Init gathers the components and moves
 * the growth bar to the UI canvas, InitAnimals attaches the record and model and starts the state
 * machine, and Update then follows the head and shows the growth until the animal is ripe. The bar
 * and the ready mark live outside the animal's hierarchy in between, so removal has to go through
 * DespawnAnimal, which brings them back.
 */
#include "farm/AnimalsBase.h"

#include "core/LoadManager.h"
#include "farm/AnimalsMgr.h"
#include "farm/FactoryManager.h"
#include "farm/GrowSystem.h"
#include "farm/behaviour/AstarAIPro.h"
#include "farm/behaviour/FSMBase.h"
#include "farm/behaviour/NodeMgr.h"
#include "farm/camera/CameraUtils.h"
#include "farm/camera/LookAtCamera.h"
#include "farm/select/SelectType.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/nav/NavAgent.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "ui/UIManager.h"

namespace game {

namespace {
constexpr const char* kModelFolder = "Prefabs/Animals/AnimalsModel/";
}

// The growth belongs to the state machine, so callers must expect null when there is no state
// machine or it has no growth yet.
GrowSystem* AnimalsBase::growSystem() const {
  return fsm ? fsm->GrowSystem() : nullptr;
}

void AnimalsBase::Init() {
  platform::GameObject* self = gameObject();
  astarAI = GetComponent<AstarAIPro>();
  mover = GetComponent<platform::NavAgent>();
  fsm = GetComponent<FSMBase>();
  selectItem = self->AddComponent<SelectItem>();
  selectItem->selectType = SelectType::Animal;

  if (astarAI) {
    AnimalsMgr* mgr = AnimalsMgr::Inst();
    // The node set is taken from the manager's current land, so that cursor must point at this
    // animal's land before Init runs.
    astarAI->Init(mgr ? mgr->nodeMgr.get() : nullptr);
    // The animal stands on its node from the first frame.
    if (fsm && fsm->characterType == CharacterType::Animals && astarAI->target) {
      platform::Transform* node = astarAI->target.get();
      transform()->SetPosition(node->position());
      transform()->SetRotation(node->rotation());
    }
  }

  if (platform::GameObject* canvas = UIManager::Inst()->Canvas())
    timeUI = canvas->FindChild("TimeUI");
  headTrans = self->FindChild("headFx");
  animalTimeUI = self->FindChild("TimeUI");
  if (animalTimeUI) {
    TimeUIparent = animalTimeUI->FindChild("parent");
    lookAtCamera = animalTimeUI->GetComponent<LookAtCamera>();
    readyMark = animalTimeUI->FindChild("ReadyMark");
    platform::GameObject* progress = animalTimeUI->FindChild("parent/timeProgress");
    // The progress image may sit under "parent" or directly under "TimeUI"; the nested place is
    // tried first.
    if (!progress) progress = animalTimeUI->FindChild("timeProgress");
    if (progress) timeImg = progress->GetComponent<platform::Image>();
  }
  // The parts above are looked up before this step because the bar now leaves the animal, and a
  // path such as "parent/timeProgress" would no longer lead to it.
  if (TimeUIparent) {
    TimeUIParentCanvas = TimeUIparent->GetComponent<platform::CanvasGroup>();
    takeAwayFx = TimeUIparent->FindChildComponent<platform::ParticleEffect>("FX_HuoQu");
    // The bar is drawn by the UI canvas, over the farm.
    if (timeUI) TimeUIparent->transform()->SetParent(timeUI->transform(), false);
  }
  // The mark a ripe animal wears over its head, drawn by the UI canvas like the bar.
  if (readyMark && timeUI) readyMark->transform()->SetParent(timeUI->transform(), false);
}

void AnimalsBase::InitAnimals(platform::Vector3 /*bornPos*/,
                              std::shared_ptr<game::AnimalData> data) {
  animalData = std::move(data);
  if (!animalData) return;
  const std::string kind = AnimalTypeName(animalData->animalID);
  // Without a parent in the record, the model goes under this component's own object.
  platform::GameObject* parent = animalData->parent ? animalData->parent.get() : gameObject();
  if (platform::GameObject* model =
          LoadManager::Inst()->LoadTemplateAndInstantiate(kModelFolder + kind, parent->transform()))
    model->SetName(kind);
  if (fsm) fsm->Init(animalData);
}

void AnimalsBase::SetMoverSpeed(float speed) {
  if (mover) mover->speed = speed;
}

void AnimalsBase::Update() {
  if (TimeUIparent && headTrans)
    TimeUIparent->transform()->SetPosition(
        CameraUtils::CameraObjW2U(static_cast<const platform::GameObject*>(headTrans.get())));
  if (readyMark && headTrans && readyMark->activeSelf())
    readyMark->transform()->SetPosition(
        CameraUtils::CameraObjW2U(static_cast<const platform::GameObject*>(headTrans.get())));
  // The following steps above come before this return, so the bar and the mark keep tracking the
  // head after ripeness. Everything below stops once the animal has been marked ripe.
  if (_isTakeAway || !animalData) return;
  GrowSystem* grow = growSystem();
  if (!grow) return;
  // The test keeps a zero or missing (−1) total out of the division. With 150 of 600 seconds
  // remaining, the bar is filled to 0.25.
  if (timeImg && animalData->growTotalTime > 0)
    timeImg->SetFillAmount(grow->RemainingTime() / animalData->growTotalTime);
  // This runs once per animal, since _isTakeAway then blocks it. The bar is faded out rather than
  // deactivated.
  if (grow->isTakeAway) {
    if (TimeUIParentCanvas) TimeUIParentCanvas->SetAlpha(0);
    if (lookAtCamera) lookAtCamera->SetEnabled(false);
    if (takeAwayFx) takeAwayFx->Play();
    if (readyMark) {
      // The mark is placed right away because the step at the top of Update skips a hidden mark;
      // otherwise it would show for a frame at its old position.
      readyMark->SetActive(true);
      if (headTrans)
        readyMark->transform()->SetPosition(
            CameraUtils::CameraObjW2U(static_cast<const platform::GameObject*>(headTrans.get())));
    }
    _isTakeAway = true;
  }
}

void AnimalsBase::DespawnAnimal() {
  // The bar lives under the UI canvas while the animal lives; it goes with the animal.
  if (TimeUIparent && animalTimeUI)
    TimeUIparent->transform()->SetParent(animalTimeUI->transform(), false);
  if (readyMark && animalTimeUI)
    readyMark->transform()->SetParent(animalTimeUI->transform(), false);
  platform::Destroy(gameObject());
  if (astarAI) astarAI->ResetData();
}

void AnimalsBase::AccelerateAnimal() {
  if (!fsm || fsm->characterType != CharacterType::Animals) return;
  if (GrowSystem* grow = growSystem()) grow->AccelerateTime();
  // Moving the birth stamp back makes the saved age cover the whole growth: a stamp of 1000 with a
  // total of 600 becomes 400. The change is made in the land's own record, so it has to precede
  // the save below.
  if (_initAnimalData && animalData)
    _initAnimalData->growTime -= static_cast<int64_t>(animalData->growTotalTime);
  if (FactoryManager* factory = FactoryManager::Inst()) factory->AccelerateAnimalSave();
}

}  // namespace game
