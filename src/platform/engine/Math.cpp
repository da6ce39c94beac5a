/*
 * Implements the quaternion rotations: building them from an axis, Euler angles or a direction,
 * turning vectors, reading angles back and blending. Public angles are degrees, converted to
 * radians only around the trigonometric calls.
 */
#include "platform/engine/Math.h"

namespace platform {

Vector3 Quaternion::operator*(const Vector3& v) const {
  // v' = q v q^-1, expanded.
  Vector3 u{x, y, z};
  // Two cross products replace two full quaternion products; the shortcut holds only for a unit
  // quaternion.
  Vector3 t = Vector3::Cross(u, v) * 2.f;
  return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = axis.normalized();
  float h = degrees * math::kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) *
         AngleAxis(zDeg, Vector3::forward());
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler(): rotation order Y * X * Z.
  float sinX = 2.f * (w * x - y * z);
  // Rounding can push the sine just past 1, where asin would give NaN.
  sinX = sinX > 1 ? 1 : (sinX < -1 ? -1 : sinX);
  float ex = std::asin(sinX);
  float ey, ez;
  if (std::fabs(sinX) < 0.9999f) {
    ey = std::atan2(2.f * (w * y + x * z), 1.f - 2.f * (x * x + y * y));
    ez = std::atan2(2.f * (w * z + x * y), 1.f - 2.f * (x * x + z * z));
  } else {
    // With pitch near 90 or -90 degrees, yaw and roll turn about the same axis, so the whole turn
    // goes to yaw and roll is 0.
    ey = std::atan2(-2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z));
    ez = 0;
  }
  // Brings an angle into 0 to 360: -90 becomes 270.
  auto wrap = [](float d) {
    d = std::fmod(d, 360.f);
    return d < 0 ? d + 360.f : d;
  };
  return {wrap(ex * math::kRad2Deg), wrap(ey * math::kRad2Deg), wrap(ez * math::kRad2Deg)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() < 1e-12f) return {};
  float yaw = std::atan2(f.x, f.z) * math::kRad2Deg;
  // Positive pitch tilts forward down, hence the minus: (0, -1, 0) gives 90.
  float pitch = -std::asin(f.y < -1 ? -1 : (f.y > 1 ? 1 : f.y)) * math::kRad2Deg;
  (void)up;
  return Euler(pitch, yaw, 0);
}

Quaternion Quaternion::Slerp(const Quaternion& a, Quaternion b, float t) {
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation; flipping one takes the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  float wa, wb;
  // For nearly equal rotations sin(th) nears 0 and the division breaks down, so plain linear
  // weights are used and the result is normalised below.
  if (d > 0.9995f) {
    wa = 1 - t;
    wb = t;
  } else {
    float th = std::acos(d), s = std::sin(th);
    wa = std::sin((1 - t) * th) / s;
    wb = std::sin(t * th) / s;
  }
  Quaternion r{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
  float n = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
  return {r.x / n, r.y / n, r.z / n, r.w / n};
}

}  // namespace platform
