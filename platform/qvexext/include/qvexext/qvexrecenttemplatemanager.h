#pragma once
// The recent-template list: (path, text) pairs, newest first, kept in the
// program's settings ("<listName>/File<n>" paths, "<listName2>/File<n>"
// texts). add/remove change the list in memory; commit() writes it and
// reload() reads it back.

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class QVEXRecentTemplateManager : public QObject
{
  Q_OBJECT
public:
  QVEXRecentTemplateManager(const QString& applicationName, const QString& listName, const QString& listName2,
                            const QString& maxKey, QObject* parent = nullptr);

  void add(const QString& path, const QString& text);
  void remove(const QString& path);
  void commit();
  void reload();
  QList<QPair<QString, QString>> entries() const { return entries_; }
  int maximum() const;

private:
  QString applicationName_;
  QString listName_;
  QString listName2_;
  QString maxKey_;
  QList<QPair<QString, QString>> entries_;
};
