// Small vector and rotation types for scene positions, UI coordinates and colours.
#pragma once

#include <cmath>

namespace platform {

// A plain value: arithmetic returns a new vector, and only the compound operators change this one
// in place.
struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  // Compares the floats exactly, with no tolerance, so two positions that differ by rounding are
  // unequal.
  constexpr bool operator==(const Vector2&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y); }
  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
};

// The three-component counterpart of Vector2, with the same exact comparison. The axes follow
// up(), forward() and right(): Y is up, Z is forward and X is right.
struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
  Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
  Vector3& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vector3&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  // Saves the square root where a length is only compared, but the limit must then be squared too.
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  // (3, 0, 4) has length 5 and gives (0.6, 0, 0.8). A vector no longer than 1e-6 gives zero
  // instead of a division by almost nothing, so callers that need a direction must check for zero,
  // as LookRotation does.
  Vector3 normalized() const {
    float m = magnitude();
    return m > 1e-6f ? *this / m : Vector3{};
  }
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  static constexpr float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
  }
  // The order matters, since swapping a and b negates the result: Cross(right(), up()) is
  // forward().
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
  // t is not clamped: from 0 to 10 with t = 1.5 an axis gives 15.
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
  // Steps at most maxStep along the line and never past the target: from (0, 0, 0) to (10, 0, 0)
  // with a step of 3 gives (3, 0, 0), and from (8, 0, 0) it gives the target itself.
  static Vector3 MoveTowards(const Vector3& from, const Vector3& to, float maxStep) {
    Vector3 d = to - from;
    float m = d.magnitude();
    // Returning `to` itself makes arrival exact, so callers can test it with ==. The second test
    // keeps the division away from a near-zero length when maxStep is smaller still.
    return (m <= maxStep || m < 1e-6f) ? to : from + d / m * maxStep;
  }
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
};

// Unit quaternion. Euler angles are degrees, applied in the order Z, X, Y (as a Y-up
// left-handed scene engine does), so yaw about Y is the outermost rotation.
struct Quaternion {
  // The default is the identity, no rotation; all zeros would not be a unit quaternion.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion identity() { return {}; }
  // a * b applies b first and then a, so swapping the factors generally changes the rotation.
  constexpr Quaternion operator*(const Quaternion& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  Vector3 operator*(const Vector3& v) const;
  // Compares components, so q and -q are unequal although they turn vectors alike.
  constexpr bool operator==(const Quaternion&) const = default;
  // Negating the vector part gives the inverse only at unit length; nothing here divides by the
  // squared length.
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
  static Quaternion Slerp(const Quaternion& a, Quaternion b, float t);
  Vector3 eulerAngles() const;
};

// Channels are floats with 1 as full, and nothing clamps them. The default is opaque white, and
// leaving out alpha means opaque.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

namespace math {
inline constexpr float kDeg2Rad = 3.14159265358979f / 180.f;
inline constexpr float kRad2Deg = 180.f / 3.14159265358979f;
// NaN fails both comparisons and comes back unchanged.
inline float Clamp01(float v) {
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}
// Does not clamp t, so a value outside 0 to 1 extrapolates; pass it through Clamp01 first where
// that matters.
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
}  // namespace math

}  // namespace platform
