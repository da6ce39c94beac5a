/*
 * Runs units of work as PostgreSQL transactions over a bounded pool of connections. Read and Write
 * differ only in the BEGIN they pass to Run, which borrows a connection, gives the work a PgTx
 * that turns each store call into a prepared statement, commits, and starts over after a conflict.
 * Threads share the pool, whose idle list and count of open connections are guarded by one mutex.
 * Migrate stands apart on a connection of its own and has to come first, because the constructor
 * refuses a database whose schema version is not the newest.
 */
#include "server/PgStore.h"

#include <chrono>
#include <random>
#include <thread>
#include <unordered_map>

#include "server/PgConnection.h"
#include "server/PgSchema.h"

namespace server {
namespace {

// ---- Statements -------------------------------------------------------------------------------

// "$from, $from+1, …" for `count` parameters.
std::string Placeholders(int from, int count) {
  // For example, from 1 and count 3 give "$1, $2, $3".
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? ", $" : "$") + std::to_string(from + i);
  return text;
}

// The columns set once, when the player is created, then the columns every update writes.
constexpr const char* kPlayerFixed = "openid, unionid, inviter_id, created_at";
// AddMutable and ReadPlayer go through these columns by position, so a column added, removed or
// moved here needs the same change in both, and in kMutableCount.
constexpr const char* kPlayerMutable =
    "nickname, headurl, channel, device_json, token, last_login_at, red, diamond, exp, "
    "tjhc_fen, withdrawn_red, status, status_content, freeze_until, valid, allow_login_status, "
    "allow_login_content, last_notice_id, guide_red_paid, day, videos_today, "
    "wheel_spins_today, draws_today, crabs_today, sign_in_day, last_sign_in_day, "
    "online_seconds, last_refresh_at, skey, skey_ad_id, skey_issued_at, last_video_first_at";
// Sets the parameter numbers: an insert uses $1 to $36 (4 fixed columns and these 32), and an
// update uses $1 to $32 with the row's key as $33.
constexpr int kMutableCount = 32;

// The text ends with a space so that callers can append their WHERE or ORDER BY. Callers keep the
// joined text in a static, which builds it once; that same text is the key under which a
// connection finds its prepared statement.
const std::string& SelectPlayer() {
  static const std::string sql =
      std::string("SELECT id, ") + kPlayerFixed + ", " + kPlayerMutable + " FROM players ";
  return sql;
}

// Appends to q, so whatever belongs before these values (the fixed columns of an insert) must
// already be there, and the key of an update goes in afterwards.
void AddMutable(std::vector<PgParam>& q, const Player& p) {
  for (PgParam value : {PgParam(p.nickname),
                        PgParam(p.headurl),
                        PgParam(p.channel),
                        PgParam(p.deviceJson),
                        PgParam(p.token),
                        PgParam(p.lastLoginAt),
                        PgParam(p.red),
                        PgParam(p.diamond),
                        PgParam(p.exp),
                        PgParam(p.tjhcFen),
                        PgParam(p.withdrawnRed),
                        PgParam(p.status),
                        PgParam(p.statusContent),
                        PgParam(p.freezeUntil),
                        PgParam(p.valid),
                        PgParam(p.allowLoginStatus),
                        PgParam(p.allowLoginContent),
                        PgParam(p.lastNoticeId),
                        PgParam(p.guideRedPaid),
                        PgParam(p.day),
                        PgParam(p.videosToday),
                        PgParam(p.wheelSpinsToday),
                        PgParam(p.drawsToday),
                        PgParam(p.crabsToday),
                        PgParam(p.signInDay),
                        PgParam(p.lastSignInDay),
                        PgParam(p.onlineSeconds),
                        PgParam(p.lastRefreshAt),
                        PgParam(p.skey),
                        PgParam(p.skeyAdId),
                        PgParam(p.skeyIssuedAt),
                        PgParam(p.lastVideoFirstAt)})
    q.push_back(std::move(value));
}

// Each lambda reads column c and moves on by one, so the order of the assignments is the order of
// the columns: id, the fixed ones, then the mutable ones. Swapping two lines would swap two values
// without an error if both have the same type.
Player ReadPlayer(const PgResult& r, int row) {
  int c = 0;
  auto i64 = [&] { return r.Int(row, c++); };
  auto i32 = [&] { return static_cast<int32_t>(r.Int(row, c++)); };
  auto text = [&] { return r.Text(row, c++); };
  Player p;
  p.id = i64();
  p.openid = text();
  p.unionid = text();
  p.inviterId = i64();
  p.createdAt = i64();
  p.nickname = text();
  p.headurl = text();
  p.channel = text();
  p.deviceJson = text();
  p.token = text();
  p.lastLoginAt = i64();
  p.red = i64();
  p.diamond = i64();
  p.exp = i64();
  p.tjhcFen = i64();
  p.withdrawnRed = i64();
  p.status = i32();
  p.statusContent = text();
  p.freezeUntil = i64();
  p.valid = i32();
  p.allowLoginStatus = i32();
  p.allowLoginContent = text();
  p.lastNoticeId = i64();
  // PgParam writes a bool as "1" or "0", so it comes back as a number.
  p.guideRedPaid = i64() != 0;
  p.day = i64();
  p.videosToday = i32();
  p.wheelSpinsToday = i32();
  p.drawsToday = i32();
  p.crabsToday = i32();
  p.signInDay = i32();
  p.lastSignInDay = i64();
  p.onlineSeconds = i64();
  p.lastRefreshAt = i64();
  p.skey = text();
  p.skeyAdId = text();
  p.skeyIssuedAt = i64();
  p.lastVideoFirstAt = i64();
  return p;
}

// ReadWithdrawal uses the positions in this list, from 0 for id to 9 for note; every query that
// feeds it must select exactly this list.
constexpr const char* kWithdrawalColumns =
    "id, player_id, kind, tier_id, amount_fen, coupons, state, created_at, decided_at, note";

Withdrawal ReadWithdrawal(const PgResult& r, int row) {
  Withdrawal w;
  w.id = r.Int(row, 0);
  w.playerId = r.Int(row, 1);
  // Kind and state are stored as the numbers of their enums, so renumbering an enum would change
  // the meaning of rows already saved.
  w.kind = static_cast<WithdrawalKind>(r.Int(row, 2));
  w.tierId = static_cast<int32_t>(r.Int(row, 3));
  w.amountFen = static_cast<int32_t>(r.Int(row, 4));
  w.coupons = r.Int(row, 5);
  w.state = static_cast<WithdrawalState>(r.Int(row, 6));
  w.createdAt = r.Int(row, 7);
  w.decidedAt = r.Int(row, 8);
  w.note = r.Text(row, 9);
  return w;
}

std::vector<Withdrawal> ReadWithdrawals(const PgResult& r) {
  std::vector<Withdrawal> out;
  for (int row = 0; row < r.Rows(); ++row) out.push_back(ReadWithdrawal(r, row));
  return out;
}

// Serves both codes and tokens, because their queries return the value first and then the same
// four columns. It reads row 0, so callers check for an empty result first.
WxGrant ReadGrant(const PgResult& r) {
  return WxGrant{r.Text(0, 0), r.Text(0, 1), r.Text(0, 2), r.Text(0, 3), r.Int(0, 4)};
}

// ---- Transactions -----------------------------------------------------------------------------

class PgTx final : public StoreTx {
 public:
  // Neither begins nor ends the transaction: Run does both around the work, and the connection
  // must stay borrowed as long as this object is used.
  explicit PgTx(PgConnection& c) : c_(c) {}

  std::optional<Player> FindPlayer(int64_t id) override {
    static const std::string sql = SelectPlayer() + "WHERE id = $1";
    PgResult r = c_.Run(sql, {id});
    if (r.Rows() == 0) return std::nullopt;
    return ReadPlayer(r, 0);
  }
  std::optional<Player> FindPlayerByOpenId(const std::string& openid) override {
    static const std::string sql = SelectPlayer() + "WHERE openid = $1";
    PgResult r = c_.Run(sql, {openid});
    if (r.Rows() == 0) return std::nullopt;
    return ReadPlayer(r, 0);
  }
  // The id in the given player is ignored; the database assigns one and it is returned. The row's
  // address (ctid) is remembered for UpdatePlayer.
  int64_t InsertPlayer(const Player& player) override {
    static const std::string sql = std::string("INSERT INTO players (") + kPlayerFixed + ", " +
                                   kPlayerMutable + ") VALUES (" +
                                   Placeholders(1, 4 + kMutableCount) + ") RETURNING id, ctid";
    std::vector<PgParam> q = {player.openid, player.unionid, player.inviterId, player.createdAt};
    AddMutable(q, player);
    PgResult r = c_.Run(sql, q);
    int64_t id = r.Int(0, 0);
    newRows_[id] = r.Text(0, 1);
    return id;
  }
  // Writes all the mutable columns from the given player, so the caller should pass a complete
  // record read in the same transaction. Changes to openid, unionid, inviterId or createdAt are
  // not saved.
  void UpdatePlayer(const Player& player) override {
    static const std::string sql = std::string("UPDATE players SET (") + kPlayerMutable + ") = (" +
                                   Placeholders(1, kMutableCount) + ") WHERE id = $" +
                                   std::to_string(kMutableCount + 1);
    // A player created in this transaction is updated through its row's address: looking
    // it up by id would read the end of the id index, where every concurrent registration
    // inserts, and SERIALIZABLE would see those registrations conflict with each other.
    static const std::string byAddress = std::string("UPDATE players SET (") + kPlayerMutable +
                                         ") = (" + Placeholders(1, kMutableCount) +
                                         ") WHERE ctid = $" + std::to_string(kMutableCount + 1) +
                                         "::tid RETURNING ctid";
    std::vector<PgParam> q;
    AddMutable(q, player);
    if (auto row = newRows_.find(player.id); row != newRows_.end()) {
      q.emplace_back(row->second);
      PgResult r = c_.Run(byAddress, q);
      // PostgreSQL writes an updated row as a new version at a new address, so the returned ctid
      // replaces the old one for the next update.
      if (r.Rows() == 1) row->second = r.Text(0, 0);
      return;
    }
    q.emplace_back(player.id);
    c_.Run(sql, q);
  }
  // An inviterId of 0 gives 0, since the two conditions then exclude each other.
  int32_t CountInvited(int64_t inviterId) override {
    // The second condition lets the planner use the partial index with any parameter.
    PgResult r = c_.Run("SELECT COUNT(*) FROM players WHERE inviter_id = $1 AND inviter_id <> 0",
                        {inviterId});
    return static_cast<int32_t>(r.Int(0, 0));
  }
  // Newest players first, by id.
  std::vector<Player> ListPlayers(int32_t limit) override {
    static const std::string sql = SelectPlayer() + "ORDER BY id DESC LIMIT $1";
    PgResult r = c_.Run(sql, {limit});
    std::vector<Player> out;
    for (int row = 0; row < r.Rows(); ++row) out.push_back(ReadPlayer(r, row));
    return out;
  }

  int32_t GrantCount(int64_t playerId, int64_t day, const std::string& event) override {
    PgResult r = c_.Run("SELECT count FROM grants WHERE player_id = $1 AND day = $2 AND event = $3",
                        {playerId, day, event});
    return r.Rows() ? static_cast<int32_t>(r.Int(0, 0)) : 0;
  }
  // The first grant of a day inserts a count of 1, and later ones add 1 to the stored count: three
  // calls leave 3, which GrantCount returns for the same player, day and event.
  void AddGrant(int64_t playerId, int64_t day, const std::string& event) override {
    c_.Run(
        "INSERT INTO grants (player_id, day, event, count) VALUES ($1, $2, $3, 1) "
        "ON CONFLICT (player_id, day, event) DO UPDATE SET count = grants.count + 1",
        {playerId, day, event});
  }

  std::vector<Withdrawal> PlayerWithdrawals(int64_t playerId) override {
    static const std::string sql = std::string("SELECT ") + kWithdrawalColumns +
                                   " FROM withdrawals WHERE player_id = $1 ORDER BY id";
    return ReadWithdrawals(c_.Run(sql, {playerId}));
  }
  int64_t InsertWithdrawal(const Withdrawal& w) override {
    return c_
        .Run(
            "INSERT INTO withdrawals (player_id, kind, tier_id, amount_fen, coupons, state, "
            "created_at, decided_at, note) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) "
            "RETURNING id",
            {w.playerId, static_cast<int32_t>(w.kind), w.tierId, w.amountFen, w.coupons,
             static_cast<int32_t>(w.state), w.createdAt, w.decidedAt, w.note})
        .Int(0, 0);
  }
  std::optional<Withdrawal> FindWithdrawal(int64_t id) override {
    static const std::string sql =
        std::string("SELECT ") + kWithdrawalColumns + " FROM withdrawals WHERE id = $1";
    PgResult r = c_.Run(sql, {id});
    if (r.Rows() == 0) return std::nullopt;
    return ReadWithdrawal(r, 0);
  }
  // Only the decision is written; player, kind, tier, amount and coupons stay as they were
  // inserted.
  void UpdateWithdrawal(const Withdrawal& w) override {
    c_.Run("UPDATE withdrawals SET state = $1, decided_at = $2, note = $3 WHERE id = $4",
           {static_cast<int32_t>(w.state), w.decidedAt, w.note, w.id});
  }
  std::vector<Withdrawal> HeldWithdrawals() override {
    // The literal 1 here, like the 0 in RecentPaid, must match the number of the state in
    // WithdrawalState, since the compiler cannot check SQL text.
    static const std::string sql = std::string("SELECT ") + kWithdrawalColumns +
                                   " FROM withdrawals WHERE state = 1 ORDER BY id";
    return ReadWithdrawals(c_.Run(sql, {}));
  }
  std::vector<PaidWithdrawal> RecentPaid(int32_t limit) override {
    // The id breaks ties between withdrawals decided at the same time, which keeps the order
    // stable from call to call.
    PgResult r = c_.Run(
        "SELECT w.amount_fen, w.decided_at, p.nickname, p.headurl FROM withdrawals w "
        "JOIN players p ON p.id = w.player_id WHERE w.state = 0 "
        "ORDER BY w.decided_at DESC, w.id DESC LIMIT $1",
        {limit});
    std::vector<PaidWithdrawal> out;
    for (int row = 0; row < r.Rows(); ++row)
      out.push_back(
          {static_cast<int32_t>(r.Int(row, 0)), r.Int(row, 1), r.Text(row, 2), r.Text(row, 3)});
    return out;
  }

  // A tier without a row is missing from the map rather than present with 0.
  std::map<int32_t, int64_t> DailyProgress(int64_t playerId) override {
    PgResult r =
        c_.Run("SELECT tier_id, coupons FROM daily_progress WHERE player_id = $1", {playerId});
    std::map<int32_t, int64_t> out;
    for (int row = 0; row < r.Rows(); ++row)
      out[static_cast<int32_t>(r.Int(row, 0))] = r.Int(row, 1);
    return out;
  }
  // Replaces the stored number instead of adding to it, unlike AddGrant, so the caller passes the
  // new total.
  void SetDailyProgress(int64_t playerId, int32_t tierId, int64_t coupons) override {
    c_.Run(
        "INSERT INTO daily_progress (player_id, tier_id, coupons) VALUES ($1, $2, $3) "
        "ON CONFLICT (player_id, tier_id) DO UPDATE SET coupons = EXCLUDED.coupons",
        {playerId, tierId, coupons});
  }

  std::vector<ChipState> Chips(int64_t playerId) override {
    PgResult r = c_.Run(
        "SELECT category, period_start, pieces, renewed FROM chips WHERE player_id = $1 "
        "ORDER BY category",
        {playerId});
    std::vector<ChipState> out;
    for (int row = 0; row < r.Rows(); ++row)
      out.push_back(
          {r.Text(row, 0), r.Int(row, 1), static_cast<int32_t>(r.Int(row, 2)), r.Int(row, 3) != 0});
    return out;
  }
  // A player has one row per category, and saving overwrites it; a new period therefore replaces
  // the old one and leaves no history here.
  void SaveChip(int64_t playerId, const ChipState& chip) override {
    c_.Run(
        "INSERT INTO chips (player_id, category, period_start, pieces, renewed) "
        "VALUES ($1, $2, $3, $4, $5) ON CONFLICT (player_id, category) DO UPDATE SET "
        "period_start = EXCLUDED.period_start, pieces = EXCLUDED.pieces, "
        "renewed = EXCLUDED.renewed",
        {playerId, chip.category, chip.periodStart, chip.pieces, chip.renewed});
  }

  std::optional<SavedGame> GameData(int64_t playerId) override {
    PgResult r = c_.Run("SELECT data, saved_at FROM game_data WHERE player_id = $1", {playerId});
    if (r.Rows() == 0) return std::nullopt;
    return SavedGame{r.Text(0, 0), r.Int(0, 1)};
  }
  // Keeps one save per player: the newest call wins, whatever the two savedAt values are.
  void SaveGameData(int64_t playerId, const SavedGame& game) override {
    c_.Run(
        "INSERT INTO game_data (player_id, data, saved_at) VALUES ($1, $2, $3) "
        "ON CONFLICT (player_id) DO UPDATE SET data = EXCLUDED.data, "
        "saved_at = EXCLUDED.saved_at",
        {playerId, game.data, game.savedAt});
  }

  // Adds the time since the last refresh if it is above 0 and at most maxGap. With a last refresh
  // at 1000 and maxGap 60, now = 1045 adds 45, while 1200 adds nothing but still moves the last
  // refresh to 1200. A now of 990 changes neither value. Both expressions see the row as it was
  // before the update.
  void CountOnlineTime(int64_t playerId, int64_t now, int64_t maxGap) override {
    c_.Run(
        "UPDATE players SET online_seconds = online_seconds + CASE WHEN last_refresh_at > 0 "
        "AND $1 - last_refresh_at > 0 AND $1 - last_refresh_at <= $2 THEN $1 - last_refresh_at "
        "ELSE 0 END, last_refresh_at = GREATEST(last_refresh_at, $1) WHERE id = $3",
        {now, maxGap, playerId});
  }

  void RecordEvent(int64_t playerId, int32_t type, const std::string& videoId,
                   int64_t at) override {
    c_.Run("INSERT INTO events (player_id, type, video_id, at) VALUES ($1, $2, $3, $4)",
           {playerId, type, videoId, at});
  }

  int64_t AddNotice(const Notice& notice) override {
    return c_
        .Run(
            "INSERT INTO notices (player_id, content, created_at) VALUES ($1, $2, $3) "
            "RETURNING id",
            {notice.playerId, notice.content, notice.createdAt})
        .Int(0, 0);
  }
  // Steps through notices by id, counting those for everyone (player 0) and the player's own. With
  // notice 5 for everyone, 6 for player 9 and 7 for player 3, player 3 gets 7 when afterId is 5.
  std::optional<Notice> NextNotice(int64_t playerId, int64_t afterId) override {
    PgResult r = c_.Run(
        "SELECT id, player_id, content, created_at FROM notices "
        "WHERE id > $1 AND (player_id = 0 OR player_id = $2) ORDER BY id LIMIT 1",
        {afterId, playerId});
    if (r.Rows() == 0) return std::nullopt;
    return Notice{r.Int(0, 0), r.Int(0, 1), r.Text(0, 2), r.Int(0, 3)};
  }

  void SaveWxCode(const WxGrant& code) override {
    c_.Run(
        "INSERT INTO wx_codes (code, openid, unionid, nickname, issued_at) "
        "VALUES ($1, $2, $3, $4, $5)",
        {code.value, code.openid, code.unionid, code.nickname, code.issuedAt});
  }
  // Finding and deleting in one statement makes a code good for one use: a second call finds no
  // row. If the transaction rolls back, the code is there again. The age is not checked here; the
  // caller gets issuedAt for that.
  std::optional<WxGrant> TakeWxCode(const std::string& code) override {
    PgResult r = c_.Run(
        "DELETE FROM wx_codes WHERE code = $1 "
        "RETURNING code, openid, unionid, nickname, issued_at",
        {code});
    if (r.Rows() == 0) return std::nullopt;
    return ReadGrant(r);
  }
  void SaveWxToken(const WxGrant& token) override {
    c_.Run(
        "INSERT INTO wx_tokens (token, openid, unionid, nickname, issued_at) "
        "VALUES ($1, $2, $3, $4, $5)",
        {token.value, token.openid, token.unionid, token.nickname, token.issuedAt});
  }
  // Leaves the row in place, so a token, unlike a code, can be looked up repeatedly.
  std::optional<WxGrant> FindWxToken(const std::string& token) override {
    PgResult r =
        c_.Run("SELECT token, openid, unionid, nickname, issued_at FROM wx_tokens WHERE token = $1",
               {token});
    if (r.Rows() == 0) return std::nullopt;
    return ReadGrant(r);
  }

 private:
  PgConnection& c_;
  // Lives as long as one attempt: Run makes a new PgTx for each, so addresses from a rolled-back
  // insert are never reused.
  std::unordered_map<int64_t, std::string> newRows_;  // players inserted here → row address
};

// Taken by `migrate` for its transaction, so that processes migrating at once take turns.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(7402117)";

// An empty table counts as version 0. A missing table raises PgError with SQLSTATE 42P01, which
// the constructor treats as version 0 too.
int ReadVersion(PgConnection& c) {
  PgResult r = c.Run("SELECT version FROM schema_version", {});
  return r.Rows() ? static_cast<int>(r.Int(0, 0)) : 0;
}

void PauseBeforeAttempt(int attempt) {
  // A random pause that grows with the attempts, so transactions that met do not meet again.
  static thread_local std::minstd_rand random(std::random_device{}());
  // The ceiling doubles from 2 ms at attempt 1 to 32 ms at attempt 5 and is cut to 50 ms from
  // attempt 6 on. The inner min keeps the shift small for any attempt number.
  int ceiling = std::min(1 << std::min(attempt, 6), 50);
  std::this_thread::sleep_for(
      std::chrono::microseconds(std::uniform_int_distribution<int>(0, ceiling * 1000)(random)));
}

}  // namespace

// ---- Store ------------------------------------------------------------------------------------

PgStore::PgStore(std::string connection, int poolSize)
    : connection_(std::move(connection)), poolSize_(std::max(1, poolSize)) {
  // Connecting here makes an unreachable server fail at construction rather than at the first
  // request.
  std::unique_ptr<PgConnection> first = Acquire();
  description_ = first->Describe();
  int version = 0;
  try {
    version = ReadVersion(*first);
  } catch (const PgError& e) {
    // No table yet is a database never migrated; anything else is an error.
    if (e.sqlstate() != "42P01") {
      Release(std::move(first));
      throw;
    }
  }
  Release(std::move(first));
  // Migration i leads to version i, so the number of migrations is the newest version.
  int newest = static_cast<int>(PgMigrations().size());
  if (version > newest)
    throw std::runtime_error("database: schema version " + std::to_string(version) +
                             " is newer than this program knows (" + std::to_string(newest) + ")");
  if (version < newest)
    throw std::runtime_error("database: schema version " + std::to_string(version) +
                             ", this program needs " + std::to_string(newest) +
                             ": run `idlefarm-server migrate` first");
}

PgStore::~PgStore() = default;

// Hands out an idle connection, or opens one while fewer than poolSize_ exist, or else waits
// without a time limit. Whoever takes a connection must pass it to Release, also on failure, or
// its slot is lost to the pool.
std::unique_ptr<PgConnection> PgStore::Acquire() {
  {
    std::unique_lock lock(mutex_);
    freed_.wait(lock, [&] { return !idle_.empty() || open_ < poolSize_; });
    if (!idle_.empty()) {
      std::unique_ptr<PgConnection> connection = std::move(idle_.back());
      idle_.pop_back();
      return connection;
    }
    // The slot is claimed under the lock but the connection is made after it is released: other
    // threads cannot exceed the limit meanwhile, and a slow connect does not hold them up.
    ++open_;
  }
  try {
    return std::make_unique<PgConnection>(connection_);
  } catch (...) {
    {
      std::lock_guard lock(mutex_);
      // A failed connect returns its slot, and the wake-up below lets a waiting thread try in its
      // place.
      --open_;
    }
    freed_.notify_one();
    throw;
  }
}

void PgStore::Release(std::unique_ptr<PgConnection> connection) {
  // Declared outside the locked block so that the connections are closed after the mutex is
  // released.
  std::vector<std::unique_ptr<PgConnection>> dropped;
  {
    std::lock_guard lock(mutex_);
    if (connection->Broken()) {
      // One broken connection means the server went away: the idle ones are as dead, so
      // they go too rather than failing one request each.
      dropped = std::move(idle_);
      idle_.clear();
      // With 5 open, 3 of them idle and this one broken, 4 go and 1 remains: one still lent out,
      // which is judged when it comes back.
      open_ -= static_cast<int>(dropped.size()) + 1;
      dropped.push_back(std::move(connection));
    } else {
      idle_.push_back(std::move(connection));
    }
  }
  // Dropping connections can free several slots at once, so every waiter is woken to check again.
  freed_.notify_all();
}

// Returns a connection after a failed transaction, rolled back when it is still usable.
void PgStore::GiveBack(std::unique_ptr<PgConnection> connection) {
  if (!connection->Broken() && connection->InTransaction()) {
    try {
      // An error from the rollback is swallowed so that Run rethrows the one that ended the
      // transaction.
      connection->Exec("ROLLBACK");
    } catch (const PgError&) {
    }
  }
  Release(std::move(connection));
}

// The work may be called up to kMaxAttempts times, so it must set its results afresh on each call
// rather than add to them, and leave effects outside the database until Run has returned. An
// exception other than PgError rolls back and reaches the caller without another attempt.
void PgStore::Run(const char* begin, const std::function<void(StoreTx&)>& work) {
  for (int attempt = 1;; ++attempt) {
    // A connection that cannot be made fails the request at once: the server is down or
    // unreachable, and trying again would only hold the request longer.
    std::unique_ptr<PgConnection> connection = Acquire();
    bool committing = false;
    try {
      connection->Exec(begin);
      PgTx tx(*connection);
      work(tx);
      // Set before COMMIT is sent, so that a connection lost during the COMMIT is told apart from
      // one lost during the work.
      committing = true;
      connection->Exec("COMMIT");
      Release(std::move(connection));
      return;
    } catch (const PgError& e) {
      // Given back before the pause, so another thread can use the connection while this one
      // sleeps.
      GiveBack(std::move(connection));
      // A conflict aborted the whole transaction (at COMMIT too), so running it again is
      // safe; so is a connection that broke before COMMIT was sent. After that the outcome
      // is unknown, and the error goes to the caller.
      bool again = e.retryable() || (e.connectionLost() && !committing);
      if (!again || attempt >= kMaxAttempts) throw;
      ++retries_;
      // A lost connection is retried without a pause, since there is no rival transaction to
      // avoid.
      if (e.retryable()) PauseBeforeAttempt(attempt);
    } catch (...) {
      GiveBack(std::move(connection));
      throw;
    }
  }
}

// All queries of the work see one snapshot. PostgreSQL refuses writes in this mode, so calls such
// as TakeWxCode or CountOnlineTime belong in Write.
void PgStore::Read(const std::function<void(StoreTx&)>& work) {
  Run("BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY", work);
}

// Transactions that commit have the effect of running one after another, so work may read a count
// and then write on the strength of it. The price is serialization failures, which Run retries.
void PgStore::Write(const std::function<void(StoreTx&)>& work) {
  Run("BEGIN ISOLATION LEVEL SERIALIZABLE", work);
}

int PgStore::SchemaVersion() {
  std::unique_ptr<PgConnection> connection = Acquire();
  try {
    int version = ReadVersion(*connection);
    Release(std::move(connection));
    return version;
  } catch (...) {
    // Released on the error path too, or the pool would count the connection as open for good.
    Release(std::move(connection));
    throw;
  }
}

// Applies the missing migrations in one transaction and returns the version found before them. If
// a statement throws, the destructor of c closes the connection and the server discards everything
// done so far.
int PgStore::Migrate(const std::string& connection) {
  PgConnection c(connection);
  c.Exec("BEGIN");
  // Comes before the version is read: a process that had to wait must see the version its
  // predecessor committed. The lock ends with the transaction.
  c.Exec(kMigrationLock);
  // Leaves the table with a row to update: version 0 is inserted only when the table is empty.
  c.Exec(
      "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL);"
      "INSERT INTO schema_version SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM schema_version)");
  int version = ReadVersion(c);
  const auto& migrations = PgMigrations();
  if (version > static_cast<int>(migrations.size())) {
    c.Exec("ROLLBACK");
    throw std::runtime_error("database: schema version " + std::to_string(version) +
                             " is newer than this program knows (" +
                             std::to_string(migrations.size()) + ")");
  }
  // At version 2 of 4, this runs migrations[2] and migrations[3]; at version 4 it runs nothing.
  for (int next = version + 1; next <= static_cast<int>(migrations.size()); ++next) {
    // Exec needs a terminated C string, which a string_view does not promise, hence the copy.
    c.Exec(std::string(migrations[next - 1]).c_str());
    c.Run("UPDATE schema_version SET version = $1", {next});
  }
  c.Exec("COMMIT");
  return version;
}

}  // namespace server
