// InlineQuerier: SQL over the features that reached it.

#include "startertransformers.h"

#include <algorithm>

#include <cpl_error.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

namespace {

// SQL over the features it received: each feature type a table of an
// in-memory dataset, queried with OGR's SQLite dialect.
class InlineQuerier : public EngineTransformer
{
public:
  ~InlineQuerier() override
  {
    if (dataset_)
      GDALClose(dataset_);
  }
  bool prepare(QString* error) override
  {
    sql_ = parameter(QStringLiteral("TABLE_DEF")).trimmed();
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
    if (sql_.isEmpty() || run_->failed())
      return;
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
      OGRFeature::DestroyFeature(row);
      emitTo(port, std::move(f));
    }
    dataset_->ReleaseResultSet(result);
  }

private:
  GDALDataset* dataset_ = nullptr;
  QString sql_;
};

} // namespace

std::unique_ptr<EngineTransformer> makeInlineQuerier() { return std::make_unique<InlineQuerier>(); }
