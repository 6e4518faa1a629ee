#pragma once
// The parameter-form context of one dataset (reader or writer) of the main
// document: the attributes its parameters may pick from, in natural order.

#include "basicdoveluicontext.h"

class DovMainDoc;

class DovDatasetUIContext : public BasicDovelUIContext
{
public:
  DovDatasetUIContext(DovMainDoc* document, const QString& keyword, const QString& title);

  QList<vxw::AttributeDef> getAttributeList() const override;

private:
  DovMainDoc* m_document; // not owned
  QString m_keyword;
};
