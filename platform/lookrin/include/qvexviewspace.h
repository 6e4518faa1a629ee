#pragma once
// A viewspace: the datasets of the viewer's views, as a host hands them to
// the data-inspection program in a ".vjv" file.

#include <QList>
#include <QString>
#include <QStringList>

class QVEXViewspace
{
public:
  struct Dataset
  {
    QString format;
    QString dataset;
    QStringList parameters;
    bool operator==(const Dataset& o) const
    {
      return format == o.format && dataset == o.dataset && parameters == o.parameters;
    }
  };
  struct View
  {
    QList<Dataset> datasets;
  };

  void setWorkingDirectory(const QString& folder) { workingDirectory_ = folder; }
  QString workingDirectory() const { return workingDirectory_; }
  QList<View>& views() { return views_; }
  const QList<View>& views() const { return views_; }
  void addDataset(View& view, const QString& format, const QString& dataset, const QStringList& parameters);
  // By the view's index; an index without a view is ignored.
  void addDataset(int view, const QString& format, const QString& dataset, const QStringList& parameters);
  // The viewer deletes the datasets when it closes.
  void setCleanUp(bool on) { cleanUp_ = on; }
  bool cleanUp() const { return cleanUp_; }

private:
  QString workingDirectory_;
  QList<View> views_;
  bool cleanUp_ = false;
};
