/*
 * Builds the server's settings from built-in JSON defaults with the operator's file laid over
 * them. The given text is parsed, checked for unknown keys, merged into the defaults and then read
 * section by section into a Config. Environment variables come last and replace secrets and the
 * database connection. Checks of single values happen during the read, while rules such as
 * required secrets and the order of prizes wait in ValidateConfig, which the caller runs on the
 * finished Config. Bad settings are reported as a ConfigError.
 */
#include "server/Config.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/text/Decimal.h"
#include "server/EventTypes.h"

namespace server {
namespace {

using Json = nlohmann::ordered_json;

// The economy of a playable local game. config/server.json repeats these values (with the
// development secrets added) so an operator sees every rule in one place.
constexpr std::string_view kDefaults = R"json({
  "listen": "127.0.0.1:9666",
  "publicBaseUrl": "http://127.0.0.1:9666/",
  "database": { "kind": "sqlite", "path": "var/server.db", "connection": "", "poolSize": 16 },
  "databaseReaders": 8,
  "databaseCacheMb": 16,
  "databaseMmapMb": 0,
  "threads": 64,
  "logFile": "",
  "maxRequestBytes": 1048576,
  "pagesDir": "server/pages",
  "http": {
    "ioThreads": 0,
    "idleSeconds": 60,
    "headerTimeoutMs": 10000,
    "bodyTimeoutMs": 30000,
    "writeTimeoutMs": 30000,
    "maxHeaderBytes": 16384,
    "maxConnectionsPerAddress": 512
  },
  "secrets": { "sign": "", "deviceSecret": "", "wechatAppId": "", "wechatAppSecret": "" },
  "standIns": { "wechat": true, "qrcode": true },
  "gameConfig": {
    "cVideoCD": 30,
    "cFarmBannerRate": 2,
    "cNormalSellInterADRate": 0,
    "cSuperSellInterADRate": 0,
    "cFeedMax": 10,
    "cPlantClickMoneyLimit": 0,
    "cPlantClickDiamondLimit": 0,
    "cPlantClickMoneyValue": 0,
    "cPlantClickDiamondValue": 5,
    "cVideoDiamond": 0,
    "cHideShowSplash": 0,
    "cAndroidCloseVersion": "",
    "cWindow_Delay_UP": 2,
    "cWindow_Delay_UP1": 0,
    "reward_ad_button_cycletime": 60,
    "cGrowTime": { "10001": 60, "10002": 120, "10003": 300, "10004": 600, "10005": 1200, "10006": 2400 },
    "aliyun_protected_open": 1,
    "cShareOpen": 1,
    "cTopBannerRate": 3,
    "cUnValidTopBannerRate": 0,
    "cDailyOpen": 1,
    "cRegisterAliyunRiskOpen": 0,
    "cPrivacyOpen": 1
  },
  "update": {
    "minVersion": "1.0.0",
    "apkFile": "var/idlefarm-update.apk",
    "message": "发现新版本，请下载安装后继续游戏"
  },
  "player": {
    "startRed": 0,
    "startDiamond": 50,
    "landCount": 3,
    "quality": 1,
    "riskLevel": 0,
    "showTreasureBowl": 1,
    "positionId": "",
    "customfield1": "",
    "customfield2": "",
    "customfield3": ""
  },
  "video": {
    "dailyAllowance": 30,
    "cooldownSlackSeconds": 1,
    "skeyTtlSeconds": 1800,
    "rewards": {
      "SignIn": { "chips": false },
      "LuckyWheel": { "chips": false },
      "DailyBonus": { "chips": false },
      "GetCrab": { "red": [200, 500], "chips": true },
      "AutoPopUpWin": { "red": [200, 500], "chips": true },
      "RewardGetCows": { "red": [200, 500], "redRare": { "percent": 10, "red": [800, 1500] },
                         "exp": [10, 20], "chips": true },
      "UIRewardVideo": { "red": [200, 500], "chips": true },
      "BuildingRewardVideo": { "red": [100, 300], "chips": true },
      "CrabBubbleRewardVideo": { "red": [100, 300], "chips": true },
      "LittleAnimalRewardVideo": { "red": [100, 300], "chips": true },
      "GetDiamondRewardVideo": { "diamond": [20, 50], "chips": true },
      "DailyTaskNormalReward": { "red": [100, 300], "chips": true },
      "DailyTaskRewardVideo": { "red": [300, 800], "chips": true },
      "FirstRewardVideo": { "red": [1500, 1500], "oncePerPlayer": true,
                            "afterFirst": { "red": [200, 500] } },
      "PieceFirstVideo": { "oncePerPlayer": true, "afterFirst": { "red": [200, 500] } }
    }
  },
  "plainRed": {
    "CommonGetCows": { "red": [20, 60], "redRare": { "percent": 5, "red": [300, 1500] },
                       "exp": [5, 10], "dailyCap": 200 },
    "CommonRedCrabBubble": { "red": [10, 30], "exp": [0, 0], "dailyCap": 50 },
    "CommonRedLittleAnimal": { "red": [10, 30], "exp": [0, 0], "dailyCap": 50 },
    "FarmNewCows": { "red": [20, 50], "exp": [0, 0], "dailyCap": 30 }
  },
  "resources": {
    "CommonCrabBubble": { "resTypes": [0, 1], "amount": [1, 5], "dailyCap": 100 },
    "CommonLittleAnimal": { "resTypes": [0, 1], "amount": [1, 5], "dailyCap": 100 },
    "DailyTaskNormalReward": { "resTypes": [0, 1], "amount": [1, 100], "dailyCap": 12 },
    "FarmNewCows": { "resTypes": [1], "amountIsPlantClickDiamondValue": true, "dailyCap": 30 },
    "SkipGrowth": { "resTypes": [1], "amount": [-20, -20] }
  },
  "guide": { "red": 1500 },
  "signIn": { "rewards": [300, 400, 500, 600, 800, 1000, 2000] },
  "luckyWheel": {
    "spinsPerDay": 5,
    "prizes": [
      { "diamond": 30, "weight": 30 },
      { "diamond": 100, "weight": 10 },
      { "red": 300, "weight": 45 },
      { "red": 1000, "weight": 15 }
    ]
  },
  "dailyReward": {
    "drawsPerDay": 5,
    "perDraw": [300, 1500],
    "tiers": [
      { "id": 1, "amount": 30, "sort": 1 },
      { "id": 2, "amount": 100, "sort": 2 },
      { "id": 3, "amount": 300, "sort": 3 }
    ]
  },
  "withdrawal": {
    "tiers": [
      { "id": 1, "amount": 30, "sort": 1 },
      { "id": 2, "amount": 50, "sort": 2 },
      { "id": 3, "amount": 100, "sort": 3 },
      { "id": 4, "amount": 500, "sort": 4 },
      { "id": 5, "amount": 2000, "sort": 5 },
      { "id": 6, "amount": 5000, "sort": 6 }
    ],
    "reviewAboveFen": 100,
    "recordsShown": 50
  },
  "chips": {
    "videoPieceChancePercent": 30,
    "videoTjhcChancePercent": 20,
    "videoTjhcFen": [1, 10],
    "tjhcGoalFen": 20000,
    "guidePiecesPerCategory": 1,
    "guideTjhcFen": 100,
    "prizes": [
      { "id": 1, "category": "3day", "timeLimitSeconds": 259200, "piecesMax": 100,
        "amountYuan": 10, "exchangePieces": 2, "title": "3天大奖",
        "content": "3天内集齐100个碎片，领取10元现金" },
      { "id": 2, "category": "7day", "timeLimitSeconds": 604800, "piecesMax": 200,
        "amountYuan": 30, "exchangePieces": 4, "title": "7天大奖",
        "content": "7天内集齐200个碎片，领取30元现金" },
      { "id": 3, "category": "15day", "timeLimitSeconds": 1296000, "piecesMax": 400,
        "amountYuan": 100, "exchangePieces": 8, "title": "15天大奖",
        "content": "15天内集齐400个碎片，领取100元现金" },
      { "id": 4, "category": "30day", "timeLimitSeconds": 2592000, "piecesMax": 800,
        "amountYuan": 300, "exchangePieces": 20, "title": "30天大奖",
        "content": "30天内集齐800个碎片，领取300元现金" }
    ]
  },
  "crab": { "dailyCount": 10 },
  "ads": { "bannerStatus": 1, "interStatus": 1, "bannerClicksPerDay": 20, "interClicksPerDay": 20 },
  "share": { "inviteUrl": "" },
  "gameData": { "maxBytes": 262144 },
  "wechat": { "codeTtlSeconds": 300, "tokenTtlSeconds": 7200 }
})json";

// Objects whose keys are chosen by the operator (event names, animal ids) rather than fixed.
bool IsOpenMap(const std::string& path) {
  // Paths are compared in full, so each open map has to be listed with its parents, as
  // "video.rewards" is. The key check stops at such a map and does not look at anything below it.
  return path == "gameConfig.cGrowTime" || path == "video.rewards" || path == "plainRed" ||
         path == "resources";
}

// Walks the given settings beside the defaults, so a misspelt key is reported instead of being
// ignored: "idleSecond" under http fails as "http.idleSecond". It descends while both sides are
// objects. A value of another type is left to the typed reads, which is also what lets `database`
// be a plain text. Lists are not searched.
void CheckKnownKeys(const Json& given, const Json& defaults, const std::string& path) {
  if (!given.is_object() || !defaults.is_object()) return;
  if (IsOpenMap(path)) return;
  for (const auto& [key, value] : given.items()) {
    std::string child = path.empty() ? key : path + "." + key;
    auto it = defaults.find(key);
    if (it == defaults.end()) throw ConfigError("config: unknown key \"" + child + "\"");
    CheckKnownKeys(value, *it, child);
  }
}

// Typed reads that name the key on failure.
class Reader {
 public:
  // Keeps a reference to the JSON, not a copy, so the tree has to outlive the Reader and the
  // Readers made from it.
  Reader(const Json& json, std::string path) : json_(json), path_(std::move(path)) {}

  // A missing key is not an error here. It gives a Reader on a null value that still knows its
  // path, so the typed read that follows fails with the full key name. This also holds for chains:
  // when "share" is missing, At("share").At("inviteUrl") fails as "share.inviteUrl".
  Reader At(std::string_view key) const {
    std::string child = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    auto it = json_.find(key);
    if (it == json_.end() || it->is_null()) return Reader(Null(), child);
    return Reader(*it, child);
  }
  // Lets optional keys be told from required ones; on a value that is not an object it is false.
  bool Has(std::string_view key) const { return json_.is_object() && json_.contains(key); }

  int64_t Int() const {
    // A number written with a decimal point is refused, even 5.0.
    if (!json_.is_number_integer()) Fail("must be an integer");
    return json_.get<int64_t>();
  }
  // Checks the range before the cast, so a value too large for 32 bits fails with its key and is
  // not cut short.
  int32_t Int32() const {
    int64_t v = Int();
    if (v < INT32_MIN || v > INT32_MAX) Fail("is out of range");
    return static_cast<int32_t>(v);
  }
  bool Bool() const {
    if (!json_.is_boolean()) Fail("must be true or false");
    return json_.get<bool>();
  }
  std::string Text() const {
    if (!json_.is_string()) Fail("must be a text");
    return json_.get<std::string>();
  }
  // Equal ends are allowed and give a fixed amount, as [1500, 1500] does; negative ends are
  // allowed too, as in [-20, -20]. Both ends are read through Readers of their own, so an error
  // names the element, such as "perDraw[1]" under dailyReward.
  Range RangeValue() const {
    if (!json_.is_array() || json_.size() != 2) Fail("must be [min, max]");
    Range r{Reader(json_[0], path_ + "[0]").Int32(), Reader(json_[1], path_ + "[1]").Int32()};
    if (r.min > r.max) Fail("has min above max");
    return r;
  }
  // Leaving the key out gives a default Range, but a key that is present has to hold a valid one.
  Range OptionalRange(std::string_view key) const {
    return Has(key) ? At(key).RangeValue() : Range{};
  }
  // The index becomes part of the path, so a mistake in the third prize is reported under
  // "chips.prizes[2]".
  std::vector<Reader> Items() const {
    if (!json_.is_array()) Fail("must be a list");
    std::vector<Reader> out;
    for (size_t i = 0; i < json_.size(); ++i)
      out.emplace_back(json_[i], path_ + "[" + std::to_string(i) + "]");
    return out;
  }
  // Serves the maps whose keys are not known beforehand; the key comes back beside its Reader.
  std::vector<std::pair<std::string, Reader>> Members() const {
    if (!json_.is_object()) Fail("must be an object");
    std::vector<std::pair<std::string, Reader>> out;
    for (const auto& [key, value] : json_.items())
      out.emplace_back(key, Reader(value, path_ + "." + key));
    return out;
  }
  const Json& json() const { return json_; }
  // Throws and so does not return, which is why the typed reads can take the value right after
  // their check.
  [[noreturn]] void Fail(std::string_view problem) const {
    throw ConfigError("config: " + path_ + " " + std::string(problem));
  }

 private:
  // A static value, because At hands out Readers that refer to it after the call has ended.
  static const Json& Null() {
    static const Json null;
    return null;
  }
  const Json& json_;
  std::string path_;
};

// Without "redRare" the rare percentage stays 0. With it, both the range and the percentage are
// required: the default for RewardGetCows reads as 200 to 500, with 10 percent for the rare 800 to
// 1500.
RedRange ReadRed(const Reader& r) {
  RedRange red{r.OptionalRange("red"), {}, 0};
  if (r.Has("redRare")) {
    Reader rare = r.At("redRare");
    red.rare = rare.At("red").RangeValue();
    red.rarePercent = rare.At("percent").Int32();
    if (red.rarePercent < 0 || red.rarePercent > 100) rare.At("percent").Fail("must be 0 … 100");
  }
  return red;
}

// Each part may be left out, so a rule such as { "chips": false } gives a grant made of default
// ranges.
Grant ReadGrant(const Reader& r) {
  return Grant{ReadRed(r), r.OptionalRange("exp"), r.OptionalRange("diamond")};
}

// The "amount" of a tier is in fen, so 30 stands for 0.30 yuan. All three keys are required in
// each entry because lists are not merged with the defaults.
std::vector<Tier> ReadTiers(const Reader& r) {
  std::vector<Tier> tiers;
  for (const Reader& item : r.Items())
    tiers.push_back({item.At("id").Int32(), item.At("amount").Int32(), item.At("sort").Int32()});
  return tiers;
}

// Event names sit in open maps, which the unknown-key check passes over, so a misspelt event is
// caught here.
void RequireEventName(const std::string& name, const Reader& where) {
  if (!EventNumber(name)) where.Fail("names no event kind of the game: \"" + name + "\"");
}

// Each section of the settings file is read by a function of its own; a missing or mistyped
// value fails with the path of its key.

void ReadListen(const Reader& root, Config& c) {
  std::string listen = root.At("listen").Text();
  // Splits at the last colon, so a host that contains colons itself stays whole: "::1:9666" gives
  // the host "::1" and port 9666.
  auto colon = listen.rfind(':');
  if (colon == std::string::npos) root.At("listen").Fail("must be host:port");
  c.listenHost = listen.substr(0, colon);
  const std::optional<int> port = platform::ParseDecimal<int>(listen.substr(colon + 1));
  // Port 0 is accepted; an empty or non-numeric port is not.
  if (!port || *port < 0 || *port > 65535) root.At("listen").Fail("has no valid port");
  c.listenPort = *port;
  c.publicBaseUrl = root.At("publicBaseUrl").Text();
  // Paths are appended to this address without a separator, as "invite/" is below, so the slash
  // has to be there already.
  if (c.publicBaseUrl.empty() || c.publicBaseUrl.back() != '/')
    root.At("publicBaseUrl").Fail("must end with \"/\"");
}

void ReadStorage(const Reader& root, Config& c) {
  // A text is the SQLite file, the short form of { "kind": "sqlite", "path": … }.
  if (Reader database = root.At("database"); database.json().is_string()) {
    c.database.path = database.Text();
  } else {
    c.database.kind = database.At("kind").Text();
    c.database.path = database.At("path").Text();
    c.database.connection = database.At("connection").Text();
    c.database.poolSize = database.At("poolSize").Int32();
    // Checked while reading because ValidateConfig tests the two kinds separately and would let a
    // third one through untested.
    if (c.database.kind != "sqlite" && c.database.kind != "postgres")
      database.At("kind").Fail("must be \"sqlite\" or \"postgres\"");
  }
  c.databaseReaders = root.At("databaseReaders").Int32();
  c.databaseCacheMb = root.At("databaseCacheMb").Int32();
  c.databaseMmapMb = root.At("databaseMmapMb").Int32();
}

// Zero is a usable value for some of these limits and not for others; ValidateConfig tells them
// apart after the read.
void ReadHttp(const Reader& http, Config& c) {
  c.http.ioThreads = http.At("ioThreads").Int32();
  c.http.idleSeconds = http.At("idleSeconds").Int32();
  c.http.headerTimeoutMs = http.At("headerTimeoutMs").Int32();
  c.http.bodyTimeoutMs = http.At("bodyTimeoutMs").Int32();
  c.http.writeTimeoutMs = http.At("writeTimeoutMs").Int32();
  c.http.maxHeaderBytes = static_cast<size_t>(http.At("maxHeaderBytes").Int());
  c.http.maxConnectionsPerAddress = http.At("maxConnectionsPerAddress").Int32();
}

void ReadPlayer(const Reader& player, Config& c) {
  c.player.startRed = player.At("startRed").Int32();
  c.player.startDiamond = player.At("startDiamond").Int32();
  c.player.landCount = player.At("landCount").Int32();
  c.player.quality = player.At("quality").Int32();
  c.player.riskLevel = player.At("riskLevel").Int32();
  // A number, not a flag: GrantVideoChips gives nothing unless it is exactly 1.
  c.player.showTreasureBowl = player.At("showTreasureBowl").Int32();
  c.player.positionId = player.At("positionId").Text();
  c.player.customfield1 = player.At("customfield1").Text();
  c.player.customfield2 = player.At("customfield2").Text();
  c.player.customfield3 = player.At("customfield3").Text();
}

// A rule's flags count as false when left out. "afterFirst" is a second grant beside the main one:
// the default for FirstRewardVideo holds 1500 in the main grant and 200 to 500 in this one.
void ReadVideo(const Reader& video, Config& c) {
  c.video.dailyAllowance = video.At("dailyAllowance").Int32();
  c.video.cooldownSlackSeconds = video.At("cooldownSlackSeconds").Int32();
  c.video.skeyTtlSeconds = video.At("skeyTtlSeconds").Int();
  for (const auto& [name, rule] : video.At("rewards").Members()) {
    RequireEventName(name, rule);
    VideoRule v;
    v.grant = ReadGrant(rule);
    v.chips = rule.Has("chips") && rule.At("chips").Bool();
    v.oncePerPlayer = rule.Has("oncePerPlayer") && rule.At("oncePerPlayer").Bool();
    if (rule.Has("afterFirst")) v.afterFirst = ReadGrant(rule.At("afterFirst"));
    c.video.rewards[name] = v;
  }
}

// The grants of plain events: red envelopes and resources, each under its event's name.
void ReadEventGrants(const Reader& root, Config& c) {
  // Unlike the resources below, each plain red rule has to state its dailyCap; "exp" may be left
  // out.
  for (const auto& [name, rule] : root.At("plainRed").Members()) {
    RequireEventName(name, rule);
    c.plainRed[name] = {ReadRed(rule), rule.OptionalRange("exp"), rule.At("dailyCap").Int32()};
  }
  for (const auto& [name, rule] : root.At("resources").Members()) {
    RequireEventName(name, rule);
    ResourceRule r;
    for (const Reader& t : rule.At("resTypes").Items()) r.resTypes.push_back(t.Int32());
    // A rule takes its amount from one of two places. When this flag is true, "amount" is not read
    // at all and may be missing, as for FarmNewCows; otherwise it is required.
    r.amountIsPlantClickDiamondValue = rule.Has("amountIsPlantClickDiamondValue") &&
                                       rule.At("amountIsPlantClickDiamondValue").Bool();
    if (!r.amountIsPlantClickDiamondValue) r.amount = rule.At("amount").RangeValue();
    // The cap is optional here and becomes 0 when missing, as for SkipGrowth in the defaults.
    r.dailyCap = rule.Has("dailyCap") ? rule.At("dailyCap").Int32() : 0;
    c.resources[name] = r;
  }
}

// The guide's envelope, the sign-in, the lucky wheel and the daily reward.
void ReadDailyFeatures(const Reader& root, Config& c) {
  c.guide.red = root.At("guide").At("red").Int32();
  for (const Reader& r : root.At("signIn").At("rewards").Items())
    c.signIn.rewards.push_back(r.Int32());

  Reader wheel = root.At("luckyWheel");
  c.luckyWheel.spinsPerDay = wheel.At("spinsPerDay").Int32();
  // A prize names either red or diamond, and the one left out becomes 0. ValidateConfig relies on
  // that 0 to tell which of the two is paid.
  for (const Reader& p : wheel.At("prizes").Items())
    c.luckyWheel.prizes.push_back({p.Has("red") ? p.At("red").Int32() : 0,
                                   p.Has("diamond") ? p.At("diamond").Int32() : 0,
                                   p.At("weight").Int32()});

  Reader daily = root.At("dailyReward");
  c.dailyReward.drawsPerDay = daily.At("drawsPerDay").Int32();
  c.dailyReward.perDraw = daily.At("perDraw").RangeValue();
  c.dailyReward.tiers = ReadTiers(daily.At("tiers"));
}

// Prizes are stored in the order of the list, and chip states are later matched to them by index,
// so the order matters. ValidateConfig checks it.
void ReadChips(const Reader& chips, Config& c) {
  c.chips.videoPieceChancePercent = chips.At("videoPieceChancePercent").Int32();
  c.chips.videoTjhcChancePercent = chips.At("videoTjhcChancePercent").Int32();
  c.chips.videoTjhcFen = chips.At("videoTjhcFen").RangeValue();
  c.chips.tjhcGoalFen = chips.At("tjhcGoalFen").Int32();
  c.chips.guidePiecesPerCategory = chips.At("guidePiecesPerCategory").Int32();
  c.chips.guideTjhcFen = chips.At("guideTjhcFen").Int32();
  for (const Reader& p : chips.At("prizes").Items())
    c.chips.prizes.push_back({p.At("id").Int32(), p.At("category").Text(),
                              p.At("timeLimitSeconds").Int(), p.At("piecesMax").Int32(),
                              p.At("amountYuan").Int32(), p.At("exchangePieces").Int32(),
                              p.At("title").Text(), p.At("content").Text()});
}

// Expects the merged tree, where the defaults supply what the operator left out. A fixed key can
// still be missing if the operator set it to null, and then its read fails. The Config copies what
// it needs, so the tree may go once this returns.
Config Read(const Json& json) {
  Reader root(json, "");
  Config c;
  ReadListen(root, c);
  ReadStorage(root, c);
  c.threads = root.At("threads").Int32();
  c.logFile = root.At("logFile").Text();
  c.maxRequestBytes = static_cast<size_t>(root.At("maxRequestBytes").Int());
  c.pagesDir = root.At("pagesDir").Text();
  ReadHttp(root.At("http"), c);

  Reader secrets = root.At("secrets");
  c.secrets = {secrets.At("sign").Text(), secrets.At("deviceSecret").Text(),
               secrets.At("wechatAppId").Text(), secrets.At("wechatAppSecret").Text()};
  c.wechatStandIn = root.At("standIns").At("wechat").Bool();
  c.qrStandIn = root.At("standIns").At("qrcode").Bool();

  // Game settings are read by the record code, which throws its own error type. It is turned into
  // a ConfigError so that callers have one type to catch.
  try {
    game::FromJson(root.At("gameConfig").json(), c.gameConfig);
  } catch (const game::RecordError& e) {
    throw ConfigError(std::string("config: gameConfig: ") + e.what());
  }

  Reader update = root.At("update");
  c.update = {update.At("minVersion").Text(), update.At("apkFile").Text(),
              update.At("message").Text()};
  ReadPlayer(root.At("player"), c);
  ReadVideo(root.At("video"), c);
  ReadEventGrants(root, c);
  ReadDailyFeatures(root, c);

  Reader withdrawal = root.At("withdrawal");
  c.withdrawal.tiers = ReadTiers(withdrawal.At("tiers"));
  c.withdrawal.reviewAboveFen = withdrawal.At("reviewAboveFen").Int32();
  c.withdrawal.recordsShown = withdrawal.At("recordsShown").Int32();
  ReadChips(root.At("chips"), c);

  c.crab.dailyCount = root.At("crab").At("dailyCount").Int32();
  Reader ads = root.At("ads");
  c.ads = {ads.At("bannerStatus").Int32(), ads.At("interStatus").Int32(),
           ads.At("bannerClicksPerDay").Int32(), ads.At("interClicksPerDay").Int32()};
  c.share.inviteUrl = root.At("share").At("inviteUrl").Text();
  // Has to come after ReadListen, which sets publicBaseUrl and makes sure that it ends with a
  // slash. An invite address given by the operator is kept as it is.
  if (c.share.inviteUrl.empty()) c.share.inviteUrl = c.publicBaseUrl + "invite/";
  c.gameData.maxBytes = static_cast<size_t>(root.At("gameData").At("maxBytes").Int());
  c.wechat = {root.At("wechat").At("codeTtlSeconds").Int(),
              root.At("wechat").At("tokenTtlSeconds").Int()};
  return c;
}

// Needs at least one tier, ids that differ within the list, and amounts above 0. `what` names the
// list in the message; the same id may appear in both the withdrawal and the daily list.
void CheckTiers(const std::vector<Tier>& tiers, const std::string& what) {
  if (tiers.empty()) throw ConfigError("config: " + what + " has no tier");
  std::set<int32_t> ids;
  for (const Tier& t : tiers) {
    if (!ids.insert(t.id).second)
      throw ConfigError("config: " + what + " repeats tier id " + std::to_string(t.id));
    if (t.amountFen <= 0) throw ConfigError("config: " + what + " has a tier without an amount");
  }
}

// True for an empty text, so the caller has to check the length as well.
bool IsLowerHex(std::string_view text) {
  for (char ch : text)
    if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f'))) return false;
  return true;
}

}  // namespace

// The view points at a constant in the program and stays valid for its whole run.
std::string_view DefaultConfigJson() {
  return kDefaults;
}

// The key check has to run before the merge, because afterwards unknown keys would be part of the
// defaults and could not be told apart. Only the given text can fail with a parse error of the
// operator's making, so that parse alone is wrapped.
Config ConfigFromJson(std::string_view text) {
  Json defaults = Json::parse(kDefaults);
  Json given;
  try {
    given = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    throw ConfigError(std::string("config: not valid JSON: ") + e.what());
  }
  // A merge patch that is not an object would replace all the defaults at once.
  if (!given.is_object()) throw ConfigError("config: must be a JSON object");
  CheckKnownKeys(given, defaults, "");
  // Objects are merged key by key, so { "http": { "idleSeconds": 30 } } keeps the other http
  // values. Lists are replaced whole: a new signIn.rewards has to name all its days. A null
  // removes the key, which is how an operator can drop a default event, for example FarmNewCows
  // from plainRed.
  defaults.merge_patch(given);
  return Read(defaults);
}

// Does not call ValidateConfig; a Config from here may still lack secrets.
Config LoadConfig(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw ConfigError("config: cannot read " + path);
  std::stringstream text;
  text << file.rdbuf();
  Config config = ConfigFromJson(text.str());
  // A variable that is unset or empty leaves the field alone, so an empty variable cannot erase a
  // value from the file. The calls come after the file is read, which gives the environment the
  // last word.
  auto fromEnv = [](const char* name, std::string& field) {
    if (const char* value = std::getenv(name); value && *value) field = value;
  };
  fromEnv("IDLEFARM_SERVER_SIGN", config.secrets.sign);
  fromEnv("IDLEFARM_SERVER_DEVICE_SECRET", config.secrets.deviceSecret);
  fromEnv("IDLEFARM_SERVER_WECHAT_APP_ID", config.secrets.wechatAppId);
  fromEnv("IDLEFARM_SERVER_WECHAT_APP_SECRET", config.secrets.wechatAppSecret);
  fromEnv("IDLEFARM_SERVER_DATABASE_CONNECTION", config.database.connection);
  return config;
}

// Kept apart from reading because the defaults alone do not pass: their secrets are empty. Throws
// at the first rule that fails, so several mistakes show up one run at a time.
void ValidateConfig(const Config& c) {
  if (c.secrets.sign.size() != 32 || !IsLowerHex(c.secrets.sign))
    throw ConfigError("config: secrets.sign must be 32 lowercase hex digits");
  if (c.secrets.wechatAppId.empty() || c.secrets.wechatAppSecret.empty())
    throw ConfigError("config: secrets.wechatAppId and secrets.wechatAppSecret must be set");
  // The device secret may stay empty when aliyun_protected_open is not 1; the default is 1.
  if (c.gameConfig.aliyun_protected_open == 1 && c.secrets.deviceSecret.empty())
    throw ConfigError("config: secrets.deviceSecret must be set while aliyun_protected_open is 1");
  if (c.threads < 2) throw ConfigError("config: threads must be at least 2");
  if (c.databaseReaders < 1) throw ConfigError("config: databaseReaders must be at least 1");
  // Just the field that the chosen kind uses is required; a postgres setup may leave the path as
  // it is.
  if (c.database.kind == "sqlite" && c.database.path.empty())
    throw ConfigError("config: database.path must name the SQLite file");
  if (c.database.kind == "postgres" && c.database.connection.empty())
    throw ConfigError(
        "config: database.connection (or IDLEFARM_SERVER_DATABASE_CONNECTION) must be set for "
        "postgres");
  if (c.database.poolSize < 1) throw ConfigError("config: database.poolSize must be at least 1");
  if (c.databaseCacheMb < 0 || c.databaseMmapMb < 0)
    throw ConfigError("config: databaseCacheMb and databaseMmapMb cannot be negative");
  // Zero is allowed for both, and is the default for ioThreads.
  if (c.http.ioThreads < 0 || c.http.maxConnectionsPerAddress < 0)
    throw ConfigError(
        "config: http.ioThreads and http.maxConnectionsPerAddress cannot be negative");
  if (c.http.idleSeconds < 1 || c.http.headerTimeoutMs < 1 || c.http.bodyTimeoutMs < 1 ||
      c.http.writeTimeoutMs < 1)
    throw ConfigError("config: the http deadlines must be positive");
  if (c.http.maxHeaderBytes < 1024) throw ConfigError("config: http.maxHeaderBytes is below 1024");
  CheckTiers(c.withdrawal.tiers, "withdrawal.tiers");
  CheckTiers(c.dailyReward.tiers, "dailyReward.tiers");
  if (c.signIn.rewards.size() != 7) throw ConfigError("config: signIn.rewards must list 7 days");
  if (c.luckyWheel.prizes.empty()) throw ConfigError("config: luckyWheel.prizes is empty");
  // The two comparisons are equal when both amounts are 0 or both are set, and either case is
  // refused. A prize of 30 diamonds and 0 red gives false and true, which differ, so it passes if
  // its weight is above 0.
  for (const WheelPrize& p : c.luckyWheel.prizes)
    if (p.weight <= 0 || (p.red == 0) == (p.diamond == 0))
      throw ConfigError("config: every luckyWheel prize pays red or diamond, with a weight");
  static const std::vector<std::string> kCategories = {"3day", "7day", "15day", "30day"};
  if (c.chips.prizes.size() != kCategories.size())
    throw ConfigError("config: chips.prizes must hold the four categories");
  // The order is checked as well as the names, so swapping "3day" and "7day" fails at index 0.
  for (size_t i = 0; i < kCategories.size(); ++i) {
    const ChipPrize& p = c.chips.prizes[i];
    if (p.category != kCategories[i])
      throw ConfigError("config: chips.prizes[" + std::to_string(i) + "] must be \"" +
                        kCategories[i] + "\"");
    // CurrentChips divides by the time limit, and with a piece count of 0 a set would be full from
    // the start and each added piece would pay the prize.
    if (p.timeLimitSeconds <= 0 || p.piecesMax <= 0)
      throw ConfigError("config: chips.prizes[" + std::to_string(i) +
                        "] needs a time limit and a piece count");
  }
  // These three have to be listed even if they grant nothing; with a null in the operator's file
  // they would be gone after the merge.
  for (std::string_view name : {"SignIn", "LuckyWheel", "DailyBonus"})
    if (!c.video.rewards.contains(name))
      throw ConfigError("config: video.rewards must list " + std::string(name));
  if (c.maxRequestBytes < 1024) throw ConfigError("config: maxRequestBytes is too small");
}

}  // namespace server
