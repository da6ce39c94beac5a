// The server's settings: where it listens and stores, the shared secrets, and every rule and
// amount of the economy. Read from a JSON file laid over built-in defaults (a file need only
// name what it changes); an unknown key or a value of the wrong type stops the start with a
// message naming the key. The defaults hold no secret: the four secrets must come from the
// file or from the environment (as may the database's connection string, which can hold a
// password).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/records/GameConfigSheet.h"

namespace server {

struct Range {
  int32_t min = 0;
  int32_t max = 0;
};

// A coupon amount: uniform in `usual`, except that `rarePercent` in a hundred draws come from
// `rare` instead ("red": [20, 60], "redRare": { "percent": 5, "red": [300, 1500] }). Most
// grants stay small while some come near the top of `rare`, the most the game shows.
struct RedRange {
  Range usual;
  Range rare;
  int32_t rarePercent = 0;
};

// What one grant pays, each amount drawn uniformly from its range.
struct Grant {
  RedRange red;  // coupons
  Range exp;
  Range diamond;
};

// The reward of a confirmed rewarded video of one event kind.
struct VideoRule {
  Grant grant;
  bool chips = false;          // may also bring treasure-bowl pieces or TJHC money
  bool oncePerPlayer = false;  // `grant` is paid once; later videos pay `afterFirst`
  Grant afterFirst;
};

// A plain red envelope (no video). Beyond the daily cap it pays no coupons, only experience,
// so the game's action (a collection) still goes on.
struct PlainRedRule {
  RedRange red;
  Range exp;
  int32_t dailyCap = 0;
};

// A change of diamonds or experience the game reports. A negative amount is a payment and
// needs the balance; a positive one counts against the daily cap.
struct ResourceRule {
  std::vector<int32_t> resTypes;  // 0 experience, 1 diamonds
  Range amount;
  bool amountIsPlantClickDiamondValue = false;  // the amount must equal that setting
  int32_t dailyCap = 0;
};

struct WheelPrize {
  int32_t red = 0;
  int32_t diamond = 0;
  int32_t weight = 1;
};

// A cash tier: withdrawal tiers and daily-reward tiers.
struct Tier {
  int32_t id = 0;
  int32_t amountFen = 0;
  int32_t sort = 0;
};

// One treasure-bowl prize, renewed every `timeLimitSeconds`.
struct ChipPrize {
  int32_t id = 0;
  std::string category;  // "3day", "7day", "15day", "30day"
  int64_t timeLimitSeconds = 0;
  int32_t piecesMax = 0;
  int32_t amountYuan = 0;
  int32_t exchangePieces = 0;  // starting pieces of a renewed period
  std::string title;
  std::string content;
};

struct Secrets {
  std::string sign;          // the fixed request signature, 32 lowercase hex digits
  std::string deviceSecret;  // key of the risk-control token ("wToken")
  std::string wechatAppId;
  std::string wechatAppSecret;
};

struct Config {
  std::string listenHost = "127.0.0.1";
  int listenPort = 9666;
  std::string publicBaseUrl;  // ends with "/"; addresses the game is given (apk, images)
  struct Database {
    std::string kind = "sqlite";  // "sqlite" (one process) or "postgres" (any number)
    std::string path;             // the SQLite file
    std::string connection;       // libpq connection string; may hold a password
    int poolSize = 16;            // PostgreSQL connections per process at most
  } database;
  int databaseReaders = 4;  // SQLite's read-only connections
  int databaseCacheMb = 0;  // SQLite's page cache per connection
  int databaseMmapMb = 0;   // how much of the file SQLite reads through memory mapping
  int threads = 0;          // threads that run the game's rules (they wait on the database)
  std::string logFile;      // empty: standard error
  size_t maxRequestBytes = 0;
  // The web pages the game shows (privacy policy, user agreement) and their style sheet and
  // pictures; read at every request, so an operator replaces them without a restart.
  std::string pagesDir;

  // The listener: its I/O threads, deadlines and limits.
  struct Http {
    int ioThreads = 0;  // 0: one per core
    int idleSeconds = 0;
    int headerTimeoutMs = 0;  // from a request's first byte to the end of its header
    int bodyTimeoutMs = 0;    // from the end of the header to the end of the body
    int writeTimeoutMs = 0;
    size_t maxHeaderBytes = 0;
    int maxConnectionsPerAddress = 0;  // 0: no cap
  } http;
  Secrets secrets;
  bool wechatStandIn = true;
  bool qrStandIn = true;

  // Sent as the game configuration; `success` and `apk_url` are decided per request.
  game::GameConfigSheet gameConfig;

  struct Update {
    std::string minVersion;
    std::string apkFile;
    std::string message;
  } update;

  struct Player {
    int32_t startRed = 0;
    int32_t startDiamond = 0;
    int32_t landCount = 0;
    int32_t quality = 0;
    int32_t riskLevel = 0;
    int32_t showTreasureBowl = 1;
    std::string positionId;
    std::string customfield1, customfield2, customfield3;
  } player;

  struct Video {
    int32_t dailyAllowance = 0;
    int32_t cooldownSlackSeconds = 0;
    int64_t skeyTtlSeconds = 0;
    std::map<std::string, VideoRule, std::less<>> rewards;  // by event name
  } video;

  std::map<std::string, PlainRedRule, std::less<>> plainRed;
  std::map<std::string, ResourceRule, std::less<>> resources;

  struct Guide {
    int32_t red = 0;
  } guide;

  struct SignIn {
    std::vector<int32_t> rewards;  // coupons for day 1 … 7 of the cycle
  } signIn;

  struct LuckyWheel {
    int32_t spinsPerDay = 0;
    std::vector<WheelPrize> prizes;
  } luckyWheel;

  struct DailyReward {
    int32_t drawsPerDay = 0;
    Range perDraw;  // coupons added to every tier by one draw
    std::vector<Tier> tiers;
  } dailyReward;

  struct Withdrawal {
    std::vector<Tier> tiers;
    int32_t reviewAboveFen = 0;
    int32_t recordsShown = 0;
  } withdrawal;

  struct Chips {
    int32_t videoPieceChancePercent = 0;
    int32_t videoTjhcChancePercent = 0;
    Range videoTjhcFen;
    int32_t tjhcGoalFen = 0;
    int32_t guidePiecesPerCategory = 0;
    int32_t guideTjhcFen = 0;
    std::vector<ChipPrize> prizes;
  } chips;

  struct Crab {
    int32_t dailyCount = 0;
  } crab;

  struct Ads {
    int32_t bannerStatus = 1;
    int32_t interStatus = 1;
    int32_t bannerClicksPerDay = 0;
    int32_t interClicksPerDay = 0;
  } ads;

  struct Share {
    std::string inviteUrl;  // the player's id is appended
  } share;

  struct GameData {
    size_t maxBytes = 0;
  } gameData;

  struct WeChat {
    int64_t codeTtlSeconds = 0;
    int64_t tokenTtlSeconds = 0;
  } wechat;

  // The address of a path of this server as the game reaches it.
  std::string PublicUrl(std::string_view path) const { return publicBaseUrl + std::string(path); }
};

// Thrown for a settings file that cannot be used; the message names the key.
class ConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The built-in defaults as JSON text (no secrets).
std::string_view DefaultConfigJson();

// Settings from JSON text laid over the defaults; the environment is not read.
Config ConfigFromJson(std::string_view text);

// Settings from a file, then the secrets from the environment where set:
// IDLEFARM_SERVER_SIGN, IDLEFARM_SERVER_DEVICE_SECRET, IDLEFARM_SERVER_WECHAT_APP_ID,
// IDLEFARM_SERVER_WECHAT_APP_SECRET, and the PostgreSQL connection string from
// IDLEFARM_SERVER_DATABASE_CONNECTION.
Config LoadConfig(const std::string& path);

// Refuses settings the server cannot run with (missing secrets, empty tier lists, a range
// upside down, …).
void ValidateConfig(const Config& config);

}  // namespace server
