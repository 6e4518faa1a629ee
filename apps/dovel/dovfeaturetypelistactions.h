#pragma once
// The Readers and Writers menus' commands over many feature types or
// datasets at once, each chosen in a list and recorded as one history
// entry: delete feature types, delete readers or writers, enable or disable
// feature types, and move writer feature types to another writer.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovRemoveFeatureTypesAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DovRemoveFeatureTypesAction(bool readerMode, QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  bool m_readerMode;
};

class DovRemoveDatasetAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DovRemoveDatasetAction(bool readerMode, QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  bool m_readerMode;
};

class DovEnableDisableFeatureTypesAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DovEnableDisableFeatureTypesAction(bool readerMode, QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  bool m_readerMode;
};

class DovWritersMoveFeatureTypesAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovWritersMoveFeatureTypesAction(QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;
};
