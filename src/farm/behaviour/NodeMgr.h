// One land's places for animals: `Node` marks one point (free or taken), `NodeMgr` on the
// root of the land's node set hands out the first free point in scene order and counts the
// animals on the land against its capacity.
//
//   { "name": "Nodes", "components": [ { "type": "NodeMgr" } ], "children": [
//       { "name": "p0", "transform": { "pos": [3, 0, 4] }, "components": [ { "type": "Node" } ] } ]
//       }
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace game {

enum class PointType : int32_t { PathType = 0, BornType = 1 };

class Node : public platform::Component {
 public:
  Node() { SetReceivesFrameHooks(false); }
  Node(const Node& o) : platform::Component(o), pointType(o.pointType), color(o.color) {}

  // The point's own scene node.
  platform::Transform* nodePos() const { return transform(); }

  bool isNull = true;  // free
  PointType pointType = PointType::PathType;
  platform::Color color = platform::Color::white();  // shown when editing the scene

  static void Register();  // "Node"
};

class NodeMgr : public platform::Component {
 public:
  NodeMgr() { SetReceivesFrameHooks(false); }
  NodeMgr(const NodeMgr& o)
      : platform::Component(o), animalsTotalNum(o.animalsTotalNum), Index(o.Index) {}

  // Marks the first free node taken and returns its scene node; none (logged) when every
  // node is taken.
  platform::Transform* GetNodeTarget();
  // Frees the node whose scene node is `node`.
  void ResetNode(platform::Transform* node);
  // "+" counts one more animal on the land, "-" one fewer; anything else nothing.
  void CalculationAnimalNum(std::string_view op);
  // Collects the Node components below this root, in scene order.
  void CollectNodes();

  const std::vector<platform::Ref<Node>>& nodes();
  int AnimalsTotalNum() const { return animalsTotalNum; }

  int animalsTotalNum = 5;  // capacity
  int animalsNum = 0;       // animals on the land now
  int Index = 0;            // the land id

  static void Register();  // "NodeMgr"

 protected:
  void Awake() override;

 private:
  std::vector<platform::Ref<Node>> nodesList;
  bool collected_ = false;
};

}  // namespace game
