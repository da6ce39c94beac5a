/*
 * Keeps the server's data in SQLite, with one connection that writes and several that read. Read
 * runs on the calling thread with a free reader connection. Write, WriteThen and WriteSoon only
 * queue a job; the writer thread gathers jobs into a batch and runs it as one transaction. A third
 * connection, on its own thread, copies the WAL back into the database file. queueMutex_ guards
 * the queues and flags, while batchMutex_ keeps a batch and a restart of the WAL apart. SqliteTx
 * carries out the single operations within a transaction that its caller opened.
 */
#include "server/SqliteStore.h"

#include <pthread.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <unordered_map>

#include "server/SqliteSchema.h"

namespace server {

// ---- Connections and statements ---------------------------------------------------------------

class SqliteConnection {
 public:
  // NOMUTEX switches off SQLite's own locking, so a connection may be used by only one thread at a
  // time; the reader mutexes and the dedicated threads see to that. A read-only connection cannot
  // create the file, so the writer has to be opened first.
  SqliteConnection(const std::string& path, bool readOnly, const SqliteTuning& tuning = {}) {
    int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                SQLITE_OPEN_NOMUTEX;
    // SQLite usually hands out a connection even when opening fails. It holds the message and must
    // still be closed; it is null only when there was no memory for it.
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
      std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw std::runtime_error("database " + path + ": " + message);
    }
    // A locked database is tried again for up to 5 seconds before a statement fails.
    sqlite3_busy_timeout(db_, 5000);
    Exec("PRAGMA foreign_keys = ON");
    // A negative cache_size is counted in KiB instead of pages: 64 MB becomes -65536.
    Exec(("PRAGMA cache_size = " + std::to_string(-1024 * int64_t{tuning.cacheMb})).c_str());
    Exec(("PRAGMA mmap_size = " + std::to_string(int64_t{tuning.mmapMb} << 20)).c_str());
    if (!readOnly) {
      Exec("PRAGMA journal_mode = WAL");
      // WAL with NORMAL survives a crash of the process; only a power loss can lose the last
      // transactions, never corrupt the file.
      Exec("PRAGMA synchronous = NORMAL");
      // Checkpoints are the checkpoint thread's work. A WAL that starts over keeps its file
      // unless it grew well past its usual length (truncating it would stall the writer).
      Exec("PRAGMA wal_autocheckpoint = 0");
      // A quarter more than the length at which the WAL is restarted. With 4000 restart pages of
      // 4096 bytes the limit is 5000 pages, or 20480000 bytes.
      const int64_t limit = (int64_t{tuning.restartPages} + tuning.restartPages / 4) * PageSize();
      Exec(("PRAGMA journal_size_limit = " + std::to_string(limit)).c_str());
    }
  }
  ~SqliteConnection() {
    // The statements go first: sqlite3_close refuses to close a connection that still has some.
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
  }
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // Runs constant SQL (schema, transaction control); never outside input.
  void Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
      // Copied before the free below, since SQLite owns the memory of its message.
      std::string message = error ? error : sqlite3_errmsg(db_);
      sqlite3_free(error);
      throw std::runtime_error("database: " + message);
    }
  }

  // Runs one constant statement without a result (transaction control), prepared once.
  void Run(const char* sql) {
    sqlite3_stmt* stmt = Prepared(sql);
    int rc = sqlite3_step(stmt);
    // Reset before the result is looked at, so a failed statement does not stay active in the
    // cache. A row is accepted as well as DONE, and is ignored.
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
      throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(db_));
  }

  // The statement prepared for this SQL text (a literal, so its address identifies it).
  sqlite3_stmt* Prepared(const char* sql) {
    // The map compares addresses, not text. A temporary string must never be passed: its address
    // could later belong to different SQL and find the wrong statement. The same text at two
    // addresses is merely prepared twice.
    auto it = statements_.find(sql);
    if (it != statements_.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(db_));
    statements_.emplace(sql, stmt);
    return stmt;
  }

  sqlite3* db() { return db_; }

  int64_t PageSize() {
    sqlite3_stmt* stmt = Prepared("PRAGMA page_size");
    const int64_t size = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 4096;
    sqlite3_reset(stmt);
    return size;
  }

 private:
  sqlite3* db_ = nullptr;
  std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

namespace {

// One use of a prepared statement: bind, step, read; reset when it goes out of scope.
class Query {
 public:
  // The statement is shared through the connection's cache, so two Query objects with the same SQL
  // must not be alive at once: the second would bind and step the first one's statement.
  Query(SqliteConnection& connection, const char* sql)
      : db_(connection.db()), stmt_(connection.Prepared(sql)) {}
  ~Query() {
    // Ends the statement's read or write, so that it does not stay open inside the transaction,
    // and drops the bound values before the next use.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  // Fills the next placeholder; SQLite numbers them from 1, hence the increment before use. The
  // calls must follow the order of the placeholders in the SQL.
  Query& Bind(int64_t value) {
    Check(sqlite3_bind_int64(stmt_, ++bound_, value));
    return *this;
  }
  Query& Bind(const std::string& value) {
    // TRANSIENT makes SQLite take its own copy, so the string may be gone by the time the
    // statement runs.
    Check(sqlite3_bind_text(stmt_, ++bound_, value.data(), static_cast<int>(value.size()),
                            SQLITE_TRANSIENT));
    return *this;
  }

  // True while there is a row to read.
  bool Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
      // Every row is read from its first column again.
      column_ = 0;
      return true;
    }
    if (rc == SQLITE_DONE) return false;
    throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(db_));
  }
  void Run() {
    while (Step()) {
    }
  }

  // Each read moves on to the next column, so Int and Text must be called in the order of the
  // SELECT list, one call per column.
  int64_t Int() { return sqlite3_column_int64(stmt_, column_++); }
  std::string Text() {
    // The text is fetched before its size, because fetching it may convert the value and change
    // the size. NULL is read as an empty string, and the size keeps any NUL bytes inside the text.
    const unsigned char* text = sqlite3_column_text(stmt_, column_);
    int size = sqlite3_column_bytes(stmt_, column_++);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size))
                : std::string();
  }

 private:
  void Check(int rc) {
    if (rc != SQLITE_OK) throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(db_));
  }
  sqlite3* db_;
  sqlite3_stmt* stmt_;
  int bound_ = 0;
  int column_ = 0;
};

// ---- Players ----------------------------------------------------------------------------------

// The columns set once, when the player is created (two of them are indexed, so updates leave
// them alone), then the columns every update writes.
#define PLAYER_FIXED_COLUMNS "openid, unionid, inviter_id, created_at, "
// The order of this list is a contract with BindMutable and ReadPlayer, which work by position. A
// new column needs a migration, a name here, one more placeholder below, and a line at the same
// place in both functions.
#define PLAYER_MUTABLE_COLUMNS                                                                 \
  "nickname, headurl, channel, device_json, token, last_login_at, red, diamond, exp, "         \
  "tjhc_fen, withdrawn_red, status, status_content, freeze_until, valid, allow_login_status, " \
  "allow_login_content, last_notice_id, guide_red_paid, day, videos_today, "                   \
  "wheel_spins_today, draws_today, crabs_today, sign_in_day, last_sign_in_day, "               \
  "online_seconds, last_refresh_at, skey, skey_ad_id, skey_issued_at, last_video_first_at"
#define PLAYER_COLUMNS PLAYER_FIXED_COLUMNS PLAYER_MUTABLE_COLUMNS
// One mark for each mutable column; with a different number SQLite refuses to prepare the INSERT
// and the UPDATE.
#define PLAYER_MUTABLE_PLACEHOLDERS \
  "?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?"

// Fills the first four placeholders of the INSERT, so it must run before BindMutable.
void BindFixed(Query& q, const Player& p) {
  q.Bind(p.openid).Bind(p.unionid).Bind(p.inviterId).Bind(p.createdAt);
}

// Used by INSERT and UPDATE alike. Most columns are integers, so two swapped values would be
// stored without an error.
void BindMutable(Query& q, const Player& p) {
  q.Bind(p.nickname).Bind(p.headurl).Bind(p.channel).Bind(p.deviceJson).Bind(p.token);
  q.Bind(p.lastLoginAt).Bind(p.red).Bind(p.diamond).Bind(p.exp).Bind(p.tjhcFen);
  q.Bind(p.withdrawnRed).Bind(p.status).Bind(p.statusContent).Bind(p.freezeUntil).Bind(p.valid);
  q.Bind(p.allowLoginStatus).Bind(p.allowLoginContent).Bind(p.lastNoticeId);
  q.Bind(p.guideRedPaid ? 1 : 0).Bind(p.day).Bind(p.videosToday).Bind(p.wheelSpinsToday);
  q.Bind(p.drawsToday).Bind(p.crabsToday).Bind(p.signInDay).Bind(p.lastSignInDay);
  q.Bind(p.onlineSeconds).Bind(p.lastRefreshAt).Bind(p.skey).Bind(p.skeyAdId);
  q.Bind(p.skeyIssuedAt).Bind(p.lastVideoFirstAt);
}

// Reads "id, " PLAYER_COLUMNS.
Player ReadPlayer(Query& q) {
  // The fields are read one statement at a time because each call advances the column; the order
  // has to stay that of the column macros.
  Player p;
  p.id = q.Int();
  p.openid = q.Text();
  p.unionid = q.Text();
  p.inviterId = q.Int();
  p.createdAt = q.Int();
  p.nickname = q.Text();
  p.headurl = q.Text();
  p.channel = q.Text();
  p.deviceJson = q.Text();
  p.token = q.Text();
  p.lastLoginAt = q.Int();
  p.red = q.Int();
  p.diamond = q.Int();
  p.exp = q.Int();
  p.tjhcFen = q.Int();
  p.withdrawnRed = q.Int();
  p.status = static_cast<int32_t>(q.Int());
  p.statusContent = q.Text();
  p.freezeUntil = q.Int();
  p.valid = static_cast<int32_t>(q.Int());
  p.allowLoginStatus = static_cast<int32_t>(q.Int());
  p.allowLoginContent = q.Text();
  p.lastNoticeId = q.Int();
  p.guideRedPaid = q.Int() != 0;
  p.day = q.Int();
  p.videosToday = static_cast<int32_t>(q.Int());
  p.wheelSpinsToday = static_cast<int32_t>(q.Int());
  p.drawsToday = static_cast<int32_t>(q.Int());
  p.crabsToday = static_cast<int32_t>(q.Int());
  p.signInDay = static_cast<int32_t>(q.Int());
  p.lastSignInDay = q.Int();
  p.onlineSeconds = q.Int();
  p.lastRefreshAt = q.Int();
  p.skey = q.Text();
  p.skeyAdId = q.Text();
  p.skeyIssuedAt = q.Int();
  p.lastVideoFirstAt = q.Int();
  return p;
}

Withdrawal ReadWithdrawal(Query& q) {
  // Follows WITHDRAWAL_COLUMNS by position. Kind and state are stored as the numbers of their
  // enums, so renumbering an enum would change the meaning of existing rows.
  Withdrawal w;
  w.id = q.Int();
  w.playerId = q.Int();
  w.kind = static_cast<WithdrawalKind>(q.Int());
  w.tierId = static_cast<int32_t>(q.Int());
  w.amountFen = static_cast<int32_t>(q.Int());
  w.coupons = q.Int();
  w.state = static_cast<WithdrawalState>(q.Int());
  w.createdAt = q.Int();
  w.decidedAt = q.Int();
  w.note = q.Text();
  return w;
}

#define WITHDRAWAL_COLUMNS \
  "id, player_id, kind, tier_id, amount_fen, coupons, state, created_at, decided_at, note"

// ---- Transactions -----------------------------------------------------------------------------

class SqliteTx final : public StoreTx {
 public:
  // Neither begins nor ends a transaction: Read and RunBatch do that around it. On a reader
  // connection the methods that write fail, because the file is open read-only.
  explicit SqliteTx(SqliteConnection& c) : c_(c) {}

  std::optional<Player> FindPlayer(int64_t id) override {
    Query q(c_, "SELECT id, " PLAYER_COLUMNS " FROM players WHERE id = ?");
    q.Bind(id);
    if (!q.Step()) return std::nullopt;
    return ReadPlayer(q);
  }
  std::optional<Player> FindPlayerByOpenId(const std::string& openid) override {
    Query q(c_, "SELECT id, " PLAYER_COLUMNS " FROM players WHERE openid = ?");
    q.Bind(openid);
    if (!q.Step()) return std::nullopt;
    return ReadPlayer(q);
  }
  int64_t InsertPlayer(const Player& player) override {
    // The id in the given player is ignored; SQLite assigns one and it is returned. An openid that
    // already exists breaks the UNIQUE rule and throws.
    Query q(c_, "INSERT INTO players (" PLAYER_COLUMNS
                ") VALUES (?,?,?,?," PLAYER_MUTABLE_PLACEHOLDERS ")");
    BindFixed(q, player);
    BindMutable(q, player);
    q.Run();
    return sqlite3_last_insert_rowid(c_.db());
  }
  void UpdatePlayer(const Player& player) override {
    // Writes every mutable column, changed or not. The player must therefore have been read in the
    // same write, or newer values, such as the online time added by CountOnlineTime, would be
    // overwritten with old ones.
    Query q(c_, "UPDATE players SET (" PLAYER_MUTABLE_COLUMNS ") = (" PLAYER_MUTABLE_PLACEHOLDERS
                ") WHERE id = ?");
    BindMutable(q, player);
    q.Bind(player.id);
    q.Run();
  }
  void CountOnlineTime(int64_t playerId, int64_t now, int64_t maxGap) override {
    // One narrow update: the refresh is a third of the writes, and the row's other columns
    // stay as they are.
    Query q(c_,
            "UPDATE players SET online_seconds = online_seconds + CASE WHEN last_refresh_at > 0 "
            "AND ?1 - last_refresh_at > 0 AND ?1 - last_refresh_at <= ?2 THEN ?1 - "
            "last_refresh_at ELSE 0 END, last_refresh_at = MAX(last_refresh_at, ?1) WHERE id = ?3");
    // With a maxGap of 90 and a last refresh at 1000, a refresh at 1060 adds 60 seconds; one at
    // 1200 adds none, as the gap of 200 is too long, but still becomes the last refresh. A clock
    // that went back adds nothing and does not move the time back. The first refresh only sets the
    // time.
    q.Bind(now).Bind(maxGap).Bind(playerId);
    q.Run();
  }
  int32_t CountInvited(int64_t inviterId) override {
    Query q(c_, "SELECT COUNT(*) FROM players WHERE inviter_id = ?");
    q.Bind(inviterId);
    // COUNT gives exactly one row even when nothing matches, so the result of Step needs no test.
    q.Step();
    return static_cast<int32_t>(q.Int());
  }
  std::vector<Player> ListPlayers(int32_t limit) override {
    // Newest players first, since ids grow. SQLite reads a negative limit as no limit.
    Query q(c_, "SELECT id, " PLAYER_COLUMNS " FROM players ORDER BY id DESC LIMIT ?");
    q.Bind(limit);
    std::vector<Player> out;
    while (q.Step()) out.push_back(ReadPlayer(q));
    return out;
  }

  int32_t GrantCount(int64_t playerId, int64_t day, const std::string& event) override {
    Query q(c_, "SELECT count FROM grants WHERE player_id = ? AND day = ? AND event = ?");
    q.Bind(playerId).Bind(day).Bind(event);
    // A row exists only after the first grant, so no row means zero.
    return q.Step() ? static_cast<int32_t>(q.Int()) : 0;
  }
  void AddGrant(int64_t playerId, int64_t day, const std::string& event) override {
    // The first grant of an event on a day inserts a count of 1; later ones meet the primary key
    // and add 1 to the stored count.
    Query q(c_,
            "INSERT INTO grants (player_id, day, event, count) VALUES (?, ?, ?, 1) "
            "ON CONFLICT (player_id, day, event) DO UPDATE SET count = count + 1");
    q.Bind(playerId).Bind(day).Bind(event);
    q.Run();
  }

  std::vector<Withdrawal> PlayerWithdrawals(int64_t playerId) override {
    Query q(c_, "SELECT " WITHDRAWAL_COLUMNS " FROM withdrawals WHERE player_id = ? ORDER BY id");
    q.Bind(playerId);
    std::vector<Withdrawal> out;
    while (q.Step()) out.push_back(ReadWithdrawal(q));
    return out;
  }
  int64_t InsertWithdrawal(const Withdrawal& w) override {
    // A second withdrawal of kind 1 for the same tier, while one is in state 0 or 1, breaks the
    // index withdrawals_tier_once. The exception then undoes the whole write that asked for it.
    Query q(c_,
            "INSERT INTO withdrawals (player_id, kind, tier_id, amount_fen, coupons, state, "
            "created_at, decided_at, note) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    q.Bind(w.playerId).Bind(static_cast<int64_t>(w.kind)).Bind(w.tierId).Bind(w.amountFen);
    q.Bind(w.coupons).Bind(static_cast<int64_t>(w.state)).Bind(w.createdAt).Bind(w.decidedAt);
    q.Bind(w.note);
    q.Run();
    return sqlite3_last_insert_rowid(c_.db());
  }
  std::optional<Withdrawal> FindWithdrawal(int64_t id) override {
    Query q(c_, "SELECT " WITHDRAWAL_COLUMNS " FROM withdrawals WHERE id = ?");
    q.Bind(id);
    if (!q.Step()) return std::nullopt;
    return ReadWithdrawal(q);
  }
  void UpdateWithdrawal(const Withdrawal& w) override {
    // Only the decision can change; player, tier and amount stay as inserted. An unknown id
    // changes no row and raises no error.
    Query q(c_, "UPDATE withdrawals SET state = ?, decided_at = ?, note = ? WHERE id = ?");
    q.Bind(static_cast<int64_t>(w.state)).Bind(w.decidedAt).Bind(w.note).Bind(w.id);
    q.Run();
  }
  std::vector<Withdrawal> HeldWithdrawals() override {
    Query q(c_, "SELECT " WITHDRAWAL_COLUMNS " FROM withdrawals WHERE state = 1 ORDER BY id");
    std::vector<Withdrawal> out;
    while (q.Step()) out.push_back(ReadWithdrawal(q));
    return out;
  }
  std::vector<PaidWithdrawal> RecentPaid(int32_t limit) override {
    // State 0 is written as a number here, as 1 is in HeldWithdrawals, so both must agree with
    // WithdrawalState. The id settles the order of payments decided in the same second.
    Query q(c_,
            "SELECT w.amount_fen, w.decided_at, p.nickname, p.headurl FROM withdrawals w "
            "JOIN players p ON p.id = w.player_id WHERE w.state = 0 "
            "ORDER BY w.decided_at DESC, w.id DESC LIMIT ?");
    q.Bind(limit);
    std::vector<PaidWithdrawal> out;
    while (q.Step()) {
      PaidWithdrawal w;
      w.amountFen = static_cast<int32_t>(q.Int());
      w.paidAt = q.Int();
      w.nickname = q.Text();
      w.headurl = q.Text();
      out.push_back(std::move(w));
    }
    return out;
  }

  std::map<int32_t, int64_t> DailyProgress(int64_t playerId) override {
    Query q(c_, "SELECT tier_id, coupons FROM daily_progress WHERE player_id = ?");
    q.Bind(playerId);
    std::map<int32_t, int64_t> out;
    while (q.Step()) {
      // The tier is read in a statement of its own. In a single assignment the right side is
      // evaluated first, which would swap the two columns.
      auto tier = static_cast<int32_t>(q.Int());
      out[tier] = q.Int();
    }
    return out;
  }
  void SetDailyProgress(int64_t playerId, int32_t tierId, int64_t coupons) override {
    // Sets the stored number to the given one instead of adding to it; the caller passes the new
    // total.
    Query q(c_,
            "INSERT INTO daily_progress (player_id, tier_id, coupons) VALUES (?, ?, ?) "
            "ON CONFLICT (player_id, tier_id) DO UPDATE SET coupons = excluded.coupons");
    q.Bind(playerId).Bind(tierId).Bind(coupons);
    q.Run();
  }

  std::vector<ChipState> Chips(int64_t playerId) override {
    Query q(c_, "SELECT category, period_start, pieces, renewed FROM chips WHERE player_id = ?");
    q.Bind(playerId);
    std::vector<ChipState> out;
    while (q.Step()) {
      ChipState chip;
      chip.category = q.Text();
      chip.periodStart = q.Int();
      chip.pieces = static_cast<int32_t>(q.Int());
      chip.renewed = q.Int() != 0;
      out.push_back(std::move(chip));
    }
    return out;
  }
  void SaveChip(int64_t playerId, const ChipState& chip) override {
    // One row per player and category: a later save replaces the period, the pieces and the
    // renewed mark together.
    Query q(c_,
            "INSERT INTO chips (player_id, category, period_start, pieces, renewed) "
            "VALUES (?, ?, ?, ?, ?) ON CONFLICT (player_id, category) DO UPDATE SET "
            "period_start = excluded.period_start, pieces = excluded.pieces, "
            "renewed = excluded.renewed");
    q.Bind(playerId).Bind(chip.category).Bind(chip.periodStart).Bind(chip.pieces);
    q.Bind(chip.renewed ? 1 : 0);
    q.Run();
  }

  std::optional<SavedGame> GameData(int64_t playerId) override {
    Query q(c_, "SELECT data, saved_at FROM game_data WHERE player_id = ?");
    q.Bind(playerId);
    if (!q.Step()) return std::nullopt;
    SavedGame game;
    game.data = q.Text();
    game.savedAt = q.Int();
    return game;
  }
  void SaveGameData(int64_t playerId, const SavedGame& game) override {
    // Only the latest saved game is kept for each player.
    Query q(c_,
            "INSERT INTO game_data (player_id, data, saved_at) VALUES (?, ?, ?) "
            "ON CONFLICT (player_id) DO UPDATE SET data = excluded.data, "
            "saved_at = excluded.saved_at");
    q.Bind(playerId).Bind(game.data).Bind(game.savedAt);
    q.Run();
  }

  void RecordEvent(int64_t playerId, int32_t type, const std::string& videoId,
                   int64_t at) override {
    Query q(c_, "INSERT INTO events (player_id, type, video_id, at) VALUES (?, ?, ?, ?)");
    q.Bind(playerId).Bind(type).Bind(videoId).Bind(at);
    q.Run();
  }

  int64_t AddNotice(const Notice& notice) override {
    Query q(c_, "INSERT INTO notices (player_id, content, created_at) VALUES (?, ?, ?)");
    q.Bind(notice.playerId).Bind(notice.content).Bind(notice.createdAt);
    q.Run();
    return sqlite3_last_insert_rowid(c_.db());
  }
  std::optional<Notice> NextNotice(int64_t playerId, int64_t afterId) override {
    // Returns the oldest notice after afterId that is for this player or, with player_id 0, for
    // everyone. After id 5, with notice 6 for another player and 7 for everyone, the result is 7.
    // A caller moves forward by passing the last id it got.
    Query q(c_,
            "SELECT id, player_id, content, created_at FROM notices "
            "WHERE id > ? AND (player_id = 0 OR player_id = ?) ORDER BY id LIMIT 1");
    q.Bind(afterId).Bind(playerId);
    if (!q.Step()) return std::nullopt;
    Notice n;
    n.id = q.Int();
    n.playerId = q.Int();
    n.content = q.Text();
    n.createdAt = q.Int();
    return n;
  }

  void SaveWxCode(const WxGrant& code) override {
    Query q(c_,
            "INSERT INTO wx_codes (code, openid, unionid, nickname, issued_at) "
            "VALUES (?, ?, ?, ?, ?)");
    q.Bind(code.value).Bind(code.openid).Bind(code.unionid).Bind(code.nickname);
    q.Bind(code.issuedAt);
    q.Run();
  }
  std::optional<WxGrant> TakeWxCode(const std::string& code) override {
    // Looks a code up and deletes it within one transaction. Writes run one after another, so of
    // two requests with the same code only the first finds it. It has to be called inside a write,
    // as a reader cannot delete.
    std::optional<WxGrant> found;
    {
      Query q(c_, "SELECT code, openid, unionid, nickname, issued_at FROM wx_codes WHERE code = ?");
      q.Bind(code);
      if (q.Step()) found = ReadGrant(q);
    }
    if (found) {
      Query q(c_, "DELETE FROM wx_codes WHERE code = ?");
      q.Bind(code);
      q.Run();
    }
    return found;
  }
  void SaveWxToken(const WxGrant& token) override {
    Query q(c_,
            "INSERT INTO wx_tokens (token, openid, unionid, nickname, issued_at) "
            "VALUES (?, ?, ?, ?, ?)");
    q.Bind(token.value).Bind(token.openid).Bind(token.unionid).Bind(token.nickname);
    q.Bind(token.issuedAt);
    q.Run();
  }
  std::optional<WxGrant> FindWxToken(const std::string& token) override {
    // The token stays in the table and its age is not tested; issuedAt is returned so that the
    // caller can judge it.
    Query q(c_,
            "SELECT token, openid, unionid, nickname, issued_at FROM wx_tokens WHERE token = ?");
    q.Bind(token);
    if (!q.Step()) return std::nullopt;
    return ReadGrant(q);
  }

 private:
  // Serves codes and tokens alike: both SELECTs put the code or token first and the other columns
  // in the same order.
  static WxGrant ReadGrant(Query& q) {
    WxGrant g;
    g.value = q.Text();
    g.openid = q.Text();
    g.unionid = q.Text();
    g.nickname = q.Text();
    g.issuedAt = q.Int();
    return g;
  }

  SqliteConnection& c_;
};

int UserVersion(SqliteConnection& c) {
  // A newly created database reports version 0, so Migrate starts with the first script.
  Query q(c, "PRAGMA user_version");
  q.Step();
  return static_cast<int>(q.Int());
}

void Migrate(SqliteConnection& c) {
  const auto& migrations = SqliteMigrations();
  int version = UserVersion(c);
  // Tables from a later schema could be misread or damaged by the statements here, so the store
  // refuses to open such a database.
  if (version > static_cast<int>(migrations.size()))
    throw std::runtime_error("database: schema version " + std::to_string(version) +
                             " is newer than this program knows (" +
                             std::to_string(migrations.size()) + ")");
  // Version i is made by entry i - 1 of the list. With one migration, a new database runs entry 0
  // and ends at version 1; at the next start the loop has nothing to do.
  for (int next = version + 1; next <= static_cast<int>(migrations.size()); ++next) {
    c.Exec("BEGIN IMMEDIATE");
    try {
      c.Exec(std::string(migrations[next - 1]).c_str());
      c.Exec(("PRAGMA user_version = " + std::to_string(next)).c_str());
      c.Exec("COMMIT");
    } catch (...) {
      c.Exec("ROLLBACK");
      throw;
    }
  }
}

}  // namespace

// ---- Store ------------------------------------------------------------------------------------

namespace {

// SQLite's memory statistics take a process-wide lock on every allocation; the server does not
// read them, so they are switched off before the first connection opens.
void ConfigureSqliteOnce() {
  // SQLite accepts this setting only before it is initialised, and a process may open more than
  // one store.
  static std::once_flag once;
  std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

// Limits only the writes somebody waits for; the collected WriteSoon jobs join a batch in full.
constexpr size_t kMaxBatch = 256;

}  // namespace

struct SqliteStore::Reader {
  // Held for the whole of a read, because the connection has no locking of its own.
  std::mutex mutex;
  std::unique_ptr<SqliteConnection> connection;
};

struct SqliteStore::WriteJob {
  // Points at the function to run, which must live until the batch is done. Write's job lives on
  // the caller's stack and is never deleted by the writer; the jobs of WriteThen and WriteSoon are
  // on the heap, and WriteLoop deletes them.
  const std::function<void(StoreTx&)>* work = nullptr;
  std::function<void(StoreTx&)> owned;           // a WriteSoon's work; `work` points at it
  std::function<void(std::exception_ptr)> then;  // a WriteThen's: nobody waits, this is told
  // Null means the write was committed.
  std::exception_ptr error;
  bool done = false;                 // under queueMutex_
  std::condition_variable finished;  // its one waiter is the writing request
};

// The order matters: the writer creates the file and brings the schema up to date before the
// read-only connections open it, and the threads start last, when everything they use exists.
SqliteStore::SqliteStore(const std::string& path, int readers, SqliteTuning tuning)
    : tuning_(tuning) {
  ConfigureSqliteOnce();
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent);
  writer_ = std::make_unique<SqliteConnection>(path, false, tuning_);
  Migrate(*writer_);
  // A connection of its own lets the checkpoint thread copy pages while the writer goes on
  // writing.
  checkpointer_ =
      std::make_unique<SqliteConnection>(path, false, SqliteTuning{1, 0, 0, tuning_.restartPages});
  // After each commit the writer only tells the checkpoint thread how large the WAL is.
  sqlite3_wal_hook(
      writer_->db(),
      [](void* self, sqlite3*, const char*, int pages) {
        // Called on the writer thread during a commit, and it takes queueMutex_. No batch may
        // therefore be committed with that mutex held, or the thread would wait for itself.
        auto* store = static_cast<SqliteStore*>(self);
        if (pages >= store->tuning_.checkpointPages) {
          std::lock_guard lock(store->queueMutex_);
          // The flag stays set until the checkpoint thread picks it up, so a run of commits wakes
          // it once.
          if (!store->checkpointWanted_) {
            store->checkpointWanted_ = true;
            store->checkpointReady_.notify_one();
          }
        }
        return SQLITE_OK;
      },
      this);
  // There is always at least one reader: Read divides by their number and SchemaVersion uses the
  // first.
  for (int i = 0; i < std::max(1, readers); ++i) {
    auto reader = std::make_unique<Reader>();
    reader->connection = std::make_unique<SqliteConnection>(path, true, tuning_);
    readers_.push_back(std::move(reader));
  }
  writerThread_ = std::thread([this] {
    pthread_setname_np(pthread_self(), "db-writer");
    WriteLoop();
  });
  checkpointThread_ = std::thread([this] {
    pthread_setname_np(pthread_self(), "db-checkpoint");
    CheckpointLoop();
  });
}

SqliteStore::~SqliteStore() {
  {
    // Set under the mutex so that a thread which has just tested the flag and is about to sleep
    // cannot overlook the change.
    std::lock_guard lock(queueMutex_);
    stopping_ = true;
  }
  queueReady_.notify_one();
  checkpointReady_.notify_one();
  // Returns only after the writer has run everything still queued, including WriteSoon jobs whose
  // delay is not over.
  writerThread_.join();
  checkpointThread_.join();
}

// A passive checkpoint copies what no reader still needs and never blocks the writer or the
// readers; the WAL starts over from its beginning once all of it has been copied.
void SqliteStore::CheckpointLoop() {
  std::unique_lock lock(queueMutex_);
  while (true) {
    checkpointReady_.wait_for(lock, std::chrono::seconds(1),
                              [&] { return stopping_ || checkpointWanted_; });
    if (stopping_) return;
    // Taken and cleared before the copying, so a commit that happens meanwhile can ask for another
    // pass.
    bool wanted = checkpointWanted_;
    checkpointWanted_ = false;
    // Released during the copying; otherwise no request could queue a write until it ended.
    lock.unlock();
    if (wanted) {
      int logPages = 0, copied = 0;
      sqlite3_wal_checkpoint_v2(checkpointer_->db(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages,
                                &copied);
      // While writes keep coming, the WAL never empties on its own: once it is long, the
      // writer waits between two batches while the rest is copied and the WAL starts over.
      // It starts over with the next commit: until then it is not told again.
      if (restartedAt_ > 0 && logPages < restartedAt_) restartedAt_ = 0;
      // With 4000 restart pages, a WAL of 4100 is restarted and restartedAt_ becomes 4100. While
      // later passes still report 4100 or more, no second restart is tried; a report of 40 shows
      // that the WAL started over and sets it back to 0.
      if (restartedAt_ == 0 && logPages >= tuning_.restartPages) {
        // Waits for the running batch to end and holds back the next one, so no new pages arrive
        // while the rest is copied. If the restart fails, restartedAt_ stays 0 and a later pass
        // tries again.
        std::lock_guard turn(batchMutex_);
        if (sqlite3_wal_checkpoint_v2(checkpointer_->db(), nullptr, SQLITE_CHECKPOINT_RESTART,
                                      &logPages, &copied) == SQLITE_OK)
          restartedAt_ = std::max(1, logPages);
      }
    }
    lock.lock();
  }
}

void SqliteStore::Read(const std::function<void(StoreTx&)>& work) {
  // Each thread starts at its own reader, so threads rarely meet at the same lock.
  static thread_local size_t preferred = std::hash<std::thread::id>{}(std::this_thread::get_id());
  size_t count = readers_.size();
  Reader* reader = nullptr;
  // Tries each reader once without waiting, beginning at the preferred one: with 4 readers and a
  // preference of 2 the order is 2, 3, 0, 1. Only when all are busy does the thread wait, at its
  // preferred reader.
  for (size_t i = 0; i < count && !reader; ++i) {
    Reader* candidate = readers_[(preferred + i) % count].get();
    if (candidate->mutex.try_lock()) reader = candidate;
  }
  if (!reader) {
    reader = readers_[preferred % count].get();
    reader->mutex.lock();
  }
  // The mutex is already locked on both ways here; adopt_lock only takes over the unlocking.
  std::lock_guard lock(reader->mutex, std::adopt_lock);
  SqliteConnection& connection = *reader->connection;
  // The transaction gives all queries of the work one view of the database, even if the writer
  // commits between two of them.
  connection.Run("BEGIN");
  try {
    SqliteTx tx(connection);
    work(tx);
    connection.Run("COMMIT");
  } catch (...) {
    // Some errors make SQLite end the transaction by itself. A ROLLBACK would then fail and hide
    // the first error.
    if (!sqlite3_get_autocommit(connection.db())) connection.Run("ROLLBACK");
    throw;
  }
}

void SqliteStore::Write(const std::function<void(StoreTx&)>& work) {
  // The writer thread would wait for a job that only it can run, and so forever.
  if (std::this_thread::get_id() == writerThread_.get_id())
    throw std::logic_error("database: a write inside a write");
  // The job may live on this stack because the function does not return before the writer has set
  // done, which is the last time the writer uses it.
  WriteJob job;
  job.work = &work;
  std::unique_lock lock(queueMutex_);
  queue_.push_back(&job);
  queueReady_.notify_one();
  job.finished.wait(lock, [&] { return job.done; });
  lock.unlock();
  // An exception thrown by the work on the writer thread comes out here, in the thread that asked
  // for the write.
  if (job.error) std::rethrow_exception(job.error);
}

// Returns at once and reports through `done`, which gets null after a commit and the error
// otherwise. The work is not copied, so the caller must keep it alive until then. `done` runs on
// the writer thread: it holds up all other writes while it runs, must not throw, and cannot call
// Write or WriteThen.
void SqliteStore::WriteThen(const std::function<void(StoreTx&)>& work,
                            std::function<void(std::exception_ptr)> done) {
  if (std::this_thread::get_id() == writerThread_.get_id())
    throw std::logic_error("database: a write inside a write");
  auto job = std::make_unique<WriteJob>();
  job->work = &work;
  job->then = std::move(done);
  std::lock_guard lock(queueMutex_);
  // After this throw the job is freed and `done` is never called.
  if (stopping_) throw std::logic_error("database: a write after closing");
  queue_.push_back(job.release());
  queueReady_.notify_one();
}

void SqliteStore::WriteSoon(std::function<void(StoreTx&)> work) {
  auto job = std::make_unique<WriteJob>();
  job->owned = std::move(work);
  // Set after the move, so it points at the job's own copy; the caller's function may be gone when
  // the job runs.
  job->work = &job->owned;
  std::lock_guard lock(queueMutex_);
  if (stopping_) throw std::logic_error("database: a write after closing");
  // Only the first job of a collection sets the time, so the delay counts from the oldest one and
  // later jobs cannot push it back.
  if (soon_.empty()) {
    soonSince_ = std::chrono::steady_clock::now();
    queueReady_.notify_one();  // the writer sets its deadline for them
  }
  soon_.push_back(job.release());
}

// Gathers queued jobs into batches until the store closes. While it runs one batch, new writes
// collect for the next, so batches grow with the load.
void SqliteStore::WriteLoop() {
  constexpr auto kSoonDelay = std::chrono::milliseconds(200);
  std::vector<WriteJob*> batch;
  size_t waited = 0;  // the batch's writes somebody waits for, before the others
  while (true) {
    {
      std::unique_lock lock(queueMutex_);
      // Waiting writes start a batch; writes nobody waits for join it, or start one of
      // their own when they have waited long enough (or the store closes).
      auto ready = [&] {
        return !queue_.empty() ||
               (!soon_.empty() &&
                (stopping_ || std::chrono::steady_clock::now() >= soonSince_ + kSoonDelay));
      };
      // A plain loop, because the way to sleep changes: with no collected jobs there is no
      // deadline, and the first WriteSoon must wake the thread to set one.
      while (!ready()) {
        if (stopping_ && soon_.empty()) return;  // nothing left to write
        if (soon_.empty())
          queueReady_.wait(lock);
        else
          queueReady_.wait_until(lock, soonSince_ + kSoonDelay);
      }
      // With 300 waiting writes and 10 collected ones the batch has 256 + 10 jobs and waited is
      // 256; the other 44 stay queued and start the next batch at once. The waited jobs must stand
      // first, as RunBatch tells the two sorts apart by position.
      waited = std::min(queue_.size(), kMaxBatch);
      batch.assign(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(waited));
      queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(waited));
      batch.insert(batch.end(), soon_.begin(), soon_.end());
      soon_.clear();
    }
    {
      // Held for the batch alone, so a WAL restart can take its turn between two batches.
      std::lock_guard turn(batchMutex_);
      RunBatch(batch, waited);
    }
    // Jobs nobody waits for are done with; those with a `then` are told, outside the lock.
    for (WriteJob*& job : batch) {
      if (job->then) job->then(job->error);
      // A null marks the jobs that are gone, for the loop below. What remains are Write's jobs,
      // which belong to the waiting requests.
      if (job->work == &job->owned || job->then) {
        delete job;
        job = nullptr;
      }
    }
    // Each request of the batch is woken alone (under the lock, as it may return at once).
    std::lock_guard lock(queueMutex_);
    for (WriteJob* job : batch) {
      if (!job) continue;
      // Reached only after RunBatch has committed or failed, so a request that returns from Write
      // finds its data stored. Once the lock is released the job may vanish, and its pointer must
      // not be used again.
      job->done = true;
      job->finished.notify_one();
    }
  }
}

// The waiting writes run one after the other in one transaction, each inside its own
// savepoint: a write that throws is rolled back alone, the others commit together. The
// result is the same as running them one by one, at the cost of one commit for all. The
// writes nobody waits for (online time, event records: `waited` onwards) rarely fail and
// share one savepoint; when one fails they run again each in its own.
void SqliteStore::RunBatch(const std::vector<WriteJob*>& batch, size_t waited) {
  SqliteConnection& c = *writer_;
  // Marks the jobs that have no error yet; one that failed by itself keeps its own, more exact
  // error.
  auto failAll = [&](std::exception_ptr error) {
    for (WriteJob* job : batch)
      if (!job->error) job->error = error;
  };
  // Runs `run` in a savepoint; false when the transaction is gone (every job then failed).
  auto inSavepoint = [&](auto&& run, std::exception_ptr& error) -> bool {
    try {
      // Of three waiting writes whose second throws, the savepoint undoes only the second: the
      // first and third are committed, and only the second caller gets an exception.
      c.Run("SAVEPOINT job");
      SqliteTx tx(c);
      run(tx);
      c.Run("RELEASE job");
      return true;
    } catch (...) {
      error = std::current_exception();
      if (sqlite3_get_autocommit(c.db())) {
        // The database ended the whole transaction (an I/O error): nothing of the batch
        // was written, so every write of it failed.
        failAll(error);
        return false;
      }
      try {
        // ROLLBACK TO undoes the changes but leaves the savepoint open; the RELEASE after it
        // closes it, so the next job starts at the same level.
        c.Run("ROLLBACK TO job");
        c.Run("RELEASE job");
        return true;
      } catch (...) {
        failAll(std::current_exception());
        if (!sqlite3_get_autocommit(c.db())) c.Run("ROLLBACK");
        return false;
      }
    }
  };
  auto alone = [&](WriteJob* job) {
    return inSavepoint([&](SqliteTx& tx) { (*job->work)(tx); }, job->error);
  };
  try {
    // Takes the write lock at the start, so a locked database is noticed before any job has run.
    // In that case every job fails with the same error.
    c.Run("BEGIN IMMEDIATE");
  } catch (...) {
    failAll(std::current_exception());
    return;
  }
  for (size_t i = 0; i < waited; ++i)
    if (!alone(batch[i])) return;
  if (waited < batch.size()) {
    // Kept apart from the jobs' own errors: a failure of the group does not say which job caused
    // it, and the second run finds that out.
    std::exception_ptr failed;
    auto together = [&](SqliteTx& tx) {
      for (size_t i = waited; i < batch.size(); ++i) (*batch[i]->work)(tx);
    };
    if (!inSavepoint(together, failed)) return;
    // The group was undone in the database, but its functions run a second time. A WriteSoon job
    // must therefore allow being called twice, with no lasting effect outside the transaction.
    if (failed)
      for (size_t i = waited; i < batch.size(); ++i)
        if (!alone(batch[i])) return;
  }
  try {
    // Until this succeeds nothing is stored, so a failure here also fails the jobs that had run
    // without an error.
    c.Run("COMMIT");
  } catch (...) {
    failAll(std::current_exception());
    if (!sqlite3_get_autocommit(c.db())) c.Run("ROLLBACK");
  }
}

int SqliteStore::SchemaVersion() {
  int version = 0;
  // Uses the first reader's connection, so it waits while a read is running there.
  std::lock_guard lock(readers_.front()->mutex);
  version = UserVersion(*readers_.front()->connection);
  return version;
}

}  // namespace server
