/*
 * Looks up one format's name, direction, type manager and settings in the main document by keyword
 * on each call, keeping no copy; a null document gives empty, false or null results.
 */
#include "dovvexformat.h"

#include "dovmaindoc.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"

DovVEXFormat::DovVEXFormat(DovMainDoc* document, const QString& keyword)
    : m_document(document), m_keyword(keyword)
{}

DovVEXFormat::~DovVEXFormat() = default;

QString DovVEXFormat::formatName() const
{
  return m_document ? m_document->keywordFormat(m_keyword) : QString();
}

bool DovVEXFormat::isReader() const { return m_document && m_document->isReader(m_keyword); }

VEXDataTypeMgr* DovVEXFormat::dataTypeMgr() const
{
  DovSuperDoc* super = m_document ? m_document->parent() : nullptr;
  const QString format = formatName();
  // The super document creates and stores a manager for a format it has not met, so an empty name
  // must stop here or it would gain an entry.
  return super && !format.isEmpty() ? super->vexDataTypeMgr(format, isReader()) : nullptr;
}

QList<QPair<QString, QString>> DovVEXFormat::deflineSettings() const
{
  QList<QPair<QString, QString>> settings;
  if (DatasetMgr* dataset = m_document ? m_document->datasetMgr(m_keyword) : nullptr)
    for (const auto& [name, value] : dataset->properties)
      settings << qMakePair(name, value);
  return settings;
}
