/*
 * Draws a free born point from the Node components under this object. The points are collected in
 * Awake or on first use, and again whenever the list is found empty, so callers need not wait for
 * Awake.
 */
#include "farm/behaviour/BornMgr.h"

#include "farm/FarmRandom.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"

namespace game {

void BornMgr::Awake() {
  CollectPoints();
}

void BornMgr::CollectPoints() {
  points.clear();
  for (Node* n : gameObject()->GetComponentsInChildren<Node>(true)) points.emplace_back(n);
  collected_ = true;
}

const std::vector<platform::Ref<Node>>& BornMgr::Points() {
  if (!collected_ || points.empty()) CollectPoints();
  return points;
}

platform::Transform* BornMgr::GetBornPoint() {
  const auto& list = Points();
  const int count = static_cast<int>(list.size());
  FarmRandom& random = randomSource ? *randomSource : FarmRandom::Shared();
  // With no points at all there is nothing to draw from (a draw would index past the end).
  while (count > 0 && findCount <= count) {
    const auto& p = list[random.Range(0, count - 1)];
    if (p && p->isNull) return p->nodePos();
    // The count carries over between calls: with 4 points, the fifth failed draw makes it 5 and
    // ends the loop.
    ++findCount;
  }
  platform::Debug::Log("数据错误，出生点全部被使用");
  return nullptr;
}

void BornMgr::ResetNode(const platform::Vector3& position) {
  for (auto& p : Points()) {
    // Positions are compared directly, so pass the point's own position; the first match alone is
    // freed.
    if (p && p->transform()->position() == position) {
      p->isNull = true;
      return;
    }
  }
}

void BornMgr::Register() {
  platform::ComponentRegistry::Register<BornMgr>("BornMgr");
}

}  // namespace game
