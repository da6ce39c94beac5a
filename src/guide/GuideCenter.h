// The registry of the guide: one handler per step and one tip description per step (the
// table "Data/GuideMsg"). It owns the three step scripts, which register their handlers when
// they are made.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "guide/GuideTypes.h"

namespace game {

class LandGuide;
class CollectGuide;
class NewGuide;

class GuideCenter {
 public:
  // With `withScripts` the farm, withdrawal and treasure-bowl scripts are made, in that order.
  explicit GuideCenter(bool withScripts = true);
  ~GuideCenter();
  GuideCenter(const GuideCenter&) = delete;
  GuideCenter& operator=(const GuideCenter&) = delete;

  void AddGuide(GuideID id, GuideHandler handler);
  // The first description of a step wins.
  void AddGuideMsg(int step, std::string description);
  // Runs the step's handler; a step without one is an error (std::logic_error).
  bool DisGuide(GuideID id, const std::string& nextTip);
  // The step's description; "" when the table has none.
  std::string GetTipMsg(int step) const;
  bool HasGuide(GuideID id) const { return guideDic.count(id) > 0; }

  LandGuide* landGuide() const { return landGuide_.get(); }
  CollectGuide* collectGuide() const { return collectGuide_.get(); }
  NewGuide* newGuide() const { return newGuide_.get(); }

  std::map<GuideID, GuideHandler> guideDic;
  std::map<int, std::string> desDic;

 private:
  std::unique_ptr<LandGuide> landGuide_;
  std::unique_ptr<CollectGuide> collectGuide_;
  std::unique_ptr<NewGuide> newGuide_;
};

}  // namespace game
