// The starter transformers this engine runs, and the reasons it gives for
// those it cannot.

#include "compositetest.h"
#include "enginetransformer.h"

#include "vexengine/datasetreader.h"
#include "vexengine/datasetwriter.h"
#include "vexengine/engineexpression.h"

#include "vexuicore/text.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

#include <cpl_error.h>
#include <gdal_priv.h>
#include <geos_c.h>
#include <ogrsf_frmts.h>

namespace {

// The encoded "<lf>" and a real newline both separate, and empty lines vanish: "a<lf><lf>b" gives
// "a" and "b". A line of blanks is not empty and is kept.
QStringList lines(const QString& text)
{
  QString t = text;
  t.replace(QLatin1String("<lf>"), QLatin1String("\n"));
  return t.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Wraps the parser's reason in a message naming the node, its type and the kind of text. The error
// is written only on failure, so prepare() can hand it on as it stands.
bool parseExpression(const QString& text, const QString& what, const TranslationFile::Node& node,
                     EngineExpression* expression, QString* error)
{
  QString reason;
  if (expression->parse(text, &reason))
    return true;
  *error = QStringLiteral("%1 (%2): the %3 \"%4\" cannot be read: %5")
               .arg(node.name, node.type, what, text, reason);
  return false;
}

// Whichever input a feature arrives on, it leaves unchanged by output 0.
class PassThrough : public EngineTransformer
{
public:
  void input(int, EngineFeature&& f) override { emitTo(0, std::move(f)); }
};

class AttributeManager : public EngineTransformer
{
public:
  // One row of the table, already decoded, with the action in upper case as the comparisons in
  // input() expect.
  struct Action
  {
    QString source;
    QString destination;
    QString value;
    QString action;
  };

  bool prepare(QString* error) override
  {
    const QString table = parameter(QStringLiteral("ATTR_TABLE")).trimmed();
    if (table.isEmpty())
      return true;
    // The table is flat, five fields to a row: 10 fields make two actions, while 11 fail the run
    // before any feature moves.
    const QStringList fields = ui::core::vexParsableTextDecodedSplit(table, QStringLiteral(" "));
    if (fields.size() % 5 != 0) {
      *error = QStringLiteral("%1 (AttributeManager): its attribute actions are not rows of five fields")
                   .arg(node_->name);
      return false;
    }
    // Positions 0, 1, 2 and 4 of each row are kept; position 3 is not read.
    for (int i = 0; i < fields.size(); i += 5)
      actions_.append({fields.at(i), fields.at(i + 1), fields.at(i + 2), fields.at(i + 4).toUpper()});
    return true;
  }

  void input(int, EngineFeature&& f) override
  {
    // Rows apply in order to the same feature, so a later row sees what an earlier one did: COPY a
    // to b, then REMOVE a, leaves only b. An action that fits no branch changes nothing.
    for (const Action& a : std::as_const(actions_)) {
      const QString target = a.destination.isEmpty() ? a.source : a.destination;
      if (a.action == QLatin1String("REMOVE")) {
        f.remove(a.source);
      } else if (a.action == QLatin1String("COPY")) {
        f.setValue(target, f.value(a.source));
      } else if (a.action.startsWith(QLatin1String("RENAME"))) {
        // RENAME_SET_VALUE gives the target a null when rename() returns false, and the row's
        // value, if there is one, then replaces whatever the target holds. Other RENAME actions do
        // nothing further.
        if (!f.rename(a.source, target) && a.action == QLatin1String("RENAME_SET_VALUE"))
          f.setValue(target, QVariant());
        if (a.action == QLatin1String("RENAME_SET_VALUE") && !a.value.isEmpty())
          f.setValue(target, a.value);
      } else if (a.action == QLatin1String("SET_VALUE") || a.action == QLatin1String("ADD")) {
        f.setValue(target, a.value);
      }
    }
    emitTo(0, std::move(f));
  }

private:
  QList<Action> actions_;
};

// Sends each feature to one of two outputs. Clauses are parsed once in prepare(), tested in
// input(), and joined by BOOL_OP or by the composite test.
class Tester : public EngineTransformer
{
public:
  bool prepare(QString* error) override
  {
    // Anything other than AND, an empty parameter included, joins the clauses as OR.
    and_ = parameter(QStringLiteral("BOOL_OP")).compare(QLatin1String("AND"), Qt::CaseInsensitive) == 0;
    for (const QString& clause : lines(parameter(QStringLiteral("TEST_CLAUSE")))) {
      EngineExpression e;
      if (!parseExpression(clause, QStringLiteral("test clause"), *node_, &e, error))
        return false;
      clauses_.push_back(std::move(e));
    }
    const QString composite = parameter(QStringLiteral("COMPOSITE_TEST")).trimmed();
    if (!composite.isEmpty()) {
      QString reason;
      // The parser is given the number of clauses, so the clauses have to be read before it runs.
      if (!composite_.parse(composite, int(clauses_.size()), &reason)) {
        *error = QStringLiteral("%1 (%2): the composite test \"%3\" cannot be read: %4")
                     .arg(node_->name, node_->type, composite, reason);
        return false;
      }
      useComposite_ = true;
    }
    // A missing PASSED port falls back to output 0. Without a FAILED port the second output stands
    // in; with a single output failed_ becomes -1, and emitTo() drops the features that fail.
    passed_ = std::max(0, output(QStringLiteral("PASSED")));
    failed_ = output(QStringLiteral("FAILED"));
    if (failed_ < 0)
      failed_ = outputCount() > 1 ? 1 : -1;
    return true;
  }

  void input(int, EngineFeature&& f) override
  {
    // The start value is neutral for the join: true for AND, false for OR. With OR and the results
    // false, true, pass goes false, false, true.
    bool pass = and_;
    QList<bool> results;
    // No clause is skipped once the outcome is settled, because the composite test takes one
    // result per clause, in clause order.
    for (const EngineExpression& e : clauses_) {
      const bool result = e.test(f, run_->variables());
      results << result;
      pass = and_ ? pass && result : pass || result;
    }
    // With no clauses OR would leave pass at false, so the empty case is set apart: a test without
    // conditions passes the feature.
    if (useComposite_)
      pass = composite_.evaluate(results);
    else if (clauses_.empty())
      pass = true;
    emitTo(pass ? passed_ : failed_, std::move(f));
  }

private:
  std::vector<EngineExpression> clauses_;
  CompositeTest composite_; // replaces the Logic when it is given
  bool useComposite_ = false;
  bool and_ = false;
  int passed_ = 0;
  int failed_ = 1;
};

class Calculator : public EngineTransformer
{
public:
  // "name = expression" lines set the attribute; a bare expression sets "_result".
  bool prepare(QString* error) override
  {
    // Group 1 is the attribute and group 2 the expression: "total := a + b" sets "total" from "a +
    // b". A line whose name starts with a digit does not match and is parsed whole as a bare
    // expression.
    static const QRegularExpression assignment(
        QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_.]*)\\s*:=\\s*(.*)$"));
    for (const QString& line : lines(parameter(QStringLiteral("EXPRESSION")))) {
      const QRegularExpressionMatch m = assignment.match(line);
      EngineExpression e;
      if (!parseExpression(m.hasMatch() ? m.captured(2) : line, QStringLiteral("expression"), *node_, &e,
                           error))
        return false;
      // targets_ and expressions_ grow together, so one index serves both in input().
      targets_.append(m.hasMatch() ? m.captured(1) : QStringLiteral("_result"));
      expressions_.push_back(std::move(e));
    }
    return true;
  }

  void input(int, EngineFeature&& f) override
  {
    // Expressions run in line order on the same feature, so a line can use an attribute that an
    // earlier line set.
    for (size_t i = 0; i < expressions_.size(); ++i) {
      // Declared inside the loop so that it starts empty for each expression; a non-empty reason
      // is what marks a failure. Without a rejected port reject() returns false and has not moved
      // the feature, which is why it can still be used below.
      QString reason;
      QVariant value = expressions_.at(i).evaluate(f, run_->variables(), &reason);
      // A value that cannot be computed leaves by the rejected port, as it came.
      if (!reason.isEmpty() &&
          reject(std::move(f), QStringLiteral("%1: %2").arg(targets_.at(int(i)), reason)))
        return;
      f.setValue(targets_.at(int(i)), value);
    }
    emitTo(0, std::move(f));
  }

private:
  std::vector<EngineExpression> expressions_;
  QStringList targets_;
};

class Creator : public EngineTransformer
{
public:
  bool prepare(QString* error) override
  {
    bool ok = false;
    const QString text = parameter(QStringLiteral("NUMBER_TO_CREATE"));
    // An empty parameter means one feature and leaves ok false, so the check looks at the text
    // first. Zero is accepted and makes none; "-1" and "ten" fail the run.
    count_ = text.isEmpty() ? 1 : text.toLongLong(&ok);
    if (!text.isEmpty() && (!ok || count_ < 0)) {
      *error = QStringLiteral("%1 (Creator): \"%2\" is not a number of features").arg(node_->name, text);
      return false;
    }
    atEnd_ = parameter(QStringLiteral("ATEND")) == QLatin1String("YES");
    return true;
  }
  void start() override
  {
    if (!atEnd_)
      create();
  }
  // Arriving features are dropped; creation depends only on start() or finish(), whichever atEnd_
  // selects.
  void input(int, EngineFeature&&) override {}
  void finish() override
  {
    if (atEnd_)
      create();
  }

private:
  // Instances count from 0, so three features carry 0, 1 and 2. Testing failed() on each pass
  // keeps a large count from running on after the run has failed.
  void create()
  {
    for (qint64 i = 0; i < count_ && !run_->failed(); ++i) {
      EngineFeature f;
      f.featureType = node_->name;
      f.attributes.append({QStringLiteral("_creation_instance"), qlonglong(i)});
      emitTo(0, std::move(f));
    }
  }
  qint64 count_ = 1;
  bool atEnd_ = false;
};

// Passes each feature on; the limit affects only how many are written to the log.
class Logger : public EngineTransformer
{
public:
  bool prepare(QString*) override
  {
    // The names match in exact case, and any other text, an empty one included, gives INFORM.
    const QString level = parameter(QStringLiteral("LOG_LEVEL"));
    level_ = level == QLatin1String("Warning") ? QStringLiteral("WARN")
             : level == QLatin1String("Error") ? QStringLiteral("ERROR")
                                               : QStringLiteral("INFORM");
    prefix_ = parameter(QStringLiteral("LOG_PREFIX"));
    // An empty or non-numeric parameter converts to 0, which input() takes as no limit.
    max_ = parameter(QStringLiteral("MAX_FEATURES")).toLongLong();
    return true;
  }
  void input(int, EngineFeature&& f) override
  {
    // With a limit of 2 the first two features are logged and the third passes silently. The count
    // covers the whole transformer, not each feature type.
    if (max_ <= 0 || logged_ < max_) {
      ++logged_;
      QStringList values;
      for (const auto& a : std::as_const(f.attributes))
        values << QStringLiteral("%1 = %2").arg(a.first, a.second.toString());
      const QString geometry = f.geometry ? EngineGeometry::toWkt(f.geometry.get()) : QStringLiteral("none");
      // One arg() call with all the strings substitutes in a single pass, so a "%1" inside an
      // attribute value stays as text. Chained calls would replace it.
      run_->log(QStringLiteral("%1|%2%3Feature Type: `%4'; %5; geometry: %6")
                    .arg(level_, prefix_, prefix_.isEmpty() ? QString() : QStringLiteral(": "), f.featureType,
                         values.join(QStringLiteral("; ")), geometry));
    }
    emitTo(0, std::move(f));
  }

private:
  QString level_;
  QString prefix_;
  qint64 max_ = 0;
  qint64 logged_ = 0;
};

// Fails the run as soon as a feature arrives, and passes nothing on.
class Terminator : public EngineTransformer
{
public:
  void input(int, EngineFeature&&) override
  {
    const QString message = parameter(QStringLiteral("MESSAGE"));
    run_->fail(QStringLiteral("%1 stopped the translation: %2")
                   .arg(node_->name, message.isEmpty() ? QStringLiteral("a feature arrived") : message));
  }
};

class Inspector : public EngineTransformer
{
public:
  // The executor keeps what reaches it in the run's inspector store.
  void input(int, EngineFeature&&) override {}
};

// Stores into the variables shared by the whole run, which the expressions of other transformers
// and VariableRetriever read. Each feature overwrites the value, so the last one through decides
// what remains.
class VariableSetter : public EngineTransformer
{
public:
  bool prepare(QString* error) override
  {
    name_ = parameter(QStringLiteral("VAR_NAME"));
    const QString value = parameter(QStringLiteral("VALUE"));
    literal_ = value;
    // Only text holding "@" or "$(" is parsed. A value such as "Main Street" is kept as a literal
    // and cannot fail here.
    computed_ = value.contains(QLatin1Char('@')) || value.contains(QLatin1String("$("));
    return !computed_ || parseExpression(value, QStringLiteral("value"), *node_, &expression_, error);
  }
  void input(int, EngineFeature&& f) override
  {
    // Set before the feature is sent on, so that nodes after this one already find the new value.
    run_->variables().insert(name_,
                             computed_ ? expression_.evaluate(f, run_->variables()) : QVariant(literal_));
    emitTo(0, std::move(f));
  }

private:
  QString name_;
  QString literal_;
  bool computed_ = false;
  EngineExpression expression_;
};

class VariableRetriever : public EngineTransformer
{
public:
  void input(int, EngineFeature&& f) override
  {
    const QString name = parameter(QStringLiteral("VAR_NAME"));
    QString attribute = parameter(QStringLiteral("ATTR"));
    // An empty ATTR uses the variable's own name. A variable that was never set yields an invalid
    // QVariant, which is still assigned.
    f.setValue(attribute.isEmpty() ? name : attribute, run_->variables().value(name));
    emitTo(0, std::move(f));
  }
};

// Keeps both inputs until finish(), since a candidate may arrive before the last clipper. Each
// candidate then yields one inside feature per clipper it meets and at most one outside feature.
class Clipper : public EngineTransformer
{
public:
  bool prepare(QString*) override
  {
    merge_ = parameter(QStringLiteral("MERGE_ATTRIBUTES")) == QLatin1String("YES");
    inside_ = std::max(0, output(QStringLiteral("Inside")));
    outside_ = output(QStringLiteral("Outside"));
    // input() receives a number that counts input ports only, so outputs are stepped over: Inside
    // (out), Candidate (in), Clipper (in) gives clipperInput_ 1. It stays 0 when no input is named
    // "Clipper".
    for (int i = 0, in = 0; i < node_->ports.size(); ++i) {
      if (node_->ports.at(i).output)
        continue;
      if (node_->ports.at(i).name == QLatin1String("Clipper"))
        clipperInput_ = in;
      ++in;
    }
    return true;
  }
  void input(int port, EngineFeature&& f) override
  {
    if (!valid(f))
      return;
    if (port == clipperInput_)
      clippers_.append(std::move(f));
    else
      candidates_.append(std::move(f));
  }
  void finish() override
  {
    GEOSContextHandle_t c = EngineGeometry::context();
    // Null and empty geometries are left out. The others are cloned because the GEOS collection
    // takes ownership of its members, while clippers_ still needs its own geometries below.
    std::vector<GEOSGeometry*> areas;
    for (const EngineFeature& clipper : std::as_const(clippers_))
      if (clipper.geometry && GEOSGetNumGeometries_r(c, clipper.geometry.get()) > 0 &&
          GEOSisEmpty_r(c, clipper.geometry.get()) == 0)
        areas.push_back(GEOSGeom_clone_r(c, clipper.geometry.get()));
    // This union serves only the outside part; null stands for no clip area. The adopted
    // collection lives until the end of the statement, long enough for the union to read it.
    EngineGeometry::Ptr all =
        areas.empty()
            ? nullptr
            : EngineGeometry::adopt(GEOSUnaryUnion_r(
                  c, EngineGeometry::adopt(GEOSGeom_createCollection_r(c, GEOS_GEOMETRYCOLLECTION,
                                                                       areas.data(), unsigned(areas.size())))
                         .get()));
    for (EngineFeature& candidate : candidates_) {
      if (run_->failed())
        return;
      // Without a geometry or a clip area there is nothing to cut, so the candidate leaves whole
      // by the outside port.
      if (!candidate.geometry || !all) {
        emitTo(outside_, std::move(candidate));
        continue;
      }
      // Cutting clipper by clipper lets overlapping clippers each give a part. For a strip from 0
      // to 20 and clippers covering 0 to 10 and 5 to 15, the inside parts are 0 to 10 and 5 to 15,
      // and the outside part is 15 to 20.
      for (const EngineFeature& clipper : std::as_const(clippers_)) {
        if (!clipper.geometry)
          continue;
        EngineGeometry::Ptr part =
            EngineGeometry::adopt(GEOSIntersection_r(c, candidate.geometry.get(), clipper.geometry.get()));
        if (EngineGeometry::isEmpty(part.get()))
          continue;
        // A copy, because the candidate is still needed for the next clippers and for the
        // remainder.
        EngineFeature inside = candidate;
        inside.geometry = part;
        // Where both hold an attribute of the same name, the candidate's value stays.
        if (merge_)
          for (const auto& a : clipper.attributes)
            if (!inside.has(a.first))
              inside.attributes.append(a);
        emitTo(inside_, std::move(inside));
      }
      // Subtracting the union gives one remainder instead of one per clipper. A candidate wholly
      // covered has an empty remainder and sends nothing outside.
      EngineGeometry::Ptr rest =
          EngineGeometry::adopt(GEOSDifference_r(c, candidate.geometry.get(), all.get()));
      if (!EngineGeometry::isEmpty(rest.get())) {
        candidate.geometry = rest;
        emitTo(outside_, std::move(candidate));
      }
    }
    candidates_.clear();
  }

private:
  // An invalid geometry leaves by the rejected port; without one it fails the run.
  bool valid(EngineFeature& f)
  {
    QString reason;
    if (EngineGeometry::isValid(f.geometry.get(), &reason))
      return true;
    const QString message = QStringLiteral("%1 (Clipper): a feature of %2 has an invalid geometry: %3")
                                .arg(node_->name, f.featureType, reason);
    // reject() leaves the feature untouched when it returns false, and the same message then fails
    // the run. Either way the caller must not store the feature.
    if (!reject(std::move(f), message))
      run_->fail(message);
    return false;
  }
  QList<EngineFeature> clippers_;
  QList<EngineFeature> candidates_;
  int clipperInput_ = 0;
  int inside_ = 0;
  int outside_ = 1;
  bool merge_ = false;
};

// Opens and reads the dataset anew for each initiator. After a successful read the initiator goes
// no further; it is sent out only to carry an opening error to the rejected port.
class FeatureReader : public EngineTransformer
{
public:
  void input(int, EngineFeature&& initiator) override
  {
    DatasetReader reader;
    QString error;
    const QString path = run_->resolvePath(parameter(QStringLiteral("DATASET")));
    if (!reader.open(parameter(QStringLiteral("FORMAT")), path, &error) ||
        !reader.select(QString(), &error)) {
      if (!reject(std::move(initiator), error))
        run_->fail(QStringLiteral("%1 (FeatureReader): %2").arg(node_->name, error));
      return;
    }
    EngineFeature f;
    while (!run_->failed() && reader.next(&f, &error)) {
      // A port named after the feature type wins. Otherwise the first output that is neither
      // "Summary" nor starts with "<" is taken: with Summary, <Rejected>, Roads, a "Rails" feature
      // leaves by output 2. Output 0 is the last resort.
      int port = output(f.featureType);
      if (port < 0)
        for (int i = 0; i < outputCount() && port < 0; ++i)
          if (!outputName(i).startsWith(QLatin1Char('<')) && outputName(i) != QLatin1String("Summary"))
            port = i;
      // Emits a copy, as the same feature object is handed to next() again.
      emitTo(port < 0 ? 0 : port, EngineFeature(f));
    }
    // The loop ends the same way at the end of the data and on a read failure; the error text
    // tells them apart.
    if (!error.isEmpty())
      run_->fail(QStringLiteral("%1 (FeatureReader): %2").arg(node_->name, error));
  }
};

class FeatureWriter : public EngineTransformer
{
public:
  bool prepare(QString* error) override
  {
    // Opened here and not at the first feature, so that a bad format or path stops the run before
    // any feature moves.
    const QString path = run_->resolvePath(parameter(QStringLiteral("DATASET")));
    QString reason;
    if (!writer_.open(parameter(QStringLiteral("FORMAT")), path, {}, &reason)) {
      *error = QStringLiteral("%1 (FeatureWriter): %2").arg(node_->name, reason);
      return false;
    }
    return true;
  }
  void input(int, EngineFeature&& f) override
  {
    QString error;
    if (!writer_.write(f, &error))
      run_->fail(QStringLiteral("%1 (FeatureWriter): %2").arg(node_->name, error));
  }
  void finish() override
  {
    // A run that has already failed must not commit what was written.
    if (run_->failed())
      return;
    QString error;
    if (!writer_.commit(&error)) {
      run_->fail(QStringLiteral("%1 (FeatureWriter): %2").arg(node_->name, error));
      return;
    }
    // Sent only after the commit succeeded, so whatever follows can rely on the dataset being
    // finished. Without a Summary port it leaves by output 0.
    EngineFeature summary;
    summary.featureType = QStringLiteral("Summary");
    summary.attributes.append({QStringLiteral("_dataset"), writer_.path()});
    summary.attributes.append({QStringLiteral("_total_features_written"), qlonglong(writer_.written())});
    emitTo(std::max(0, output(QStringLiteral("Summary"))), std::move(summary));
  }

private:
  DatasetWriter writer_;
};

// SQL over the features it received: each feature type a table of an
// in-memory dataset, queried with OGR's SQLite dialect.
class InlineQuerier : public EngineTransformer
{
public:
  // The dataset is null when prepare() did not run or failed to create it.
  ~InlineQuerier() override
  {
    if (dataset_)
      GDALClose(dataset_);
  }
  bool prepare(QString* error) override
  {
    sql_ = parameter(QStringLiteral("TABLE_DEF")).trimmed();
    // The drivers must be registered before one can be looked up by name.
    GDALAllRegister();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("Memory");
    dataset_ = driver ? driver->Create("", 0, 0, 0, GDT_Unknown, nullptr) : nullptr;
    if (!dataset_) {
      *error = QStringLiteral("%1 (InlineQuerier): no in-memory dataset: %2")
                   .arg(node_->name, QString::fromUtf8(CPLGetLastErrorMsg()));
      return false;
    }
    return true;
  }
  void input(int, EngineFeature&& f) override
  {
    // The first feature of a type creates its table, and that feature's attributes fix the columns
    // and their types. A first value of 5 makes an integer column, 5.0 held as a double a real
    // one, and a null a text one.
    OGRLayer* layer = dataset_->GetLayerByName(f.featureType.toUtf8().constData());
    if (!layer) {
      layer = dataset_->CreateLayer(f.featureType.toUtf8().constData(), nullptr, wkbUnknown, nullptr);
      for (const auto& a : std::as_const(f.attributes)) {
        const int type = a.second.typeId();
        OGRFieldDefn field(a.first.toUtf8().constData(),
                           type == QMetaType::Double                               ? OFTReal
                           : type == QMetaType::Int || type == QMetaType::LongLong ? OFTInteger64
                                                                                   : OFTString);
        layer->CreateField(&field);
      }
    }
    OGRFeature out(layer->GetLayerDefn());
    for (const auto& a : std::as_const(f.attributes)) {
      const int i = out.GetFieldIndex(a.first.toUtf8().constData());
      // An attribute without a column is skipped, and a null leaves its field unset, which the
      // query sees as NULL.
      if (i < 0 || a.second.isNull())
        continue;
      if (a.second.typeId() == QMetaType::Double)
        out.SetField(i, a.second.toDouble());
      else if (a.second.typeId() == QMetaType::Int || a.second.typeId() == QMetaType::LongLong)
        out.SetField(i, GIntBig(a.second.toLongLong()));
      else
        out.SetField(i, a.second.toString().toUtf8().constData());
    }
    if (layer->CreateFeature(&out) != OGRERR_NONE)
      run_->fail(QStringLiteral("%1 (InlineQuerier): a feature cannot be kept: %2")
                     .arg(node_->name, QString::fromUtf8(CPLGetLastErrorMsg())));
  }
  void finish() override
  {
    // The query waits until here so that it sees the rows of all features received.
    if (sql_.isEmpty() || run_->failed())
      return;
    // Clears older messages, so that the text reported below does not come from an earlier GDAL
    // call.
    CPLErrorReset();
    OGRLayer* result = dataset_->ExecuteSQL(sql_.toUtf8().constData(), nullptr, "SQLITE");
    if (!result) {
      run_->fail(QStringLiteral("%1 (InlineQuerier): the query failed: %2")
                     .arg(node_->name, QString::fromUtf8(CPLGetLastErrorMsg())));
      return;
    }
    const int port = std::max(0, output(QStringLiteral("Result")));
    OGRFeature* row = nullptr;
    while ((row = result->GetNextFeature()) != nullptr) {
      EngineFeature f;
      f.featureType = QStringLiteral("Result");
      for (int i = 0; i < row->GetFieldCount(); ++i) {
        const QString name = QString::fromUtf8(row->GetFieldDefnRef(i)->GetNameRef());
        // A null column is still appended, so each row carries the full set of result columns.
        if (!row->IsFieldSetAndNotNull(i))
          f.attributes.append({name, QVariant()});
        else if (row->GetFieldDefnRef(i)->GetType() == OFTReal)
          f.attributes.append({name, row->GetFieldAsDouble(i)});
        else if (row->GetFieldDefnRef(i)->GetType() == OFTInteger ||
                 row->GetFieldDefnRef(i)->GetType() == OFTInteger64)
          f.attributes.append({name, qlonglong(row->GetFieldAsInteger64(i))});
        else
          f.attributes.append({name, QString::fromUtf8(row->GetFieldAsString(i))});
      }
      // GetNextFeature() hands over ownership, so each row is freed once its values are copied.
      OGRFeature::DestroyFeature(row);
      emitTo(port, std::move(f));
    }
    // The result layer belongs to the query and must be released before the destructor closes the
    // dataset.
    dataset_->ReleaseResultSet(result);
  }

private:
  GDALDataset* dataset_ = nullptr;
  QString sql_;
};

// The rows of a table parameter: one line a row, the cells encoded and
// joined by blanks.
QList<QStringList> tableRows(const QString& value)
{
  QList<QStringList> rows;
  // Splitting comes before decoding, so an encoded blank inside a cell does not break it in two.
  // Empty cells are kept to hold the positions: "a", two blanks, "c" gives "a", "" and "c".
  for (const QString& line : lines(value)) {
    QStringList cells;
    for (const QString& cell : line.split(QLatin1Char(' ')))
      cells << ui::core::vexParsableTextDecode(cell);
    rows << cells;
  }
  return rows;
}

// Sets the output attribute from the map's first row whose source value
// equals the feature's; without a match, the default value (when there is
// one).
class AttributeValueMapper : public EngineTransformer
{
public:
  bool prepare(QString*) override
  {
    source_ = parameter(QStringLiteral("SOURCE_ATTR"));
    output_ = parameter(QStringLiteral("OUTPUT_ATTR"));
    rows_ = tableRows(parameter(QStringLiteral("VALUE_MAP")));
    fallback_ = parameter(QStringLiteral("DEFAULT_OUTPUT"));
    return true;
  }
  void input(int, EngineFeature&& f) override
  {
    const QString value = f.value(source_).toString();
    // Values are compared as text, so the number 5 matches a cell "5" but not "5.0". A missing
    // attribute reads as empty text and matches a row whose first cell is empty.
    const auto match = std::find_if(rows_.cbegin(), rows_.cend(),
                                    [&value](const QStringList& row) { return row.value(0) == value; });
    if (match != rows_.cend())
      f.setValue(output_, match->value(1));
    else if (!fallback_.isEmpty())
      f.setValue(output_, fallback_);
    emitTo(0, std::move(f));
  }

private:
  QString source_;
  QString output_;
  QList<QStringList> rows_;
  QString fallback_;
};

// Sets the output attribute from the first range (from inclusive, to
// exclusive, an empty bound open) that holds the feature's number.
class AttributeRangeMapper : public EngineTransformer
{
public:
  bool prepare(QString* error) override
  {
    source_ = parameter(QStringLiteral("SOURCE_ATTR"));
    output_ = parameter(QStringLiteral("OUTPUT_ATTR"));
    fallback_ = parameter(QStringLiteral("DEFAULT_OUTPUT"));
    // Bounds are converted once here, so a bad one such as "ten" fails the run before features
    // flow. A cell missing from a short row counts as empty, which leaves that bound open.
    for (const QStringList& row : tableRows(parameter(QStringLiteral("RANGES")))) {
      Range range;
      bool fromOk = true;
      bool toOk = true;
      if (!row.value(0).isEmpty())
        range.from = row.value(0).toDouble(&fromOk);
      if (!row.value(1).isEmpty())
        range.to = row.value(1).toDouble(&toOk);
      if (!fromOk || !toOk) {
        *error = QStringLiteral("%1 (%2): the range \"%3\" to \"%4\" is not a pair of numbers")
                     .arg(node_->name, node_->type, row.value(0), row.value(1));
        return false;
      }
      range.value = row.value(2);
      ranges_ << range;
    }
    return true;
  }
  void input(int, EngineFeature&& f) override
  {
    bool isNumber = false;
    const double number = f.value(source_).toDouble(&isNumber);
    // With the ranges 0 to 10 and 10 to 20, the number 10 falls in the second. A value that is no
    // number matches nothing, not even a range open at both ends, and gets the default.
    const auto match = std::find_if(ranges_.cbegin(), ranges_.cend(), [&](const Range& r) {
      return isNumber && (!r.from || number >= *r.from) && (!r.to || number < *r.to);
    });
    if (match != ranges_.cend())
      f.setValue(output_, match->value);
    else if (!fallback_.isEmpty())
      f.setValue(output_, fallback_);
    emitTo(0, std::move(f));
  }

private:
  struct Range
  {
    // Optional, because 0 is a valid bound and could not also mean an open one.
    std::optional<double> from;
    std::optional<double> to;
    QString value;
  };
  QString source_;
  QString output_;
  QList<Range> ranges_;
  QString fallback_;
};

// What a transformer this engine cannot run needs.
QString missingLibrary(const QString& type)
{
  if (type == QLatin1String("RCaller"))
    return QStringLiteral("it needs R, which this engine does not have");
  if (type == QLatin1String("MapnikRasterizer"))
    return QStringLiteral("it needs Mapnik, which this engine does not have");
  if (type == QLatin1String("PDFPageFormatter"))
    return QStringLiteral("it needs a PDF engine, which this engine does not have");
  if (type == QLatin1String("MapTextLabeller"))
    return QStringLiteral("it needs a label placement engine, which this engine does not have");
  if (type == QLatin1String("PythonCaller") || type == QLatin1String("PythonCreator"))
    return QStringLiteral("it needs a Python interpreter, which this engine does not have");
  // Empty tells create() that the type is not one of these, and it then picks another reason.
  return QString();
}

} // namespace

// Type names match in exact case. The object returned has no node or run yet: attach() must come
// before prepare(), which reads parameters through node_. The reason is written only when null is
// returned.
std::unique_ptr<EngineTransformer> EngineTransformer::create(const TranslationFile::Node& node,
                                                             QString* whyNot)
{
  const QString& type = node.type;
  if (type == QLatin1String("AttributeManager"))
    return std::make_unique<AttributeManager>();
  if (type == QLatin1String("Tester"))
    return std::make_unique<Tester>();
  if (type == QLatin1String("Calculator"))
    return std::make_unique<Calculator>();
  if (type == QLatin1String("Creator"))
    return std::make_unique<Creator>();
  if (type == QLatin1String("Logger"))
    return std::make_unique<Logger>();
  if (type == QLatin1String("Inspector"))
    return std::make_unique<Inspector>();
  if (type == QLatin1String("Junction") || type == QLatin1String("PortRenamer"))
    return std::make_unique<PassThrough>();
  if (type == QLatin1String("Terminator"))
    return std::make_unique<Terminator>();
  if (type == QLatin1String("VariableSetter"))
    return std::make_unique<VariableSetter>();
  if (type == QLatin1String("VariableRetriever"))
    return std::make_unique<VariableRetriever>();
  if (type == QLatin1String("Clipper"))
    return std::make_unique<Clipper>();
  if (type == QLatin1String("FeatureReader"))
    return std::make_unique<FeatureReader>();
  if (type == QLatin1String("FeatureWriter"))
    return std::make_unique<FeatureWriter>();
  if (type == QLatin1String("InlineQuerier"))
    return std::make_unique<InlineQuerier>();
  if (type == QLatin1String("AttributeValueMapper"))
    return std::make_unique<AttributeValueMapper>();
  if (type == QLatin1String("AttributeRangeMapper"))
    return std::make_unique<AttributeRangeMapper>();
  // The most specific reason wins: a known missing dependency, then a custom transformer without
  // its definition, then an unknown type.
  const QString missing = missingLibrary(type);
  *whyNot = !missing.isEmpty() ? missing
            : !node.subDocument.isEmpty()
                ? QStringLiteral("the workspace holds no definition of the custom transformer %1")
                      .arg(node.subDocument)
                : QStringLiteral("this engine does not know the transformer type %1").arg(type);
  return nullptr;
}
