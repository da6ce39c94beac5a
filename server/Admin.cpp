/*
 * Turns an operator's words into one store operation and a line or more of text. Each Add…Command
 * function registers a subcommand with CLI11, and its callback runs later, from inside app.parse
 * in RunAdminCommand. The parsed options therefore sit in shared pointers that the callbacks hold,
 * while the store, clock, output and exit code travel in one AdminRun that has to outlive the
 * parse. Callbacks check their input before they open a write transaction, so a refused command
 * leaves the database as it was.
 */
#include "server/Admin.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <ctime>
#include <iomanip>
#include <map>
#include <memory>

#include "data/records/TextMap.h"
#include "server/Identity.h"
#include "server/PlayerRules.h"
#include "server/Withdrawals.h"

namespace server {
namespace {

// The switch has no default, so a compiler can warn when a new kind is added without a name. The
// "?" after it covers a value outside the enum.
std::string_view KindName(WithdrawalKind kind) {
  switch (kind) {
    case WithdrawalKind::kDailyReward:
      return "daily";
    case WithdrawalKind::kTier:
      return "tier";
    case WithdrawalKind::kChipPrize:
      return "prize";
  }
  return "?";
}

// Writes fen as yuan with two decimals: 1205 gives "12.05" and 5 gives "0.05", the added zero
// keeping cents below 10 two digits wide. Expects an amount of zero or more.
std::string Yuan(int64_t fen) {
  std::string text = std::to_string(fen / 100) + ".";
  int64_t cents = fen % 100;
  if (cents < 10) text += "0";
  return text + std::to_string(cents);
}

// A Unix time as the operator's local time with its zone, e.g. "2026-12-26 11:31:55 CST".
std::string LocalTime(int64_t unixSeconds) {
  const auto t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  localtime_r(&t, &local);
  // The date and time take 19 characters and the space one more, which leaves 27 for the zone name
  // before the closing null.
  char text[48];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %Z", &local);
  return text;
}

// Copies the player out of a read transaction, so the result is a snapshot that later writes don't
// touch; empty when the id is unknown.
std::optional<Player> LoadPlayer(Store& store, int64_t id) {
  std::optional<Player> player;
  store.Read([&](StoreTx& tx) { player = tx.FindPlayer(id); });
  return player;
}

// Changes one player in a write transaction; false when there is no such player.
template <class Change>
bool ChangePlayer(Store& store, int64_t id, Change change) {
  // The player is found, changed and stored inside the same write transaction, so the change
  // starts from the record as that transaction sees it. The early return leaves just the lambda,
  // with `found` still false.
  bool found = false;
  store.Write([&](StoreTx& tx) {
    std::optional<Player> player = tx.FindPlayer(id);
    if (!player) return;
    change(*player);
    tx.UpdatePlayer(*player);
    found = true;
  });
  return found;
}

// Coupons become money at 100 to the fen, rounded down: 12345 coupons are 123 fen and print as
// 1.23 yuan. `invited` comes from the caller because it is counted in the store and is not part of
// the player.
void ShowPlayer(const Player& p, int32_t invited, std::ostream& out) {
  out << "player " << p.id << " \"" << p.nickname << "\" openid " << p.openid << "\n"
      << "  red " << p.red << " coupons (" << Yuan(p.red / 100) << " yuan), diamonds " << p.diamond
      << ", exp " << p.exp << ", TJHC " << Yuan(p.tjhcFen) << " yuan, withdrawn " << p.withdrawnRed
      << " coupons\n"
      << "  status " << p.status;
  if (!p.statusContent.empty()) out << " " << p.statusContent;
  // A freeze time of 0 means no freeze; set-status writes 0 for each status but 7.
  if (p.freezeUntil) out << " until " << LocalTime(p.freezeUntil);
  out << "\n  valid " << p.valid << ", log-out status " << p.allowLoginStatus;
  if (!p.allowLoginContent.empty()) out << " " << p.allowLoginContent;
  out << "\n  game day " << p.day << ": videos " << p.videosToday << ", wheel spins "
      << p.wheelSpinsToday << ", daily draws " << p.drawsToday << ", crabs " << p.crabsToday
      << "\n  sign-in day " << p.signInDay << ", guide red "
      << (p.guideRedPaid ? "paid" : "not paid") << ", invited " << invited << ", online "
      << p.onlineSeconds << " s\n"
      << "  created " << LocalTime(p.createdAt) << ", last login " << LocalTime(p.lastLoginAt)
      << ", channel " << p.channel << "\n";
}

// Leaves out null and empty texts, so a popup carries just the keys that have something to show.
// The entries point at the caller's strings, which have to live until the call returns.
game::TextMap<std::string> Texts(
    std::initializer_list<std::pair<const char*, const std::string*>> entries) {
  game::TextMap<std::string> texts;
  for (const auto& [key, value] : entries)
    if (value && !value->empty()) texts.Set(key, *value);
  return texts;
}

// One run of the admin command: what its subcommands share.
struct AdminRun {
  // The references belong to the caller of RunAdminCommand. Callbacks report failure through
  // `exitCode`, since CLI11 callbacks return nothing.
  Store& store;
  const Clock& clock;
  std::ostream& out;
  int exitCode = 0;

  // Records the failure but does not stop the command: a callback has to return right after it,
  // hence the `return run.Fail(...)` form.
  void Fail(const std::string& message) {
    out << message << "\n";
    exitCode = 1;
  }
};

// The texts of a popup (a status, a log-out or a notice) as the operator gives them.
struct PopupOptions {
  // A command binds just the texts it offers as options; the others stay empty.
  std::string title, content, subtitle, button, info;
};

// Collects the withdrawals and nicknames in one read transaction and prints after it has ended, so
// output does not hold the transaction open. A player with several held withdrawals is looked up
// once; one that is not found prints with an empty nickname.
void AddWithdrawalsCommand(CLI::App& app, AdminRun& run) {
  auto* command = app.add_subcommand("withdrawals", "List the withdrawals held for review");
  command->callback([&run] {
    std::vector<Withdrawal> held;
    std::map<int64_t, std::string> nicknames;
    run.store.Read([&](StoreTx& tx) {
      held = tx.HeldWithdrawals();
      for (const Withdrawal& w : held)
        if (!nicknames.contains(w.playerId))
          if (auto p = tx.FindPlayer(w.playerId)) nicknames[w.playerId] = p->nickname;
    });
    if (held.empty()) run.out << "no withdrawal is held for review\n";
    for (const Withdrawal& w : held)
      run.out << "withdrawal " << w.id << ": player " << w.playerId << " \""
              << nicknames[w.playerId] << "\", " << KindName(w.kind) << " " << w.tierId << ", "
              << Yuan(w.amountFen) << " yuan, requested " << LocalTime(w.createdAt) << "\n";
  });
}

// The id lives in a shared pointer because CLI11 writes to it during the parse, after this
// function has returned; a local variable would be gone by then. The other commands keep their
// options the same way.
void AddApproveCommand(CLI::App& app, AdminRun& run) {
  auto id = std::make_shared<int64_t>(0);
  auto* command = app.add_subcommand("approve", "Pay a held withdrawal");
  command->add_option("id", *id, "withdrawal id")->required();
  command->callback([&run, id] {
    // An empty result means no held withdrawal was approved under this id, and the command ends
    // with exit code 1.
    if (auto w = ApproveWithdrawal(run.store, *id, run.clock.Now()))
      run.out << "withdrawal " << w->id << " approved: " << Yuan(w->amountFen) << " yuan to player "
              << w->playerId << "\n";
    else
      run.Fail("no held withdrawal " + std::to_string(*id));
  });
}

// The callback captures `o` by value, which keeps the options alive for as long as CLI11 keeps the
// callback. The note is optional and is passed on empty when not given.
void AddRejectCommand(CLI::App& app, AdminRun& run) {
  struct Options {
    int64_t id = 0;
    std::string note;
  };
  auto o = std::make_shared<Options>();
  auto* command =
      app.add_subcommand("reject", "Refuse a held withdrawal and give the coupons back");
  command->add_option("id", o->id, "withdrawal id")->required();
  command->add_option("--note", o->note, "why, kept with the withdrawal");
  command->callback([&run, o] {
    if (auto w = RejectWithdrawal(run.store, o->id, run.clock.Now(), o->note))
      run.out << "withdrawal " << w->id << " rejected; player " << w->playerId << " keeps "
              << (w->coupons ? std::to_string(w->coupons) + " coupons" : std::string("the amount"))
              << "\n";
    else
      run.Fail("no held withdrawal " + std::to_string(o->id));
  });
}

void AddPlayersCommand(CLI::App& app, AdminRun& run) {
  auto limit = std::make_shared<int32_t>(20);
  auto* command = app.add_subcommand("players", "List the newest players");
  // Zero and negative limits fail in the parse, with exit code 2, before the store is read.
  command->add_option("--limit", *limit, "how many")->check(CLI::PositiveNumber);
  command->callback([&run, limit] {
    std::vector<Player> list;
    run.store.Read([&](StoreTx& tx) { list = tx.ListPlayers(*limit); });
    for (const Player& p : list)
      run.out << p.id << "  \"" << p.nickname << "\"  red " << p.red << "  status " << p.status
              << "  valid " << p.valid << "\n";
  });
}

void AddShowCommand(CLI::App& app, AdminRun& run) {
  auto playerId = std::make_shared<int64_t>(0);
  auto* command = app.add_subcommand("show", "Show one player");
  command->add_option("player", *playerId, "player id")->required();
  command->callback([&run, playerId] {
    std::optional<Player> player;
    int32_t invited = 0;
    // The player and the invited count are read in the same transaction so that they belong
    // together; an unknown player is not counted.
    run.store.Read([&](StoreTx& tx) {
      player = tx.FindPlayer(*playerId);
      if (player) invited = tx.CountInvited(*playerId);
    });
    if (!player) return run.Fail("no player " + std::to_string(*playerId));
    ShowPlayer(*player, invited, run.out);
  });
}

// The allowed statuses are checked by the parser, the rules that join several options by the
// callback. Title and content are needed for each status but 0, and status 7 needs an end time
// later than now; an end time equal to now is refused.
void AddSetStatusCommand(CLI::App& app, AdminRun& run) {
  struct Options {
    int64_t playerId = 0;
    int32_t status = 0;
    int64_t freezeUntil = 0;
    PopupOptions popup;
  };
  auto o = std::make_shared<Options>();
  auto* command = app.add_subcommand(
      "set-status", "Set the account status: 0 normal, 6 warned, 7 frozen, 8 or 9 barred");
  command->add_option("player", o->playerId, "player id")->required();
  command->add_option("status", o->status, "status")
      ->required()
      ->check(CLI::IsMember({0, 6, 7, 8, 9}));
  command->add_option("--title", o->popup.title, "popup title");
  command->add_option("--content", o->popup.content, "popup text");
  command->add_option("--freeze-until", o->freezeUntil, "status 7: Unix time the freeze ends");
  command->add_option("--info", o->popup.info, "status 7: the line under the end time");
  command->callback([&run, o] {
    const PopupOptions& popup = o->popup;
    if (o->status != 0 && (popup.title.empty() || popup.content.empty()))
      return run.Fail("a status other than 0 needs --title and --content");
    if (o->status == 7 && o->freezeUntil <= run.clock.Now())
      return run.Fail("status 7 needs --freeze-until in the future");
    // Kept in a named variable because Texts takes a pointer to it. For statuses other than 7 it
    // is empty, so the popup gets no freezeTime key.
    std::string freezeText = o->status == 7 ? std::to_string(o->freezeUntil) : std::string();
    bool found = ChangePlayer(run.store, o->playerId, [&](Player& p) {
      // All three fields are set each time, so nothing of an earlier status stays behind. Going
      // from 7 to 0, for example, also resets the end time to 0 and empties the popup, even if
      // texts were given.
      p.status = o->status;
      p.freezeUntil = o->status == 7 ? o->freezeUntil : 0;
      p.statusContent = o->status == 0 ? std::string()
                                       : WritePopup(Texts({{"title", &popup.title},
                                                           {"content", &popup.content},
                                                           {"freezeTime", &freezeText},
                                                           {"info", &popup.info}}));
    });
    if (!found) return run.Fail("no player " + std::to_string(o->playerId));
    run.out << "player " << o->playerId << " has status " << o->status << "\n";
  });
}

// The log-out is held in `valid` and `allowLoginStatus`, which change together: both 0 with a
// popup to log the player out, both 1 with an empty text to let the player in. With --clear, title
// and content are not needed and are ignored if given.
void AddLogoutCommand(CLI::App& app, AdminRun& run) {
  struct Options {
    int64_t playerId = 0;
    bool clear = false;
    PopupOptions popup;
  };
  auto o = std::make_shared<Options>();
  auto* command = app.add_subcommand(
      "logout", "Show the forced log-out notice at the player's next start (or --clear it)");
  command->add_option("player", o->playerId, "player id")->required();
  command->add_option("--title", o->popup.title, "notice title");
  command->add_option("--content", o->popup.content, "notice text");
  command->add_flag("--clear", o->clear, "let the player in again");
  command->callback([&run, o] {
    const PopupOptions& popup = o->popup;
    if (!o->clear && (popup.title.empty() || popup.content.empty()))
      return run.Fail("logout needs --title and --content (or --clear)");
    bool found = ChangePlayer(run.store, o->playerId, [&](Player& p) {
      p.valid = o->clear ? 1 : 0;
      p.allowLoginStatus = o->clear ? 1 : 0;
      p.allowLoginContent =
          o->clear ? std::string()
                   : WritePopup(Texts({{"title", &popup.title}, {"content", &popup.content}}));
    });
    if (!found) return run.Fail("no player " + std::to_string(o->playerId));
    run.out << "player " << o->playerId
            << (o->clear ? " may play again\n" : " will be logged out\n");
  });
}

// A notice whose playerId is 0 is for every player. The target is therefore read as text first,
// and "all" leaves the id as a new Notice has it.
void AddNoticeCommand(CLI::App& app, AdminRun& run) {
  struct Options {
    std::string target;
    PopupOptions popup;
  };
  auto o = std::make_shared<Options>();
  auto* command = app.add_subcommand("notice", "Send a common notice, shown once");
  command->add_option("player", o->target, "player id, or all")->required();
  command->add_option("--title", o->popup.title, "title")->required();
  command->add_option("--content", o->popup.content, "text")->required();
  command->add_option("--subtitle", o->popup.subtitle, "subtitle");
  command->add_option("--button", o->popup.button, "button label (default 我知道了)");
  command->callback([&run, o] {
    const PopupOptions& popup = o->popup;
    Notice n;
    if (o->target != "all") {
      std::optional<int64_t> id = ParseUserId(o->target);
      if (!id) return run.Fail("the player must be an id or all");
      n.playerId = *id;
      // Looks the player up before anything is written, so a mistyped id ends with exit code 1 and
      // stores no notice.
      if (!LoadPlayer(run.store, n.playerId)) return run.Fail("no player " + o->target);
    }
    // The default label is filled in here, not in the option, and needs a variable of its own that
    // lives through the Texts call.
    std::string label = popup.button.empty() ? std::string("我知道了") : popup.button;
    n.content = WritePopup(Texts({{"title", &popup.title},
                                  {"subtitle", &popup.subtitle},
                                  {"content", &popup.content},
                                  {"button", &label}}));
    n.createdAt = run.clock.Now();
    int64_t id = 0;
    run.store.Write([&](StoreTx& tx) { id = tx.AddNotice(n); });
    run.out << "notice " << id << " for "
            << (n.playerId ? "player " + o->target : std::string("every player")) << "\n";
  });
}

}  // namespace

// Returns 0 on success or help, 1 when a command ran but failed, and 2 when the words could not be
// parsed.
int RunAdminCommand(const std::vector<std::string>& args, Store& store, const Clock& clock,
                    std::ostream& out) {
  CLI::App app{"Operator commands of the idlefarm game server", "admin"};
  // Exactly one subcommand: none, or a second one, is a parse error.
  app.require_subcommand(1);
  AdminRun run{store, clock, out};
  AddWithdrawalsCommand(app, run);
  AddApproveCommand(app, run);
  AddRejectCommand(app, run);
  AddPlayersCommand(app, run);
  AddShowCommand(app, run);
  AddSetStatusCommand(app, run);
  AddLogoutCommand(app, run);
  AddNoticeCommand(app, run);

  // CLI11 takes a vector of arguments last word first, so {"show", "12"} is passed as {"12",
  // "show"}. The program name is not part of it.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    out << e.what() << "\n" << app.help();
    return 2;
  }
  return run.exitCode;
}

}  // namespace server
