#pragma once
// The reader settings of a command that opens a dataset.

#include <QString>
#include <QStringList>

namespace ui::cmd {

class Reader
{
public:
  virtual ~Reader();

  void setFormatName(const QString& format) { format_ = format; }
  void setDatasetName(const QString& dataset) { dataset_ = dataset; }
  // Name/value pairs.
  void setDirectives(const QStringList& pairs) { directives_ = pairs; }
  void setParameters(const QStringList& pairs) { parameters_ = pairs; }
  void setOpenDatasetEnabled(bool on) { openDataset_ = on; }
  void setKeepReaderAliveEnabled(bool on) { keepReaderAlive_ = on; }
  void setCacheFeaturesEnabled(bool on) { cacheFeatures_ = on; }
  void setKeepDatasetOpenEnabled(bool on) { keepDatasetOpen_ = on; }

  QString formatName() const { return format_; }
  QString datasetName() const { return dataset_; }
  QStringList directives() const { return directives_; }
  QStringList parameters() const { return parameters_; }
  bool openDatasetEnabled() const { return openDataset_; }
  bool keepReaderAliveEnabled() const { return keepReaderAlive_; }
  bool cacheFeaturesEnabled() const { return cacheFeatures_; }
  bool keepDatasetOpenEnabled() const { return keepDatasetOpen_; }

private:
  QString format_;
  QString dataset_;
  QStringList directives_;
  QStringList parameters_;
  bool openDataset_ = false;
  bool keepReaderAlive_ = false;
  bool cacheFeatures_ = false;
  bool keepDatasetOpen_ = false;
};

} // namespace ui::cmd
