#pragma once
// The in-memory SQLite database of the benchmarks' baselines, with the rubric-remedy table they tally.
#include <sqlite3.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

class SqlBaseline {
 public:
  SqlBaseline() { Check(sqlite3_open(":memory:", &db_)); }
  ~SqlBaseline() { sqlite3_close(db_); }
  SqlBaseline(const SqlBaseline&) = delete;
  SqlBaseline& operator=(const SqlBaseline&) = delete;

  void Exec(const char* sql) { Check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr)); }
  sqlite3_stmt* Prepare(const char* sql) {
    sqlite3_stmt* st = nullptr;
    Check(sqlite3_prepare_v2(db_, sql, -1, &st, nullptr));
    return st;
  }

  // Creates rubric_remedy(rubric, remedy, grade) holding `rows` ({rubric, remedy, grade} each).
  void CreateRubricRemedies(const std::vector<std::array<int, 3>>& rows) {
    Exec("CREATE TABLE rubric_remedy(rubric INTEGER NOT NULL, remedy INTEGER NOT NULL, grade INTEGER NOT NULL)");
    Exec("BEGIN");
    sqlite3_stmt* insert = Prepare("INSERT INTO rubric_remedy VALUES(?, ?, ?)");
    for (const auto& row : rows) {
      for (int i = 0; i < 3; ++i) sqlite3_bind_int(insert, i + 1, row[i]);
      if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    Exec("COMMIT");
  }

  // Replaces the rows of a one-column table such as picked(rubric) or chosen(remedy).
  void Fill(const char* table, const std::vector<int>& values) {
    Exec((std::string("DELETE FROM ") + table).c_str());
    sqlite3_stmt* insert = Prepare((std::string("INSERT OR IGNORE INTO ") + table + " VALUES(?)").c_str());
    for (int v : values) {
      sqlite3_bind_int(insert, 1, v);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
  }

 private:
  void Check(int rc) {
    if (rc != SQLITE_OK) throw std::runtime_error(db_ ? sqlite3_errmsg(db_) : "sqlite");
  }

  sqlite3* db_ = nullptr;
};

}  // namespace bench
