// InlineQuerier: SQL over the features that reached it.

#include "startertransformers.h"

#include "querierdatabase.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

// Each feature type that reaches it is a table, made at finish from all its
// features, so that every attribute any of them carries is a column; the
// query then runs in a database of those tables alone (QuerierDatabase).
class InlineQuerier : public EngineTransformer
{
public:
  bool prepare(QString*) override
  {
    sql_ = parameter(QStringLiteral("TABLE_DEF")).trimmed();
    return true;
  }
  void input(int, EngineFeature&& f) override
  {
    if (sql_.isEmpty())
      return;
    auto it = index_.find(f.featureType);
    if (it == index_.end()) {
      it = index_.emplace(f.featureType, tables_.size()).first;
      tables_.emplace_back();
      tables_.back().name = f.featureType;
    }
    tables_.at(it->second).add(std::move(f));
  }
  void finish() override
  {
    if (sql_.isEmpty() || run_->failed())
      return;
    QuerierDatabase db;
    QString error;
    if (!db.open(&error)) {
      run_->fail(QStringLiteral("%1 (InlineQuerier): %2").arg(node_->name, error));
      return;
    }
    for (QuerierTable& table : tables_) {
      if (!db.load(&table, &error)) {
        run_->fail(QStringLiteral("%1 (InlineQuerier): the features of %2 cannot be kept: %3")
                       .arg(node_->name, table.name, error));
        return;
      }
    }
    tables_.clear();
    index_.clear();
    const int port = std::max(0, output(QStringLiteral("Result")));
    const auto row = [this, port](EngineFeature&& f) {
      emitTo(port, std::move(f));
      return !run_->failed();
    };
    if (!db.query(sql_, row, &error) && !run_->failed())
      run_->fail(QStringLiteral("%1 (InlineQuerier): %2").arg(node_->name, error));
  }

private:
  QString sql_;
  std::vector<QuerierTable> tables_;
  std::map<QString, size_t> index_;
};

} // namespace

std::unique_ptr<EngineTransformer> makeInlineQuerier() { return std::make_unique<InlineQuerier>(); }
