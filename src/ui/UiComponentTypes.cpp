/*
 * Tells the component registry which types view resources may carry and how their fields are read.
 * RegisterUiFrameworkComponents does this once per process, pairing a type name with a reader
 * where the type has fields to set. The largest reader, ReadUIAnimation, turns names into enum
 * values and number lists into curves through the tables above it. Its reads are ordered, because
 * several keys write the same member and the later one wins.
 */
#include "ui/UiComponentTypes.h"

#include "platform/engine/ParticleEffect.h"

#include <string>
#include <utility>

#include "core/InputMgr.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/UiComponents.h"
#include "ui/ButtonAniUtils.h"
#include "ui/MoveNoticeText.h"
#include "ui/TipMsgItem.h"
#include "ui/UIAnimation.h"
#include "ui/UIEventAction.h"
#include "ui/ViewTweeners.h"

namespace game {

namespace {

using AT = UIAnimation::AnimationType;
using PT = UIAnimation::AnimationPlayType;

// Names accepted for a motion. The last two are aliases: "Pop" gives PopIn and "Fade" gives
// FadeIn, while the out motions need their full names.
const std::pair<const char*, AT> kTypes[] = {
    {"PopIn", AT::PopIn},       {"FadeIn", AT::FadeIn},   {"LeftIn", AT::LeftIn},
    {"RightIn", AT::RightIn},   {"TopIn", AT::TopIn},     {"DownIn", AT::DownIn},
    {"PopOut", AT::PopOut},     {"FadeOut", AT::FadeOut}, {"LeftOut", AT::LeftOut},
    {"RightOut", AT::RightOut}, {"TopOut", AT::TopOut},   {"DownOut", AT::DownOut},
    {"Custom", AT::Custom},     {"Pop", AT::PopIn},       {"Fade", AT::FadeIn}};
const std::pair<const char*, PT> kPlayTypes[] = {{"AutoPlay", PT::AutoPlay},
                                                 {"PlayOnShow", PT::PlayOnShow},
                                                 {"PlayOnHide", PT::PlayOnHide},
                                                 {"Custom", PT::Custom},
                                                 {"PlayOnSceneShow", PT::PlayOnSceneShow},
                                                 {"PlayOnSceneHide", PT::PlayOnSceneHide}};

void ReadUIAnimation(UIAnimation& a, platform::FieldReader& r) {
  r.ReadEnum("ChoseAnimationType", a.ChoseAnimationType, kTypes);
  // Writes the same member as the key above, so "motion" wins when a resource has both.
  r.ReadEnum("motion", a.ChoseAnimationType, kTypes);  // short form
  r.ReadEnum("PlayType", a.PlayType, kPlayTypes);
  bool flag = false;
  // Only a true value changes PlayType; false leaves what was read before. With "PlayType" set to
  // "AutoPlay" and "playOnShow" true the result is PlayOnShow, and if "playOnHide" is true as
  // well, PlayOnHide wins.
  if (r.Read("playOnShow", flag) && flag) a.PlayType = PT::PlayOnShow;  // short forms
  if (r.Read("playOnHide", flag) && flag) a.PlayType = PT::PlayOnHide;
  r.Read("AnimationDuration", a.AnimationDuration);
  r.Read("Delay", a.Delay);
  r.Read("Scala", a.Scala);
  r.Read("IsUseTweenEase", a.IsUseTweenEase);
  std::string ease;
  // An absent key is no error; only a name that EaseFromName does not know is reported.
  if (r.Read("TweenEase", ease) && !platform::EaseFromName(ease, a.TweenEase))
    r.Fail("TweenEase", "is not an ease name");
  std::vector<float> curve;  // [t0, v0, t1, v1, …] keyframes, linear between them
  if (r.Read("Curve", curve)) {
    // At least two keyframes are needed: [0, 0, 1, 1] is the shortest valid list, with value 0 at
    // time 0 and value 1 at time 1.
    if (curve.size() < 4 || curve.size() % 2) r.Fail("Curve", "must be [time, value, …] pairs");
    platform::AnimationCurve c;
    // The bound keeps both reads inside the list even for an odd count: with five numbers, i takes
    // 0 and 2 and the last number is left out.
    for (size_t i = 0; i + 1 < curve.size(); i += 2) c.AddKey({curve[i], curve[i + 1], 0, 0});
    // Replaces the curve as a whole, so no keyframe of a previous one remains.
    a.Curve = c;
  }
  r.Read("IsOutOfScreen", a.IsOutOfScreen);
  r.Read("IgnoreTimeScale", a.IgnoreTimeScale);
  r.Read("AutoKillOnDisable", a.AutoKillOnDisable);
}

}  // namespace

void RegisterUiFrameworkComponents() {
  static bool done = false;
  if (done) return;
  // Set before the registrations, so a call made while they run returns at once instead of
  // repeating them.
  done = true;
  platform::RegisterUiComponents();
  // Views carry effects of their own (the reward popup's sparkle); the UI root carries the
  // touch effect.
  platform::ParticleEffect::Register();
  InputMgr::Register();
  using platform::ComponentRegistry;
  ComponentRegistry::Register<UIAnimation>("UIAnimation", &ReadUIAnimation);
  ComponentRegistry::Register<ButtonAniUtils>("ButtonAniUtils",
                                              [](ButtonAniUtils& b, platform::FieldReader& r) {
                                                r.Read("isScale", b.isScale);
                                                r.Read("Scala", b.Scala);
                                                r.Read("coefficient", b.coefficient);
                                                r.Read("time", b.time);
                                              });
  // Registered without a reader, so no fields are read for this type here.
  ComponentRegistry::Register<UIEventAction>("UIEventAction");
  ComponentRegistry::Register<TipMsgItem>(
      "TipMsgItem",
      [](TipMsgItem& t, platform::FieldReader& r) { r.Read("fadeTime", t.fadeTime); });
  ComponentRegistry::Register<MoveNoticeText>("MoveNoticeText",
                                              [](MoveNoticeText& m, platform::FieldReader& r) {
                                                std::string path;
                                                // The field holds the path of a text node, not the
                                                // notice itself, and is passed on only when the
                                                // resource has it.
                                                if (r.Read("NoticeText", path))
                                                  m.SetNoticeTextPath(path);
                                                r.Read("Speed", m.Speed);
                                              });
  ComponentRegistry::Register<ViewTweeners>("ViewTweeners",
                                            [](ViewTweeners& v, platform::FieldReader& r) {
                                              r.Read("ShowTweener", v.ShowTweener);
                                              r.Read("HideTweener", v.HideTweener);
                                            });
  platform::Camera::Register();  // UI canvases carry their own cameras
}

}  // namespace game
