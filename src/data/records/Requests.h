// The decrypted bodies of the game's requests to its server. The first query value travels
// as JSON (the verifyinfo object, the login record, a time stamp); every other value is text,
// numbers included ("Num":"-20").
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/records/LoginRecords.h"
#include "data/records/VerifyInfo.h"

namespace game {

// "data/Register".
struct RegisterRequest {
  NewPlayerLogin verifyinfo;

  bool operator==(const RegisterRequest&) const = default;
};
IDLEFARM_JSON_RECORD(RegisterRequest);

// "data/GetUserData" and "data/GetUserDataWithDraw".
struct GetUserDataRequest {
  ReturningPlayerLogin verifyinfo;

  bool operator==(const GetUserDataRequest&) const = default;
};
IDLEFARM_JSON_RECORD(GetUserDataRequest);

// "config/GetGameConfig": the channel before the player has ids, the user id after.
struct GameConfigRequest {
  int64_t time = 0;  // Unix seconds
  std::string game_ver;
  std::optional<std::string> channel;
  std::optional<std::string> UserID;

  bool operator==(const GameConfigRequest&) const = default;
};
IDLEFARM_JSON_RECORD(GameConfigRequest);

// Every request that carries only the identity: game data, daily-reward configuration and
// data, withdrawal configuration, share, withdrawal records, online refresh, treasure bowl.
struct VerifiedRequest {
  VerifyInfo verifyinfo;

  bool operator==(const VerifiedRequest&) const = default;
};
IDLEFARM_JSON_RECORD(VerifiedRequest);

// "Game/NormalGetRed".
struct NormalGetRedRequest {
  VerifyInfo verifyinfo;
  std::string Type;  // the event name

  bool operator==(const NormalGetRedRequest&) const = default;
};
IDLEFARM_JSON_RECORD(NormalGetRedRequest);

// "Game/NormalGetRes".
struct NormalGetResRequest {
  VerifyInfo verifyinfo;
  std::string Type;
  std::string ResType;  // "0" experience, "1" diamonds
  std::string Num;      // decimal, negative for a payment

  bool operator==(const NormalGetResRequest&) const = default;
};
IDLEFARM_JSON_RECORD(NormalGetResRequest);

// "Game/WithDrawal".
struct WithDrawalRequest {
  VerifyInfo verifyinfo;
  std::string WithDrawalType;  // "0" daily reward, "1" withdrawal view
  std::string WithDrawalID;

  bool operator==(const WithDrawalRequest&) const = default;
};
IDLEFARM_JSON_RECORD(WithDrawalRequest);

// "Game/RewardVideoCheck".
struct RewardVideoCheckRequest {
  VerifyInfo verifyinfo;
  std::string Type;
  std::string ADSource;
  std::string Time;
  std::string Key;
  std::string VideoID;
  std::string skey;
  std::string sign;

  bool operator==(const RewardVideoCheckRequest&) const = default;
};
IDLEFARM_JSON_RECORD(RewardVideoCheckRequest);

// "Event/Record"; the network placement id only for a rewarded-video click.
struct RecordRequest {
  VerifyInfo verifyinfo;
  std::string Type;
  std::optional<std::string> VideoID;

  bool operator==(const RecordRequest&) const = default;
};
IDLEFARM_JSON_RECORD(RecordRequest);

// "Data/Save": the identity with the time, and the encoded client player record.
struct SaveRequest {
  VerifyInfo verifyinfo;
  std::string data;

  bool operator==(const SaveRequest&) const = default;
};
IDLEFARM_JSON_RECORD(SaveRequest);

// "Game/GameGuide".
struct GameGuideRequest {
  VerifyInfo verifyinfo;
  std::string Time;
  std::string Key;
  std::string VideoID;
  std::string sign;
  std::string Type;

  bool operator==(const GameGuideRequest&) const = default;
};
IDLEFARM_JSON_RECORD(GameGuideRequest);

// "Game/RewardVideoFirst".
struct RewardVideoFirstRequest {
  VerifyInfo verifyinfo;
  std::string adId;  // the ad key of the video about to play

  bool operator==(const RewardVideoFirstRequest&) const = default;
};
IDLEFARM_JSON_RECORD(RewardVideoFirstRequest);

}  // namespace game
