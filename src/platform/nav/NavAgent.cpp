/*
 * Moves an object along a path of corners on the X–Z plane. SetDestination only records the target
 * and asks for a search, so the new path appears at the next Update. Update runs the repath timer,
 * decides whether the path is out of date, searches if needed and then walks. SearchPath fills the
 * corner buffer, and Walk uses it up through next_ and raises onTargetReached.
 */
#include "platform/nav/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Time.h"
#include "platform/nav/NavSurface.h"

namespace platform {
namespace {

// Turns `from` towards `to` by at most `maxDegrees`.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  // A quaternion and its negative are the same rotation, so the absolute value gives the shorter
  // turn. The min below keeps a dot rounded above 1 from making acos return NaN.
  float dot = std::fabs(from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w);
  float angle = 2 * std::acos(std::min(1.f, dot)) * math::kRad2Deg;
  if (angle <= maxDegrees || angle < 1e-3f) return to;
  return Quaternion::Slerp(from, to, maxDegrees / angle);
}

}  // namespace

NavSurface* NavAgent::surface() const {
  return surface_ ? surface_ : NavSurface::current();
}

void NavAgent::SetDestination(const Vector3& point) {
  // The same point again changes nothing, unless the object was put somewhere else since the
  // agent last moved it: then the walk starts again from where it stands.
  if (hasDestination_ && point == destination_ && !MovedElsewhere()) return;
  destination_ = point;
  hasDestination_ = true;
  reached_ = false;
  reachedAnnounced_ = false;
  needSearch_ = true;
}

bool NavAgent::MovedElsewhere() const {
  if (!gameObject()) return false;
  const Vector3 at = transform()->position();
  // SearchPath clears hasPlaced_, so until a walk step follows, the position at the search is the
  // one to compare with.
  return hasPlaced_ ? Vector3::Distance(at, lastPlaced_) > 1e-3f
                    : Vector3::Distance(at, searchedFrom_) > 1e-3f;
}

void NavAgent::ClearDestination() {
  hasDestination_ = false;
  needSearch_ = false;
  reached_ = false;
  cornerCount_ = next_ = 0;
}

float NavAgent::remainingDistance() const {
  if (!gameObject()) return 0;
  Vector3 at = transform()->position();
  float sum = 0;
  for (int i = next_; i < cornerCount_; ++i) {
    Vector3 c = corners_[i];
    // Corner heights are replaced by the object's own, so only ground distance counts.
    c.y = at.y;
    sum += Vector3::Distance(at, c);
    at = c;
  }
  return sum;
}

void NavAgent::SearchPath() {
  ++searches_;
  needSearch_ = false;
  cutShort_ = false;
  cornerCount_ = next_ = 0;
  if (!hasDestination_) return;
  const Vector3 pos = transform()->position();
  searchedFrom_ = pos;
  hasPlaced_ = false;
  NavSurface* s = surface();
  if (!s) {  // open ground
    corners_[cornerCount_++] = destination_;
    return;
  }
  const NavGrid& g = s->grid();
  searchedSurface_ = s;
  searchedVersion_ = s->version();
  const NavCell here = g.CellAt(pos);
  NavCell start, goal;
  if (!g.NearestWalkable(here, start)) return;
  const NavCell wanted = g.CellAt(destination_);
  if (!g.NearestWalkable(wanted, goal)) return;
  searchedGoal_ = goal;
  // CellAt clamps outside points to an edge cell, so a matching cell alone does not prove that the
  // destination lies on the grid.
  const bool exactGoal = goal == wanted && g.Contains(destination_);
  const int n = s->search().Find(g, start, goal, cells_.data(), kMaxCorners);
  if (n < 0) return;
  // Standing off the walkable area (pushed into an obstacle's margin): step back onto it.
  if (!(start == here)) corners_[cornerCount_++] = g.CenterOf(start, pos.y);
  // With the step back above, up to kMaxCorners cells still fit, as corners_ has one slot more
  // than cells_.
  for (int i = 0; i < n; ++i) corners_[cornerCount_++] = g.CenterOf(cells_[i], pos.y);
  // An empty result counts as arriving only when the search began in the goal cell; the end point
  // is then added as a corner instead of replacing the last one.
  const bool arrives = n == 0 ? start == goal : cells_[n - 1] == goal;
  if (arrives) {
    const Vector3 end = exactGoal ? destination_ : g.CenterOf(goal, pos.y);
    if (n == 0)
      corners_[cornerCount_++] = end;
    else
      corners_[cornerCount_ - 1] = end;
  } else {
    // A full buffer that ends before the goal is a partial path: Walk does not report its end as
    // reached, and Update searches again when the timer next runs out.
    cutShort_ = n == kMaxCorners;
  }
}

void NavAgent::Update() {
  const float dt = Time::deltaTime();
  repathTimer_ -= dt;
  if (repathTimer_ <= 0) {
    // A rate of zero or less lets the timer run out on every frame.
    repathTimer_ = repathRate > 0 ? repathRate : 0;
    // Raised before the checks below, so a destination set by a handler is searched in this same
    // frame.
    onSearchPath.Invoke();
    if (hasDestination_) {
      NavSurface* s = surface();
      if (cutShort_ || s != searchedSurface_) needSearch_ = true;
      if (s && s->grid().cellCount() > 0 && s->version() != searchedVersion_) needSearch_ = true;
    }
  }
  if (needSearch_ && hasDestination_) SearchPath();
  if (!stopped_ && hasDestination_) Walk(dt);
}

void NavAgent::Walk(float dt) {
  Transform* t = transform();
  Vector3 pos = t->position();
  Vector3 dir{};
  float step = speed * dt;
  // One frame can pass several corners: with a step of 5 and legs of 2 and 4, it reaches the first
  // corner and goes 3 along the second leg.
  while (next_ < cornerCount_ && step > 0) {
    Vector3 target = corners_[next_];
    target.y = pos.y;
    const Vector3 d = target - pos;
    const float dist = d.magnitude();
    if (dist <= step) {
      pos = target;
      step -= dist;
      ++next_;
      // A corner the object already stands on gives no direction, so the earlier one is kept for
      // turning.
      if (dist > 1e-5f) dir = d;
    } else {
      pos += d * (step / dist);
      dir = d;
      step = 0;
    }
  }
  t->SetPosition(pos);
  lastPlaced_ = pos;
  hasPlaced_ = true;
  dir.y = 0;
  if (dir.sqrMagnitude() > 1e-8f)
    t->SetRotation(RotateTowards(t->rotation(), Quaternion::LookRotation(dir), rotationSpeed * dt));

  if (!reached_ && cornerCount_ > 0) {
    Vector3 end = corners_[cornerCount_ - 1];
    end.y = pos.y;
    if (next_ >= cornerCount_ || Vector3::Distance(pos, end) <= endReachedDistance)
      reached_ = !cutShort_;
  }
  if (reached_ && !reachedAnnounced_) {
    // Set before the event, because a handler may call SetDestination, which clears the flag;
    // setting it afterwards would silence the next arrival.
    reachedAnnounced_ = true;
    onTargetReached.Invoke();
  }
}

void NavAgent::Register() {
  ComponentRegistry::Register<NavAgent>("NavAgent", [](NavAgent& a, FieldReader& r) {
    r.Read("speed", a.speed);
    r.Read("rotationSpeed", a.rotationSpeed);
    r.Read("endReachedDistance", a.endReachedDistance);
    r.Read("repathRate", a.repathRate);
  });
}

}  // namespace platform
