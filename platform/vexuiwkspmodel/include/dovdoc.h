#pragma once
// One document of a super document: the network drawn on one canvas (the
// main workspace or a custom transformer's definition). Owns its notifier,
// its global parameter manager and its document settings.

#include "dovobjprops.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <memory>

class DovSuperDoc;
class DovDocAppNotifier;
class GlobalParameterMgr;

// One document setting as it is stored and written.
struct DovDocumentSetting {
  QString name;
  QString value;
  QString guiLine;       // empty: the built-in definition
  QString defaultValue;
  bool operator==(const DovDocumentSetting& o) const
  {
    return name == o.name && value == o.value && guiLine == o.guiLine && defaultValue == o.defaultValue;
  }
};

class DovDoc
{
public:
  virtual ~DovDoc();
  DovDoc(const DovDoc&) = delete;
  DovDoc& operator=(const DovDoc&) = delete;

  // Unique within the super document; the main document is always "Main".
  QString title() const;
  DovSuperDoc* parent() const;
  QString guid() const;
  void setGuid(const QString& guid);
  bool isVisible() const;
  void setVisible(bool visible);
  // Never null.
  DovDocAppNotifier* appNotifier() const;
  // The document's change notification; bumps the revision.
  void notifyDocumentChanged(bool structural);
  int revision() const;
  int zoomScale() const;
  void setZoomScale(int percent);
  QPointF viewPosition() const;
  void setViewPosition(QPointF position);
  bool isDataVirtualizationWorkspace() const;
  // "VEX_NAMES_ENCODING", "UTF-8" when unset.
  QString vexNamesEncoding() const;
  // Persistent key of the document (saved as UID).
  QString persistentKey() const;

  bool routingWarningShown = false;
  bool featureTypeChoice = false;
  QStringList workspaceParameterNamesToMerge;

  // Document settings are the document's parameters.
  GlobalParameterMgr* globalParameterMgr() const;
  QString parameterValue(const QString& name, int level) const;
  void setParameterValue(const QString& name, const QString& value, bool notify);
  QStringList parameterNames() const;
  QString unpackValue(const QString& value, int level) const;
  QString packValue(const QString& value) const;
  QHash<QString, QString> metadataValues() const;
  bool metadataValuesDiffer(const QHash<QString, QString>& values) const;
  // Whole settings in document order (readers, writers, dumps).
  QList<DovDocumentSetting> settings() const;
  void setSettingDefinition(const QString& name, const QString& guiLine, const QString& defaultValue);

protected:
  DovDoc(DovSuperDoc* parent, const QString& title);

private:
  friend class DovSuperDoc;
  friend class DovWorkspaceXml;
  int settingIndex(const QString& name) const;

  // Declared first so that it is destroyed last.
  std::unique_ptr<DovDocAppNotifier> m_notifier;
  DovSuperDoc* m_parent;
  QString m_title;
  QString m_guid;
  QString m_key;
  bool m_visible = true;
  int m_zoomScale = 100;
  QPointF m_viewPosition;
  int m_revision = 0;
  QList<DovDocumentSetting> m_settings;
  std::unique_ptr<GlobalParameterMgr> m_globalParameters;
};
