// The server's storage, behind one interface so that another database can take SQLite's
// place. Rules never run SQL: they open a transaction with Read or Write and call the typed
// operations of StoreTx on it. A write transaction is serializable; whatever a rule throws
// inside it (a Refusal included) rolls the whole transaction back, so a refused or failed
// grant leaves nothing behind.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace server {

// A player and everything the rules keep about them. Daily counters belong to `day` (the
// game day, see Clock.h); a counter of another day counts as 0.
struct Player {
  int64_t id = 0;  // the UserID
  std::string openid;
  std::string unionid;
  std::string nickname;
  std::string headurl;
  std::string channel;
  int64_t inviterId = 0;   // the player whose share brought this one, 0 for none
  std::string deviceJson;  // the device identifiers of the last login, as JSON
  std::string token;       // the current TokenID
  int64_t createdAt = 0;
  int64_t lastLoginAt = 0;

  int64_t red = 0;  // coupons, 100 to the fen
  int64_t diamond = 0;
  int64_t exp = 0;
  int64_t tjhcFen = 0;
  int64_t withdrawnRed = 0;  // coupons of paid withdrawals (the record's `TxRed`)

  int32_t status = 0;         // 0 normal, 6 warned, 7 frozen, 8 and 9 barred
  std::string statusContent;  // popup texts of the status, JSON object; empty for none
  int64_t freezeUntil = 0;    // a status 7 ends at this stamp (0: until changed)
  int32_t valid = 1;
  int32_t allowLoginStatus = 1;   // 0 with `valid` 0: the game shows the log-out notice
  std::string allowLoginContent;  // JSON object; empty for none
  int64_t lastNoticeId = 0;       // the last common notice delivered

  bool guideRedPaid = false;

  int64_t day = 0;
  int32_t videosToday = 0;
  int32_t wheelSpinsToday = 0;
  int32_t drawsToday = 0;
  int32_t crabsToday = 0;

  int32_t signInDay = 0;       // the day of the seven-day cycle to sign next, 0 … 6
  int64_t lastSignInDay = -1;  // game day of the last sign-in

  int64_t onlineSeconds = 0;
  int64_t lastRefreshAt = 0;

  std::string skey;  // the one outstanding video key, empty for none
  std::string skeyAdId;
  int64_t skeyIssuedAt = 0;
  int64_t lastVideoFirstAt = 0;
};

enum class WithdrawalKind : int32_t { kDailyReward = 0, kTier = 1, kChipPrize = 2 };
enum class WithdrawalState : int32_t { kPaid = 0, kHeld = 1, kRejected = 2 };

struct Withdrawal {
  int64_t id = 0;
  int64_t playerId = 0;
  WithdrawalKind kind = WithdrawalKind::kTier;
  int32_t tierId = 0;     // tier or prize id
  int32_t amountFen = 0;  // money paid out
  int64_t coupons = 0;    // coupons taken from the balance (tiers only)
  WithdrawalState state = WithdrawalState::kPaid;
  int64_t createdAt = 0;
  int64_t decidedAt = 0;  // when paid or rejected
  std::string note;
};

// A paid withdrawal with the player's name and picture, for the all-players record.
struct PaidWithdrawal {
  int32_t amountFen = 0;
  int64_t paidAt = 0;
  std::string nickname;
  std::string headurl;
};

// One treasure-bowl category of one player.
struct ChipState {
  std::string category;
  int64_t periodStart = 0;
  int32_t pieces = 0;
  bool renewed = false;  // renewed since the player last saw the bowl
};

struct SavedGame {
  std::string data;
  int64_t savedAt = 0;
};

// A common notice for one player or (playerId 0) for everyone.
struct Notice {
  int64_t id = 0;
  int64_t playerId = 0;
  std::string content;  // JSON object of the popup texts
  int64_t createdAt = 0;
};

// An authorization code or access token handed out by the WeChat stand-in.
struct WxGrant {
  std::string value;
  std::string openid;
  std::string unionid;
  std::string nickname;
  int64_t issuedAt = 0;
};

// Grant counters are kept per game day; this day counts grants over a player's whole life.
inline constexpr int64_t kLifetime = -1;

class StoreTx {
 public:
  virtual ~StoreTx() = default;

  // Players.
  virtual std::optional<Player> FindPlayer(int64_t id) = 0;
  virtual std::optional<Player> FindPlayerByOpenId(const std::string& openid) = 0;
  virtual int64_t InsertPlayer(const Player& player) = 0;  // returns the new id
  // Writes everything but what is fixed at creation: openid, unionid, inviter, creation time.
  virtual void UpdatePlayer(const Player& player) = 0;
  // Counts the time since the player's last online refresh as play time when that gap is
  // positive and at most `maxGap` seconds (and there was a refresh before), and moves the last
  // refresh to `now`, never back. Nothing for a player who does not exist.
  virtual void CountOnlineTime(int64_t playerId, int64_t now, int64_t maxGap) = 0;
  virtual int32_t CountInvited(int64_t inviterId) = 0;
  virtual std::vector<Player> ListPlayers(int32_t limit) = 0;  // newest first

  // How often an event has been granted to a player on a day (or kLifetime).
  virtual int32_t GrantCount(int64_t playerId, int64_t day, const std::string& event) = 0;
  virtual void AddGrant(int64_t playerId, int64_t day, const std::string& event) = 0;

  // Withdrawals.
  virtual std::vector<Withdrawal> PlayerWithdrawals(int64_t playerId) = 0;  // oldest first
  virtual int64_t InsertWithdrawal(const Withdrawal& withdrawal) = 0;
  virtual std::optional<Withdrawal> FindWithdrawal(int64_t id) = 0;
  virtual void UpdateWithdrawal(const Withdrawal& withdrawal) = 0;
  virtual std::vector<Withdrawal> HeldWithdrawals() = 0;              // oldest first
  virtual std::vector<PaidWithdrawal> RecentPaid(int32_t limit) = 0;  // newest first

  // Daily-reward progress: tier id → coupons collected.
  virtual std::map<int32_t, int64_t> DailyProgress(int64_t playerId) = 0;
  virtual void SetDailyProgress(int64_t playerId, int32_t tierId, int64_t coupons) = 0;

  // Treasure bowl.
  virtual std::vector<ChipState> Chips(int64_t playerId) = 0;
  virtual void SaveChip(int64_t playerId, const ChipState& chip) = 0;

  // The game's own record of the player, kept as the game sends it.
  virtual std::optional<SavedGame> GameData(int64_t playerId) = 0;
  virtual void SaveGameData(int64_t playerId, const SavedGame& game) = 0;

  // Events the game reports.
  virtual void RecordEvent(int64_t playerId, int32_t type, const std::string& videoId,
                           int64_t at) = 0;

  // Common notices.
  virtual int64_t AddNotice(const Notice& notice) = 0;
  virtual std::optional<Notice> NextNotice(int64_t playerId, int64_t afterId) = 0;

  // WeChat stand-in: codes are single-use, tokens are looked up.
  virtual void SaveWxCode(const WxGrant& code) = 0;
  virtual std::optional<WxGrant> TakeWxCode(const std::string& code) = 0;
  virtual void SaveWxToken(const WxGrant& token) = 0;
  virtual std::optional<WxGrant> FindWxToken(const std::string& token) = 0;
};

class Store {
 public:
  virtual ~Store() = default;
  // A consistent snapshot for reading; operations that write may fail.
  virtual void Read(const std::function<void(StoreTx&)>& work) = 0;
  // One serializable transaction, committed when `work` returns and rolled back when it
  // throws (the exception is passed on).
  virtual void Write(const std::function<void(StoreTx&)>& work) = 0;
  // A write the caller does not wait for, for records a crash may lose (online time, event
  // records), never a grant: it runs in order with the other writes, within about a second,
  // possibly together with others; what it throws is dropped. By default it runs at once.
  virtual void WriteSoon(std::function<void(StoreTx&)> work) { Write(work); }
  // The same as Write for a caller that must not block: `done` is called once the write is
  // committed, or with what it threw, possibly on another thread; `work` must live until
  // then. By default it writes at once and then calls `done`.
  virtual void WriteThen(const std::function<void(StoreTx&)>& work,
                         std::function<void(std::exception_ptr)> done) {
    std::exception_ptr error;
    try {
      Write(work);
    } catch (...) {
      error = std::current_exception();
    }
    done(error);
  }
  // True when a Read never waits for another process or for the writes (a file's readers
  // beside its writer, not a database server's round trip), and WriteThen returns without
  // waiting: such a store may be used from a thread that must not block.
  virtual bool ReadsNeverWait() const { return false; }
};

}  // namespace server
