/*
 * Produces random integers from three sources: a generator seeded by the random device, one seeded
 * by the injected tick source, and cryptographic bytes. The seeded draws build a fresh engine per
 * call and pass it to a shared helper for the range, so no generator state survives between calls.
 * The cryptographic draws turn bytes into an integer, and the bounded one then scales it with
 * integer arithmetic.
 */
#include "ads/bonus/RandomSystem.h"

#include <chrono>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/crypto/Random.h"

namespace game {

namespace {

uint32_t SteadyMilliseconds() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  // The cast keeps the low 32 bits, so the count wraps after about 49.7 days; as a seed that does
  // no harm.
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

int32_t NextNonNegative(std::mt19937& engine) {
  return std::uniform_int_distribution<int32_t>(0, std::numeric_limits<int32_t>::max())(engine);
}

int32_t NextInRange(std::mt19937& engine, int32_t min, int32_t max) {
  // The distribution requires min <= max, so an inverted range must be caught before it is built.
  if (max <= min) return min;
  return std::uniform_int_distribution<int32_t>(min, max)(engine);
}

std::mt19937 PlatformSeeded() {
  return std::mt19937(std::random_device{}());
}

// The bytes in the order a little-endian machine reads them, whatever this machine is.
template <class T>
T LittleEndian(const std::string& bytes) {
  using U = std::make_unsigned_t<T>;
  // Collected in the unsigned type so that a high top byte does not shift into a sign bit. Bytes
  // 01 02 00 00 give 1 + 2 * 256 = 513; four bytes FF come out as -1 after the copy into a signed
  // type.
  U value = 0;
  for (size_t i = 0; i < sizeof(T); ++i)
    value |= static_cast<U>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  T out;
  std::memcpy(&out, &value, sizeof(T));
  return out;
}

}  // namespace

RandomSystem::RandomSystem() : ticks_(SteadyMilliseconds) {}

RandomSystem::RandomSystem(TickSource ticks)
    : ticks_(ticks ? std::move(ticks) : TickSource(SteadyMilliseconds)) {}

int32_t RandomSystem::RandomSeedNormally() {
  std::mt19937 engine = PlatformSeeded();
  return NextNonNegative(engine);
}

int32_t RandomSystem::RandomSeedEnhanced() {
  std::mt19937 engine(ticks_());
  return NextNonNegative(engine);
}

int32_t RandomSystem::RNGRandom() {
  return LittleEndian<int32_t>(platform::crypto::RandomBytes(4));
}

int32_t RandomSystem::RandomSeedNormally(int32_t min, int32_t max) {
  std::mt19937 engine = PlatformSeeded();
  return NextInRange(engine, min, max);
}

int32_t RandomSystem::RandomSeedEnhanced(int32_t min, int32_t max) {
  std::mt19937 engine(ticks_());
  return NextInRange(engine, min, max);
}

int32_t RandomSystem::RNGRandom(int32_t max) {
  return ScaleRandom(LittleEndian<int64_t>(platform::crypto::RandomBytes(8)), max);
}

// With max 9 and v = 2^62, the magnitude is about half the denominator, so 10 * 1/2 gives 5. A
// negative max gives a negative span: max -5 yields values from -4 to 0.
int32_t RandomSystem::ScaleRandom(int64_t v, int32_t max) {
  constexpr uint64_t kDenominator = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  // |INT64_MIN| does not fit an int64; the ratio is at most 1 either way.
  uint64_t magnitude = v < 0 ? uint64_t{0} - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  if (magnitude > kDenominator) magnitude = kDenominator;
  const int64_t span = static_cast<int64_t>(max) + 1;  // max + 1 without overflow
  const uint64_t spanMagnitude =
      span < 0 ? uint64_t{0} - static_cast<uint64_t>(span) : static_cast<uint64_t>(span);
  // Exact: |v| × |max + 1| / (2^63 − 1), truncated towards zero.
  const unsigned __int128 product =
      static_cast<unsigned __int128>(magnitude) * static_cast<unsigned __int128>(spanMagnitude);
  const int64_t scaled = static_cast<int64_t>(product / kDenominator);
  int64_t result = span < 0 ? -scaled : scaled;
  // At the largest magnitude the quotient equals max + 1; for the largest int32 max that would not
  // even fit the return type.
  if (max >= 0 && result > max) result = max;
  return static_cast<int32_t>(result);
}

RandomSystem& RandomSystem::Shared() {
  static RandomSystem shared;
  return shared;
}

}  // namespace game
