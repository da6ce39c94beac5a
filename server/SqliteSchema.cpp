/*
 * Supplies the SQL scripts that build the database, one for each schema version. Migrate in
 * SqliteStore.cpp runs the scripts a database has not had yet, each in one transaction together
 * with its new version number. The tables also hold rules that the server's code relies on as a
 * last barrier: red and diamond cannot go below zero, an openid belongs to one player, and a
 * unique index stops a second paid or held withdrawal of the same tier. A statement that breaks
 * one of them fails, and the store turns that into an exception.
 */
#include "server/SqliteSchema.h"

namespace server {

// The position in the list is the version: the first entry leads from version 0 to 1. A database
// that already has a version never runs that entry again, so a change to the tables belongs in a
// new entry at the end; editing or reordering old ones would leave existing databases different
// from new ones.
const std::vector<std::string_view>& SqliteMigrations() {
  // Built on the first call and then kept, so the returned reference stays valid. The views point
  // at string literals, which live as long as the program.
  static const std::vector<std::string_view> migrations = {
      // 1: players, grants, withdrawals, daily reward, treasure bowl, saved games, events,
      // notices and the WeChat stand-in's codes and tokens.
      R"sql(
CREATE TABLE players (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  openid TEXT NOT NULL UNIQUE,
  unionid TEXT NOT NULL,
  nickname TEXT NOT NULL,
  headurl TEXT NOT NULL,
  channel TEXT NOT NULL,
  inviter_id INTEGER NOT NULL,
  device_json TEXT NOT NULL,
  token TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  last_login_at INTEGER NOT NULL,
  red INTEGER NOT NULL CHECK (red >= 0),
  diamond INTEGER NOT NULL CHECK (diamond >= 0),
  exp INTEGER NOT NULL,
  tjhc_fen INTEGER NOT NULL,
  withdrawn_red INTEGER NOT NULL,
  status INTEGER NOT NULL,
  status_content TEXT NOT NULL,
  freeze_until INTEGER NOT NULL,
  valid INTEGER NOT NULL,
  allow_login_status INTEGER NOT NULL,
  allow_login_content TEXT NOT NULL,
  last_notice_id INTEGER NOT NULL,
  guide_red_paid INTEGER NOT NULL,
  day INTEGER NOT NULL,
  videos_today INTEGER NOT NULL,
  wheel_spins_today INTEGER NOT NULL,
  draws_today INTEGER NOT NULL,
  crabs_today INTEGER NOT NULL,
  sign_in_day INTEGER NOT NULL,
  last_sign_in_day INTEGER NOT NULL,
  online_seconds INTEGER NOT NULL,
  last_refresh_at INTEGER NOT NULL,
  skey TEXT NOT NULL,
  skey_ad_id TEXT NOT NULL,
  skey_issued_at INTEGER NOT NULL,
  last_video_first_at INTEGER NOT NULL
);
-- Player ids start at 100001.
INSERT INTO sqlite_sequence (name, seq) VALUES ('players', 100000);
CREATE INDEX players_inviter ON players (inviter_id);

CREATE TABLE grants (
  player_id INTEGER NOT NULL,
  day INTEGER NOT NULL,
  event TEXT NOT NULL,
  count INTEGER NOT NULL,
  PRIMARY KEY (player_id, day, event)
) WITHOUT ROWID;

CREATE TABLE withdrawals (
  id INTEGER PRIMARY KEY,
  player_id INTEGER NOT NULL REFERENCES players (id),
  kind INTEGER NOT NULL,
  tier_id INTEGER NOT NULL,
  amount_fen INTEGER NOT NULL,
  coupons INTEGER NOT NULL,
  state INTEGER NOT NULL,
  created_at INTEGER NOT NULL,
  decided_at INTEGER NOT NULL,
  note TEXT NOT NULL
);
CREATE INDEX withdrawals_player ON withdrawals (player_id);
CREATE INDEX withdrawals_state ON withdrawals (state, decided_at);
-- A withdrawal tier is paid (or held) at most once per player, whatever the rules above say.
CREATE UNIQUE INDEX withdrawals_tier_once ON withdrawals (player_id, tier_id)
  WHERE kind = 1 AND state IN (0, 1);

CREATE TABLE daily_progress (
  player_id INTEGER NOT NULL,
  tier_id INTEGER NOT NULL,
  coupons INTEGER NOT NULL,
  PRIMARY KEY (player_id, tier_id)
) WITHOUT ROWID;

CREATE TABLE chips (
  player_id INTEGER NOT NULL,
  category TEXT NOT NULL,
  period_start INTEGER NOT NULL,
  pieces INTEGER NOT NULL,
  renewed INTEGER NOT NULL,
  PRIMARY KEY (player_id, category)
) WITHOUT ROWID;

CREATE TABLE game_data (
  player_id INTEGER PRIMARY KEY,
  data TEXT NOT NULL,
  saved_at INTEGER NOT NULL
);

CREATE TABLE events (
  id INTEGER PRIMARY KEY,
  player_id INTEGER NOT NULL,
  type INTEGER NOT NULL,
  video_id TEXT NOT NULL,
  at INTEGER NOT NULL
);
CREATE INDEX events_player ON events (player_id, at);

CREATE TABLE notices (
  id INTEGER PRIMARY KEY,
  player_id INTEGER NOT NULL,
  content TEXT NOT NULL,
  created_at INTEGER NOT NULL
);

CREATE TABLE wx_codes (
  code TEXT PRIMARY KEY,
  openid TEXT NOT NULL,
  unionid TEXT NOT NULL,
  nickname TEXT NOT NULL,
  issued_at INTEGER NOT NULL
) WITHOUT ROWID;

CREATE TABLE wx_tokens (
  token TEXT PRIMARY KEY,
  openid TEXT NOT NULL,
  unionid TEXT NOT NULL,
  nickname TEXT NOT NULL,
  issued_at INTEGER NOT NULL
) WITHOUT ROWID;
)sql",
  };
  return migrations;
}

}  // namespace server
