#include "server/PgConnection.h"

#include "platform/text/Decimal.h"

namespace server {

std::string PgResult::Text(int row, int column) const {
  return std::string(PQgetvalue(result_.get(), row, column),
                     static_cast<size_t>(PQgetlength(result_.get(), row, column)));
}

int64_t PgResult::Int(int row, int column) const {
  const char* text = PQgetvalue(result_.get(), row, column);
  int length = PQgetlength(result_.get(), row, column);
  std::optional<int64_t> value =
      platform::ParseDecimal<int64_t>(std::string_view(text, static_cast<size_t>(length)));
  if (!value)
    throw PgError("database: column " + std::to_string(column) + " is not an integer", "", false);
  return *value;
}

PgConnection::PgConnection(const std::string& connection) {
  // Keywords after the connection string take its place where both name one; the defaults
  // come first so that the operator's string wins.
  const char* keys[] = {"connect_timeout", "keepalives_idle", "application_name", "dbname",
                        nullptr};
  const char* values[] = {"5", "30", "idlefarm-server", connection.c_str(), nullptr};
  conn_ = PQconnectdbParams(keys, values, 1);
  if (!conn_) throw PgError("database: out of memory", "", true);
  if (PQstatus(conn_) != CONNECTION_OK) {
    std::string message = PQerrorMessage(conn_);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
      message.pop_back();
    PQfinish(conn_);
    conn_ = nullptr;
    throw PgError("database: cannot connect: " + message, "08001", true);
  }
  // Every statement of the store has an index to use. A sequential scan, which the planner
  // prefers on small tables, makes a SERIALIZABLE transaction lock the whole table and
  // conflict with every other writer of it, so it is kept for the case of no index.
  try {
    Exec("SET enable_seqscan = off");
  } catch (...) {
    PQfinish(conn_);
    conn_ = nullptr;
    throw;
  }
  // Notices (such as "relation already exists, skipping") are not for the request log.
  PQsetNoticeProcessor(
      conn_, [](void*, const char*) {}, nullptr);
}

PgConnection::~PgConnection() {
  if (conn_) PQfinish(conn_);
}

void PgConnection::Fail(PGresult* result, std::string_view what) {
  std::string sqlstate;
  std::string message;
  if (result) {
    if (const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE)) sqlstate = state;
    message = PQresultErrorMessage(result);
    PQclear(result);
  }
  if (message.empty()) message = PQerrorMessage(conn_);
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  bool lost = PQstatus(conn_) != CONNECTION_OK || sqlstate.starts_with("08") ||
              sqlstate == "57P01" || sqlstate == "57P02" || sqlstate == "57P03";
  throw PgError("database: " + std::string(what) + ": " + message, sqlstate, lost);
}

PgResult PgConnection::Check(PGresult* result, std::string_view what) {
  ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(result, what);
  return PgResult(result);
}

void PgConnection::Exec(const char* sql) {
  Check(PQexec(conn_, sql), "statement");
}

PgResult PgConnection::Run(const std::string& sql, const std::vector<PgParam>& params) {
  auto it = prepared_.find(sql);
  if (it == prepared_.end()) {
    std::string name = "s" + std::to_string(prepared_.size() + 1);
    Check(PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr), "prepare");
    it = prepared_.emplace(sql, std::move(name)).first;
  }
  std::vector<const char*> values;
  values.reserve(params.size());
  for (const PgParam& p : params) values.push_back(p.text().c_str());
  return Check(PQexecPrepared(conn_, it->second.c_str(), static_cast<int>(values.size()),
                              values.data(), nullptr, nullptr, 0),
               "query");
}

std::string PgConnection::Describe() const {
  std::string host = PQhost(conn_) ? PQhost(conn_) : "";
  if (!host.empty() && host[0] == '/') host = "socket " + host;
  return "postgres " + host + ":" + (PQport(conn_) ? PQport(conn_) : "") + "/" +
         (PQdb(conn_) ? PQdb(conn_) : "");
}

}  // namespace server
