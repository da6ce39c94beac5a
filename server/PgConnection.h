// A small RAII layer over libpq: one connection with its prepared statements, results that
// free themselves, and errors that carry PostgreSQL's SQLSTATE so callers can tell a
// serialization failure or a lost connection from a refused statement.
#pragma once

#include <libpq-fe.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace server {

class PgError : public std::runtime_error {
 public:
  PgError(const std::string& message, std::string sqlstate, bool connectionLost)
      : std::runtime_error(message),
        sqlstate_(std::move(sqlstate)),
        connectionLost_(connectionLost) {}
  const std::string& sqlstate() const { return sqlstate_; }
  // The connection broke (server gone, restarted, network); nothing more can run on it.
  bool connectionLost() const { return connectionLost_; }
  // Another transaction got in the way; running the same transaction again may succeed.
  bool retryable() const { return sqlstate_ == "40001" || sqlstate_ == "40P01"; }

 private:
  std::string sqlstate_;
  bool connectionLost_;
};

// One statement's result, read as text.
class PgResult {
 public:
  explicit PgResult(PGresult* result) : result_(result, &PQclear) {}
  int Rows() const { return PQntuples(result_.get()); }
  bool IsNull(int row, int column) const { return PQgetisnull(result_.get(), row, column); }
  std::string Text(int row, int column) const;
  int64_t Int(int row, int column) const;

 private:
  std::unique_ptr<PGresult, decltype(&PQclear)> result_;
};

// A statement parameter, sent as text.
class PgParam {
 public:
  PgParam(int64_t value) : text_(std::to_string(value)) {}  // NOLINT: implicit by design
  PgParam(int32_t value) : text_(std::to_string(value)) {}  // NOLINT
  PgParam(bool value) : text_(value ? "1" : "0") {}         // NOLINT
  PgParam(std::string value) : text_(std::move(value)) {}   // NOLINT
  PgParam(const char* value) : text_(value) {}              // NOLINT
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

class PgConnection {
 public:
  // Connects with a libpq connection string ("host=… port=… dbname=… user=…" or a
  // postgresql:// address). Throws PgError (connectionLost) when the server cannot be reached.
  explicit PgConnection(const std::string& connection);
  ~PgConnection();
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  // Runs constant SQL (schema, transaction control), several statements allowed; never
  // outside input.
  void Exec(const char* sql);

  // Runs a statement with parameters, prepared on this connection at its first use.
  PgResult Run(const std::string& sql, const std::vector<PgParam>& params);

  bool Broken() const { return PQstatus(conn_) != CONNECTION_OK; }
  bool InTransaction() const { return PQtransactionStatus(conn_) != PQTRANS_IDLE; }
  // Where this connection goes, without the password.
  std::string Describe() const;

 private:
  [[noreturn]] void Fail(PGresult* result, std::string_view what);
  PgResult Check(PGresult* result, std::string_view what);

  PGconn* conn_ = nullptr;
  std::unordered_map<std::string, std::string> prepared_;  // SQL text → statement name
};

}  // namespace server
