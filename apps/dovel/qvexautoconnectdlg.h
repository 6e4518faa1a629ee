#pragma once
// "Auto Connect": the writer a transformer's outputs are connected to, and
// whether feature types that writer lacks are made new, copying the schema
// of a chosen feature type. Used by the transformer's Auto Connect command.

#include "dovobjprops.h"

#include "qvexext/qvexdialog.h"

#include <QString>

class DovMainDoc;
class QComboBox;

class QVEXAutoConnectDlg : public QVEXDialog
{
  Q_OBJECT
public:
  QVEXAutoConnectDlg(DovMainDoc* mainDocument, QWidget* parent);

  // The chosen writer's dataset keyword.
  QString writerKeyword() const;
  // With "Yes, make new feature types": the feature type whose schema new
  // writer feature types copy; otherwise the invalid id.
  DovObjectID featureTypeToCopy() const;

  QComboBox* writerChoice() const { return m_writer; }
  QComboBox* makeNewChoice() const { return m_makeNew; }
  QComboBox* featureTypeChoice() const { return m_featureType; }

  // Refuses "Yes" without a feature type (also when answered by a script).
  void done(int result) override;

private:
  QComboBox* m_writer;
  QComboBox* m_makeNew;
  QComboBox* m_featureType;
};
