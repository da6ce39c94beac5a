// The path-finding agent: walks its object to a destination at `speed` over the walkable
// area (the current NavSurface; open ground when there is none), around obstacles, turning
// to face where it goes. It keeps the object's height; the ground is the X–Z plane.
//
// Every `repathRate` seconds it announces `onSearchPath` ("about to search a new path"), so
// drivers may hand it a new destination, and searches again when the destination moved to
// another cell, the walkable area changed or the last path was cut short. `onTargetReached`
// fires once per destination, when the object comes within `endReachedDistance` of it.
// `Stop` holds the agent in place and keeps its path; `Resume` walks on.
//
// Paths are kept in a fixed buffer and searches use the surface's preallocated buffers, so a
// walking agent allocates nothing frame to frame.
#pragma once

#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Math.h"
#include "platform/nav/NavGrid.h"

namespace platform {

class NavSurface;

class NavAgent : public Component {
 public:
  static constexpr int kMaxCorners = 32;

  NavAgent() = default;
  NavAgent(const NavAgent& o)
      : Component(o),
        speed(o.speed),
        rotationSpeed(o.rotationSpeed),
        endReachedDistance(o.endReachedDistance),
        repathRate(o.repathRate) {}

  float speed = 3;            // world units per second
  float rotationSpeed = 360;  // degrees per second
  float endReachedDistance = 0.2f;
  float repathRate = 0.5f;  // seconds between "about to search" announcements

  MulticastDelegate<void()> onSearchPath;
  MulticastDelegate<void()> onTargetReached;

  // Walks to a world point; the same point again changes nothing while the object stays where
  // the agent put it (an object moved by someone else walks to it again).
  void SetDestination(const Vector3& point);
  // Forgets the destination and the path.
  void ClearDestination();
  bool hasDestination() const { return hasDestination_; }
  Vector3 destination() const { return destination_; }

  void Stop() { stopped_ = true; }
  void Resume() { stopped_ = false; }
  bool isStopped() const { return stopped_; }

  // The end of the current path is reached (the destination, or the walkable point nearest
  // to it).
  bool reachedEndOfPath() const { return reached_; }
  // Distance left along the path.
  float remainingDistance() const;
  // The corners still ahead, the next first.
  int cornerCount() const { return cornerCount_ - next_; }
  Vector3 corner(int i) const { return corners_[next_ + i]; }
  // Searches made so far (tests and benchmarks read it).
  int searchCount() const { return searches_; }

  // The surface used (the given one, else the current one).
  void SetSurface(NavSurface* surface) { surface_ = surface; }
  NavSurface* surface() const;

  // Searches a path from where the object stands now.
  void SearchPath();

  static void Register();  // "NavAgent"

 protected:
  void Update() override;

 private:
  void Walk(float dt);
  bool MovedElsewhere() const;

  NavSurface* surface_ = nullptr;
  Vector3 destination_{};
  Vector3 searchedFrom_{};  // where the object stood at the last search
  Vector3 lastPlaced_{};    // where the last walk step put it
  bool hasPlaced_ = false;
  bool hasDestination_ = false;
  bool stopped_ = false;
  bool reached_ = false;
  bool reachedAnnounced_ = false;
  bool needSearch_ = false;
  bool cutShort_ = false;
  float repathTimer_ = 0;
  unsigned searchedVersion_ = 0;
  NavSurface* searchedSurface_ = nullptr;
  NavCell searchedGoal_{-1, -1};
  int searches_ = 0;
  std::array<Vector3, kMaxCorners + 1> corners_{};
  std::array<NavCell, kMaxCorners> cells_{};
  int cornerCount_ = 0;
  int next_ = 0;
};

}  // namespace platform
