#pragma once
// The settings of one reader or writer that are not its feature types: its
// name, enabled state, place in the dataset order, parameter values and
// their links to user parameters. Parameter names are kept under a key
// without the format and keyword parts, so that a snapshot of one dataset
// can be put onto a regenerated one of another keyword and format.

#include <QHash>
#include <QString>

class DatasetMgr;
class DovMainDoc;

class DatasetSettingsSnapshot
{
public:
  // How restore treats the parameters: 0 a regenerated dataset keeps its
  // generated values and takes the user's links (and hard-coded values);
  // 1 every recorded value is written back (undo and redo); 2 only the
  // links to user parameters are made again (paste).
  enum RestoreMode
  {
    CarryOver = 0,
    Exact = 1,
    RelinkOnly = 2
  };

  struct ParameterReference
  {
    QString name;
    QString value;
  };

  DatasetSettingsSnapshot(DovMainDoc* doc, const QString& keyword);

  void restore(DovMainDoc* doc, const QString& keyword, int mode) const;

  // The parameter's name without the dataset's format prefix and keyword
  // suffix; unchanged when the keyword names no dataset.
  static QString normalisedKey(DovMainDoc* doc, const QString& keyword, const QString& name);

  QString keyword;
  QString name;
  int index = -1;
  bool enabled = true;
  QHash<QString, QString> values;
  QHash<QString, ParameterReference> references;
  bool datasetValueIsReference = true;

private:
  void restoreParameters(DovMainDoc* doc, const QString& keyword, int mode) const;
  static void retypeUserParameter(DovMainDoc* doc, DatasetMgr* manager, const QString& userParameter,
                                  const QString& parameterName, const QString& value);
};
