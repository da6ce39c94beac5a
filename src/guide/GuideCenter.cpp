/*
 * Keeps the guide's handlers and tip texts by step; the scripts made in the constructor fill the
 * handler map, and DisGuide looks a step up and runs it.
 */
#include "guide/GuideCenter.h"

#include <stdexcept>

#include "guide/CollectGuide.h"
#include "guide/LandGuide.h"
#include "guide/NewGuide.h"

namespace game {

GuideCenter::GuideCenter(bool withScripts) {
  if (!withScripts) return;
  landGuide_ = std::make_unique<LandGuide>(*this);
  collectGuide_ = std::make_unique<CollectGuide>(*this);
  newGuide_ = std::make_unique<NewGuide>(*this);
}

// Defined here, where the script types are complete, as their unique_ptrs need for deletion.
GuideCenter::~GuideCenter() = default;

void GuideCenter::AddGuide(GuideID id, GuideHandler handler) {
  // A later handler replaces the earlier one, unlike the descriptions below.
  guideDic[id] = std::move(handler);
}

void GuideCenter::AddGuideMsg(int step, std::string description) {
  desDic.try_emplace(step, std::move(description));
}

bool GuideCenter::DisGuide(GuideID id, const std::string& nextTip) {
  auto it = guideDic.find(id);
  // An empty handler counts as missing too.
  if (it == guideDic.end() || !it->second)
    throw std::logic_error("guide step " + std::to_string(static_cast<int>(id)) +
                           " has no handler");
  return it->second(nextTip);
}

std::string GuideCenter::GetTipMsg(int step) const {
  auto it = desDic.find(step);
  return it == desDic.end() ? std::string() : it->second;
}

}  // namespace game
