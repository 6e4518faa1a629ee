#pragma once
// The parameter form of a dataset that can fan out: while the fan-out
// switch ("FANOUT_GROUP") is on, the dataset path gives way to a
// destination directory ("FANOUT_DIR") and a file-name expression
// ("FANOUT_EXPRESSION"), both derived from the path when switched on.

#include "qvexext/qvexqueryview.h"

#include <QString>

class QVEXParameter;

class EditDatasetQueryView : public QVEXQueryView
{
  Q_OBJECT
public:
  // Takes the form over as QVEXQueryView does; the form may lack any of
  // the four fields, which are then left alone.
  EditDatasetQueryView(ui::param::model::Form* form, const QString& datasetParameterName, QWidget* parent);
  ~EditDatasetQueryView() override;

  // "/out/data.tar.gz" gives "/out" and "data.tar.gz"; a path without a
  // suffix is all directory, a bare file name has no directory.
  static void splitFanoutPath(const QString& path, QString& directory, QString& expression);

public slots:
  void onFanoutModeChanged(const QString& value);

private:
  // Shows or hides a field with its label and takes its validator into
  // or out of the view's validation set; hidden fields give no value.
  void showField(const QString& name, bool shown);
  void connectSwitch();

  QString m_datasetParameter;
};
