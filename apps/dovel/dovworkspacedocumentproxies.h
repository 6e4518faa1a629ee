#pragma once
// The small relays through which navigator items, which are no Qt objects,
// signal: the items emit through them, the root forwards to the model, and
// the model rebuilds the tree.

#include "dovworkspacedocumentitem.h"

#include <QObject>
#include <QString>

class DovWorkspaceDocumentRootProxy : public QObject
{
  Q_OBJECT
public:
  explicit DovWorkspaceDocumentRootProxy(QObject* parent = nullptr) : QObject(parent) {}

signals:
  void bookmarkSortToggled();
  void searchRequested();
  void showParameterReferences(bool show, QString name, GlobalParameterKind kind);
  void showConnectionReferences(bool show, QString name);
};

class DovWorkspaceDocumentShowResourceRefsProxy : public QObject
{
  Q_OBJECT
public:
  explicit DovWorkspaceDocumentShowResourceRefsProxy(QObject* parent = nullptr) : QObject(parent) {}

signals:
  void updateShowParamRef(bool show, QString name, GlobalParameterKind kind);
  void updateShowConnRef(bool show, QString name);
};

class DovWorkspaceDocumentBookmarkSortProxy : public QObject
{
  Q_OBJECT
public:
  explicit DovWorkspaceDocumentBookmarkSortProxy(QObject* parent = nullptr) : QObject(parent) {}

signals:
  void sortToggled(bool checked);
};

class DovWorkspaceDocumentSearchProxy : public QObject
{
  Q_OBJECT
public:
  explicit DovWorkspaceDocumentSearchProxy(QObject* parent = nullptr) : QObject(parent) {}

signals:
  void searched();
};
