#pragma once
// The format of one dataset of the main document as the feature-type
// property pages and the parameter contexts see it. The caller owns it.

#include <QList>
#include <QPair>
#include <QString>

class DovMainDoc;
class VEXDataTypeMgr;

class DovVEXFormat
{
public:
  // `keyword` names a reader or writer of the document.
  DovVEXFormat(DovMainDoc* document, const QString& keyword);
  ~DovVEXFormat();

  QString keyword() const { return m_keyword; }
  // The dataset's format; empty when the document has no such dataset.
  QString formatName() const;
  bool isReader() const;
  // The super document's data type manager for the format and side; null
  // when the format is unknown.
  VEXDataTypeMgr* dataTypeMgr() const;
  // The dataset's definition-line settings (name, value).
  QList<QPair<QString, QString>> deflineSettings() const;

private:
  DovMainDoc* m_document;
  QString m_keyword;
};
