// The two ways a request fails on purpose. A Refusal is a business error: the reply carries
// its code (never "0") and a Chinese message the game shows as a tip. A BadRequest is a body
// the game would never send (bad hex, bad padding, not JSON, a missing member); it gets an
// error reply with HTTP status 400 and never reaches the rules.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace server {

// Reply codes. Text on the wire; grouped by the rule that refuses.
namespace code {
inline constexpr std::string_view kOk = "0";
inline constexpr std::string_view kBadRequest = "1000";
inline constexpr std::string_view kNotSignedIn = "1001";  // unknown player, token, authorization
inline constexpr std::string_view kAccountBlocked = "1002";
inline constexpr std::string_view kLoginRefused = "1003";  // WeChat identity does not check
inline constexpr std::string_view kVideoAllowance = "2001";
inline constexpr std::string_view kVideoCooldown = "2002";
inline constexpr std::string_view kVideoKey = "2003";   // unknown, used, expired or foreign skey
inline constexpr std::string_view kSignature = "2004";  // request signature or risk token
inline constexpr std::string_view kUnknownEvent = "2005";
inline constexpr std::string_view kAmount = "2006";
inline constexpr std::string_view kNotEnoughDiamonds = "2007";
inline constexpr std::string_view kDailyLimit = "2008";
inline constexpr std::string_view kAlreadyDone = "2009";
inline constexpr std::string_view kUnknownTier = "3001";
inline constexpr std::string_view kNotNextTier = "3002";
inline constexpr std::string_view kNotEnoughCoupons = "3003";
inline constexpr std::string_view kUnderReview = "3004";
inline constexpr std::string_view kTierPaid = "3005";
inline constexpr std::string_view kTargetNotReached = "3006";
inline constexpr std::string_view kGameDataTooLarge = "4001";
inline constexpr std::string_view kServerError = "5000";
}  // namespace code

class Refusal : public std::runtime_error {
 public:
  Refusal(std::string_view code, std::string_view message)
      : std::runtime_error(std::string(message)), code_(code) {}
  const std::string& code() const { return code_; }

 private:
  std::string code_;
};

class BadRequest : public std::runtime_error {
 public:
  explicit BadRequest(const std::string& reason) : std::runtime_error(reason) {}
};

}  // namespace server
