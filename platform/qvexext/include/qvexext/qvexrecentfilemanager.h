#pragma once
// The recent-file list of a program, kept in that program's settings.
// Style 1 stores paths under "<key>1", "<key>2", ... (key "Recent File
// List/File"); style 0 stores records under "RecentFiles/Records/1", ...
// with the dataset text and its format. Newest first; the length is capped
// at the value under maxKey (default 10).

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QSettings;

class QVEXRecentFileManager : public QObject
{
  Q_OBJECT
public:
  QVEXRecentFileManager(int style, const QString& applicationName, const QString& key, const QString& maxKey,
                        QObject* parent = nullptr);

  // Moves the path to the front (adding it when absent) and caps the list.
  void addRecentFile(const QString& path);
  // The record form of style 0: the datasets with their format.
  void addRecentFile(const QString& format, const QString& datasets, const QStringList& extra, bool flag);
  void removeRecentFile(const QString& path);
  int indexOfRecentFile(const QString& path) const; // 1-based, -1 when absent
  QString getRecentFile(int index) const;           // 1-based, "" when absent
  QString getRecentFileFormat(int index) const;     // style 0; "" otherwise
  int count() const;
  // The most entries the list keeps (the value under maxKey, default 10).
  int numRecentMenuItems() const;

  int style() const { return style_; }
  static constexpr int kDefaultMaximum = 10;

signals:
  void recentFilesChanged();

private:
  struct Entry
  {
    QString path;
    QString format;
    QStringList extra;
    bool flag = false;
  };
  QList<Entry> load() const;
  void store(const QList<Entry>& entries);
  QSettings* openSettings() const;

  int style_;
  QString applicationName_;
  QString key_;
  QString maxKey_;
};
