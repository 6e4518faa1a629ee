#pragma once
// The workspace's main document: everything of DovDoc plus readers and
// writers (datasets, each identified by a keyword).

#include "dovdoc.h"
#include "dovmanagers.h"

#include <QHash>
#include <QStringList>

class DovMainDoc : public DovDoc
{
public:
  explicit DovMainDoc(DovSuperDoc* parent);
  ~DovMainDoc() override;

  // Keywords in document order (readers include schema readers).
  QStringList readers() const;
  QStringList writers() const;
  QStringList keywords(bool readers, bool writers) const;
  bool isReader(const QString& keyword) const;
  bool isWriter(const QString& keyword) const;
  bool hasReaders() const;
  bool hasWriters() const;

  QString primaryReader() const;
  void setPrimaryReader(const QString& keyword);

  // The header lines of the datasets.
  HeaderMgr* headerMgr() const { return &m_headerMgr; }

  QHash<QString, QString> keywordTable;
  bool singleFileOutput = false;
  bool featureTypesToReadFlag = false;

private:
  QString m_primaryReader;
  mutable HeaderMgr m_headerMgr;
};
