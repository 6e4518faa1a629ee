#pragma once
// "AutoConnect": the writer a transformer's outputs are connected to, and
// whether feature types that writer lacks are made new, copying the
// attributes of a chosen feature type. Used by the transformer's Auto
// Connect command, which reads the answers after acceptance.

#include "dovobjprops.h"

#include "qvexext/qvexdialog.h"

#include <QHash>
#include <QString>

class DovMainDoc;
class DovRecordNode;
class QComboBox;
class QLabel;
class QRadioButton;

class QVEXAutoConnectDlg : public QVEXDialog
{
  Q_OBJECT
public:
  QVEXAutoConnectDlg(DovMainDoc* mainDocument, QWidget* parent);

  // The chosen writer's dataset keyword; empty until accepted.
  QString writerKeyword() const { return m_writerKeyword; }
  // The feature type whose attributes new writer feature types copy; null
  // when "No" was chosen (or before acceptance).
  DovRecordNode* cloneSource() const { return m_cloneSource; }
  // The same as an id (the invalid id for none).
  DovObjectID featureTypeToCopy() const;

  QComboBox* writerChoice() const { return m_writers; }
  QComboBox* cloneChoice() const { return m_clones; }
  QRadioButton* cloneNo() const { return m_no; }
  QRadioButton* cloneYes() const { return m_yes; }
  QLabel* cloneLabel() const { return m_cloneLabel; }

  void setVisible(bool visible) override;
  // A script's acceptance goes through the same checks as OK.
  void done(int result) override;

public slots:
  void onOK();
  void onRadioChanged(bool on);

private:
  QComboBox* m_writers;
  QRadioButton* m_no;
  QRadioButton* m_yes;
  QLabel* m_cloneLabel;
  QComboBox* m_clones;
  DovMainDoc* m_mainDocument;
  DovRecordNode* m_cloneSource = nullptr;
  QHash<QString, DovRecordNode*> m_featureTypes;
  QString m_writerKeyword;
  QHash<QString, QString> m_writerKeywords;
  bool m_checking = false;
};
