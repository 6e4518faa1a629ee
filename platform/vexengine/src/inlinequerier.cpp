// InlineQuerier: SQL over the features that reached it.

#include "startertransformers.h"

#include "querierdatabase.h"

#include "vexuicore/text.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// The parameter that holds the query. "TABLE_DEF" holds the tables the
// authoring program declares as inputs are connected (name, then its
// columns as name and type pairs); older translations held the query there.
const QString kQueryParameter = QStringLiteral("SQL_STATEMENT");
const QString kTablesParameter = QStringLiteral("TABLE_DEF");

struct Declared
{
  QString name;
  QStringList columns;
};

// The tables of "TABLE_DEF" in the authoring program's form; false when the
// text is not in that form (a query, in older translations). Its parts are
// encoded: no blank, quote or parenthesis, which every query holds.
bool readTables(const QString& text, std::vector<Declared>* tables)
{
  static const QRegularExpression unencoded(QStringLiteral("[\\s\"'();]"));
  const QStringList parts = text.split(QLatin1Char(','));
  if (text.isEmpty() || parts.size() % 2 != 0 || text.contains(unencoded))
    return false;
  std::vector<Declared> out;
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    Declared table;
    table.name = ui::core::vexParsableTextDecode(parts.at(i));
    const QString columns = ui::core::vexParsableTextDecode(parts.at(i + 1));
    const QStringList pairs = columns.isEmpty() ? QStringList() : ui::core::sdfStringToList(columns);
    if (table.name.trimmed().isEmpty() || table.name != table.name.trimmed() || pairs.size() % 2 != 0)
      return false;
    for (qsizetype c = 0; c < pairs.size(); c += 2) {
      if (pairs.at(c).isEmpty())
        return false;
      table.columns << pairs.at(c);
    }
    out.push_back(table);
  }
  *tables = std::move(out);
  return true;
}

// Each input is a table (named as its port; the definition's own dynamic
// port by the feature type), made at finish from all its features, so that
// every attribute any of them carries is a column, and every declared
// column too; the query then runs in a database of those tables alone
// (QuerierDatabase).
class InlineQuerier : public EngineTransformer
{
public:
  bool prepare(QString* error) override
  {
    const QString tables = parameter(kTablesParameter).trimmed();
    sql_ = parameter(kQueryParameter).trimmed();
    std::vector<Declared> declared;
    if (readTables(tables, &declared)) {
      for (const Declared& d : declared) {
        QuerierTable& table = tableFor(d.name);
        for (const QString& column : d.columns)
          table.declare(column);
      }
    } else if (sql_.isEmpty()) {
      sql_ = tables;
    }
    if (sql_.isEmpty() && !declared.empty()) {
      QStringList names;
      for (const Declared& d : declared)
        names << d.name;
      *error =
          QStringLiteral("%1 (InlineQuerier): it holds no query to run over its tables (%2): %3 is empty")
              .arg(node_->name, names.join(QStringLiteral(", ")), kQueryParameter);
      return false;
    }
    for (int i = 0; i < node_->ports.size(); ++i)
      if (!node_->ports.at(i).output)
        inputs_ << node_->ports.at(i).name;
    return true;
  }
  void input(int port, EngineFeature&& f) override
  {
    if (sql_.isEmpty())
      return;
    const QString name = port < inputs_.size() && inputs_.at(port) != QLatin1String("Input")
                             ? inputs_.at(port)
                             : f.featureType;
    tableFor(name).add(std::move(f));
  }
  void finish() override
  {
    if (sql_.isEmpty() || run_->failed())
      return;
    QuerierDatabase db;
    db.setBounds(QuerierDatabase::boundsOf(run_->bounds()));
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
  QuerierTable& tableFor(const QString& name)
  {
    auto it = index_.find(name);
    if (it == index_.end()) {
      it = index_.emplace(name, tables_.size()).first;
      tables_.emplace_back();
      tables_.back().name = name;
    }
    return tables_.at(it->second);
  }

  QString sql_;
  QStringList inputs_; // by input index: the port's name
  std::vector<QuerierTable> tables_;
  std::map<QString, size_t> index_;
};

} // namespace

std::unique_ptr<EngineTransformer> makeInlineQuerier() { return std::make_unique<InlineQuerier>(); }
