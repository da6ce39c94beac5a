// The PostgreSQL implementation of Store, for many server processes sharing one database.
// Each process keeps a pool of connections (at most `poolSize`, opened when needed, dropped
// and reopened when the server goes away). A write is one SERIALIZABLE transaction: what a
// rule reads and writes behaves as if the transactions of every process ran one after the
// other, so a one-time key, a tier or a daily cap holds across processes as it does in one.
// A transaction that PostgreSQL aborts for a conflict with another is run again from the
// start (a bounded number of times, with a short random pause); one whose connection broke
// before its COMMIT was sent is run again on a fresh connection. Reads run in a read-only
// REPEATABLE READ snapshot. Every statement with a value in it is prepared once per
// connection and gets its values as parameters.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/Store.h"

namespace server {

class PgConnection;

class PgStore final : public Store {
 public:
  // Connects and checks that the schema is the one this program was built for. Throws
  // std::runtime_error when the server cannot be reached or the schema is older (run
  // `idlefarm-server migrate`) or newer than this program.
  PgStore(std::string connection, int poolSize);
  ~PgStore() override;

  void Read(const std::function<void(StoreTx&)>& work) override;
  void Write(const std::function<void(StoreTx&)>& work) override;

  int SchemaVersion();
  // Where the store connects, without the password.
  const std::string& Description() const { return description_; }
  // Transactions run again after a conflict or a broken connection, since the start.
  int64_t Retries() const { return retries_.load(); }

  // Brings the database's schema to the newest version; returns the version it was at.
  static int Migrate(const std::string& connection);

  static constexpr int kMaxAttempts = 30;

 private:
  std::unique_ptr<PgConnection> Acquire();
  void Release(std::unique_ptr<PgConnection> connection);
  void GiveBack(std::unique_ptr<PgConnection> connection);
  void Run(const char* begin, const std::function<void(StoreTx&)>& work);

  std::string connection_;
  int poolSize_;
  std::string description_;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<std::unique_ptr<PgConnection>> idle_;
  int open_ = 0;  // connections in use or idle
  std::atomic<int64_t> retries_ = 0;
};

}  // namespace server
