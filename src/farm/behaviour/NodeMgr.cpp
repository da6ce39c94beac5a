/*
 * Hands out standing places on a land by marking nodes taken, and keeps a separate count of
 * animals. A caller that gets a place from GetNodeTarget has to give it back through ResetNode, or
 * it stays taken.
 */
#include "farm/behaviour/NodeMgr.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"

namespace game {

void NodeMgr::Awake() {
  animalsNum = 0;
  CollectNodes();
}

void NodeMgr::CollectNodes() {
  // Only the list is rebuilt. The taken marks live on the nodes themselves, so collecting again
  // frees none of them.
  nodesList.clear();
  for (Node* n : gameObject()->GetComponentsInChildren<Node>(true)) nodesList.emplace_back(n);
  collected_ = true;
}

const std::vector<platform::Ref<Node>>& NodeMgr::nodes() {
  // Collects on demand, so a request made before Awake still finds the nodes; an empty list is
  // looked up again on each call.
  if (!collected_ || nodesList.empty()) CollectNodes();
  return nodesList;
}

platform::Transform* NodeMgr::GetNodeTarget() {
  for (auto& n : nodes()) {
    // The references can go null when a node is destroyed, so such entries are skipped.
    if (!n || !n->isNull) continue;
    n->isNull = false;
    return n->nodePos();
  }
  platform::Debug::Log("超出数量限制");
  return nullptr;
}

void NodeMgr::ResetNode(platform::Transform* node) {
  if (!node) return;
  for (auto& n : nodes()) {
    // Matches by identity; a transform that belongs to no listed node changes nothing.
    if (n && n->nodePos() == node) {
      n->isNull = true;
      return;
    }
  }
}

// The count is independent of the node marks: taking or freeing a node does not change it, and no
// limit is applied here.
void NodeMgr::CalculationAnimalNum(std::string_view op) {
  if (op == "+")
    ++animalsNum;
  else if (op == "-")
    --animalsNum;
}

void Node::Register() {
  platform::ComponentRegistry::Register<Node>("Node", [](Node& n, platform::FieldReader& r) {
    std::string type;
    if (r.Read("pointType", type)) {
      if (type == "PathType")
        n.pointType = PointType::PathType;
      else if (type == "BornType")
        n.pointType = PointType::BornType;
      else
        r.Fail("pointType", "is not PathType or BornType");
    }
    r.Read("color", n.color);
  });
}

void NodeMgr::Register() {
  platform::ComponentRegistry::Register<NodeMgr>("NodeMgr",
                                                 [](NodeMgr& m, platform::FieldReader& r) {
                                                   r.Read("animalsTotalNum", m.animalsTotalNum);
                                                   r.Read("Index", m.Index);
                                                 });
}

}  // namespace game
