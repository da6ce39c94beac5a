#include "server/Admin.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <ctime>
#include <iomanip>
#include <map>

#include "data/records/TextMap.h"
#include "server/Identity.h"
#include "server/PlayerRules.h"
#include "server/Withdrawals.h"

namespace server {
namespace {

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
  char text[48];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %Z", &local);
  return text;
}

std::optional<Player> LoadPlayer(Store& store, int64_t id) {
  std::optional<Player> player;
  store.Read([&](StoreTx& tx) { player = tx.FindPlayer(id); });
  return player;
}

// Changes one player in a write transaction; false when there is no such player.
template <class Change>
bool ChangePlayer(Store& store, int64_t id, Change change) {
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

void ShowPlayer(const Player& p, int32_t invited, std::ostream& out) {
  out << "player " << p.id << " \"" << p.nickname << "\" openid " << p.openid << "\n"
      << "  red " << p.red << " coupons (" << Yuan(p.red / 100) << " yuan), diamonds " << p.diamond
      << ", exp " << p.exp << ", TJHC " << Yuan(p.tjhcFen) << " yuan, withdrawn " << p.withdrawnRed
      << " coupons\n"
      << "  status " << p.status;
  if (!p.statusContent.empty()) out << " " << p.statusContent;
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

game::TextMap<std::string> Texts(
    std::initializer_list<std::pair<const char*, const std::string*>> entries) {
  game::TextMap<std::string> texts;
  for (const auto& [key, value] : entries)
    if (value && !value->empty()) texts.Set(key, *value);
  return texts;
}

}  // namespace

int RunAdminCommand(const std::vector<std::string>& args, Store& store, const Clock& clock,
                    std::ostream& out) {
  CLI::App app{"Operator commands of the idlefarm game server", "admin"};
  app.require_subcommand(1);
  int exitCode = 0;
  auto fail = [&](const std::string& message) {
    out << message << "\n";
    exitCode = 1;
  };

  auto* withdrawals = app.add_subcommand("withdrawals", "List the withdrawals held for review");
  withdrawals->callback([&] {
    std::vector<Withdrawal> held;
    std::map<int64_t, std::string> nicknames;
    store.Read([&](StoreTx& tx) {
      held = tx.HeldWithdrawals();
      for (const Withdrawal& w : held)
        if (!nicknames.contains(w.playerId))
          if (auto p = tx.FindPlayer(w.playerId)) nicknames[w.playerId] = p->nickname;
    });
    if (held.empty()) out << "no withdrawal is held for review\n";
    for (const Withdrawal& w : held)
      out << "withdrawal " << w.id << ": player " << w.playerId << " \"" << nicknames[w.playerId]
          << "\", " << KindName(w.kind) << " " << w.tierId << ", " << Yuan(w.amountFen)
          << " yuan, requested " << LocalTime(w.createdAt) << "\n";
  });

  int64_t withdrawalId = 0;
  auto* approve = app.add_subcommand("approve", "Pay a held withdrawal");
  approve->add_option("id", withdrawalId, "withdrawal id")->required();
  approve->callback([&] {
    if (auto w = ApproveWithdrawal(store, withdrawalId, clock.Now()))
      out << "withdrawal " << w->id << " approved: " << Yuan(w->amountFen) << " yuan to player "
          << w->playerId << "\n";
    else
      fail("no held withdrawal " + std::to_string(withdrawalId));
  });

  std::string note;
  auto* reject = app.add_subcommand("reject", "Refuse a held withdrawal and give the coupons back");
  reject->add_option("id", withdrawalId, "withdrawal id")->required();
  reject->add_option("--note", note, "why, kept with the withdrawal");
  reject->callback([&] {
    if (auto w = RejectWithdrawal(store, withdrawalId, clock.Now(), note))
      out << "withdrawal " << w->id << " rejected; player " << w->playerId << " keeps "
          << (w->coupons ? std::to_string(w->coupons) + " coupons" : std::string("the amount"))
          << "\n";
    else
      fail("no held withdrawal " + std::to_string(withdrawalId));
  });

  int32_t limit = 20;
  auto* players = app.add_subcommand("players", "List the newest players");
  players->add_option("--limit", limit, "how many")->check(CLI::PositiveNumber);
  players->callback([&] {
    std::vector<Player> list;
    store.Read([&](StoreTx& tx) { list = tx.ListPlayers(limit); });
    for (const Player& p : list)
      out << p.id << "  \"" << p.nickname << "\"  red " << p.red << "  status " << p.status
          << "  valid " << p.valid << "\n";
  });

  int64_t playerId = 0;
  auto* show = app.add_subcommand("show", "Show one player");
  show->add_option("player", playerId, "player id")->required();
  show->callback([&] {
    std::optional<Player> player;
    int32_t invited = 0;
    store.Read([&](StoreTx& tx) {
      player = tx.FindPlayer(playerId);
      if (player) invited = tx.CountInvited(playerId);
    });
    if (!player) return fail("no player " + std::to_string(playerId));
    ShowPlayer(*player, invited, out);
  });

  int32_t status = 0;
  std::string title, content, subtitle, button, info;
  int64_t freezeUntil = 0;
  auto* setStatus = app.add_subcommand(
      "set-status", "Set the account status: 0 normal, 6 warned, 7 frozen, 8 or 9 barred");
  setStatus->add_option("player", playerId, "player id")->required();
  setStatus->add_option("status", status, "status")
      ->required()
      ->check(CLI::IsMember({0, 6, 7, 8, 9}));
  setStatus->add_option("--title", title, "popup title");
  setStatus->add_option("--content", content, "popup text");
  setStatus->add_option("--freeze-until", freezeUntil, "status 7: Unix time the freeze ends");
  setStatus->add_option("--info", info, "status 7: the line under the end time");
  setStatus->callback([&] {
    if (status != 0 && (title.empty() || content.empty()))
      return fail("a status other than 0 needs --title and --content");
    if (status == 7 && freezeUntil <= clock.Now())
      return fail("status 7 needs --freeze-until in the future");
    std::string freezeText = status == 7 ? std::to_string(freezeUntil) : std::string();
    bool found = ChangePlayer(store, playerId, [&](Player& p) {
      p.status = status;
      p.freezeUntil = status == 7 ? freezeUntil : 0;
      p.statusContent = status == 0 ? std::string()
                                    : WritePopup(Texts({{"title", &title},
                                                        {"content", &content},
                                                        {"freezeTime", &freezeText},
                                                        {"info", &info}}));
    });
    if (!found) return fail("no player " + std::to_string(playerId));
    out << "player " << playerId << " has status " << status << "\n";
  });

  bool clear = false;
  auto* logout = app.add_subcommand(
      "logout", "Show the forced log-out notice at the player's next start (or --clear it)");
  logout->add_option("player", playerId, "player id")->required();
  logout->add_option("--title", title, "notice title");
  logout->add_option("--content", content, "notice text");
  logout->add_flag("--clear", clear, "let the player in again");
  logout->callback([&] {
    if (!clear && (title.empty() || content.empty()))
      return fail("logout needs --title and --content (or --clear)");
    bool found = ChangePlayer(store, playerId, [&](Player& p) {
      p.valid = clear ? 1 : 0;
      p.allowLoginStatus = clear ? 1 : 0;
      p.allowLoginContent =
          clear ? std::string() : WritePopup(Texts({{"title", &title}, {"content", &content}}));
    });
    if (!found) return fail("no player " + std::to_string(playerId));
    out << "player " << playerId << (clear ? " may play again\n" : " will be logged out\n");
  });

  std::string target;
  auto* notice = app.add_subcommand("notice", "Send a common notice, shown once");
  notice->add_option("player", target, "player id, or all")->required();
  notice->add_option("--title", title, "title")->required();
  notice->add_option("--content", content, "text")->required();
  notice->add_option("--subtitle", subtitle, "subtitle");
  notice->add_option("--button", button, "button label (default 我知道了)");
  notice->callback([&] {
    Notice n;
    if (target != "all") {
      std::optional<int64_t> id = ParseUserId(target);
      if (!id) return fail("the player must be an id or all");
      n.playerId = *id;
      if (!LoadPlayer(store, n.playerId)) return fail("no player " + target);
    }
    std::string label = button.empty() ? std::string("我知道了") : button;
    n.content = WritePopup(Texts(
        {{"title", &title}, {"subtitle", &subtitle}, {"content", &content}, {"button", &label}}));
    n.createdAt = clock.Now();
    int64_t id = 0;
    store.Write([&](StoreTx& tx) { id = tx.AddNotice(n); });
    out << "notice " << id << " for " << (n.playerId ? "player " + target : "every player") << "\n";
  });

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
  return exitCode;
}

}  // namespace server
