#pragma once
// The help engine over the help fixture (<fixtures>/help/keywords.json, a
// JSON object keyword -> page file, and the pages). Nothing is fetched.

#include <QHash>
#include <QObject>
#include <QString>

class QVEXHelpEngine : public QObject
{
  Q_OBJECT
public:
  static QVEXHelpEngine* instance();

  // "file://<fixtures>/help/<page>" or "" when unknown.
  QString keywordData(const QString& keyword, bool flag1 = false, bool flag2 = false) const;
  void addKeywordForHtml(const QString& keyword, const QString& html);
  bool isKeywordForHtml(const QString& keyword) const;
  // The page registered with addKeywordForHtml; empty when none.
  QString htmlForKeyword(const QString& keyword) const;
  // True from the first instance() until helpInitialized is emitted: the
  // keywords are read, but a caller that asks this early waits for the
  // signal, as it must for a help index that is still being built.
  bool isInitializing() const { return initializing_; }
  bool isHelpAvailable() const;

signals:
  // Emitted once, queued, after the first instance().
  void helpInitialized(bool available);

private:
  QVEXHelpEngine();
  void loadKeywords();

  bool initializing_ = true;
  QString helpFolder_;
  QHash<QString, QString> keywords_;
  QHash<QString, QString> htmlKeywords_;
};

// The status line the programs log once help is known to be there or not.
QString QVEXHelpStatusMessage(bool available);

// Whether help pages come only from the local help (setting "UseOnlyLocalHelp").
bool QVEXUseOfflineHelp();
void QVEXSetUseOfflineHelp(bool offline);

// The local socket the help viewer listens on: "vexhelp-" + the user name in
// the user's private channel folder ("" when that folder cannot be had).
QString QVEXHelpAppSocketName();
