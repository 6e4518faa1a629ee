/*
 * Compares two encodings once, on construction, and tests a dataset's names only if they differ.
 * Each name is validated against the workspace encoding, and the first bad one of a definition
 * leads to a question; refusing deletes the dataset and ends the check with false.
 */
#include "dovschemanamesencodingcheck.h"

#include "dovfeaturetype.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "tmk/encoding.h"
#include "ui/prompter/encodingwarning.h"
#include "vexuicore/text.h"

#include <QCoreApplication>

DovSchemaNamesEncodingCheck::DovSchemaNamesEncodingCheck(DovMainDoc* document,
                                                         const QString& schemaNamesEncoding)
    : m_document(document)
{
  // m_mismatch stays false here, so checkDataset returns true before it touches a null document.
  if (!document || schemaNamesEncoding.isEmpty())
    return;
  const tmk::ex::Encoding schema = tmk::ex::Encoding::fromName(schemaNamesEncoding.toLatin1(), std::nothrow);
  m_encoding = document->vexNamesEncoding();
  const tmk::ex::Encoding names = tmk::ex::Encoding::fromName(m_encoding.toLatin1(), std::nothrow);
  m_mismatch = schema.type() != tmk::ex::EncodingType::Unknown &&
               names.type() != tmk::ex::EncodingType::Unknown &&
               schema.evaluate().type() != names.evaluate().type();
}

bool DovSchemaNamesEncodingCheck::checkDataset(const QString& keyword)
{
  if (!m_mismatch)
    return true;
  const tmk::ex::Encoding encoding = tmk::ex::Encoding::fromName(m_encoding.toLatin1(), std::nothrow);
  for (DovRecordNode* node : m_document->recordNodeMgr()->getList(keyword)) {
    // One question per definition at most: its name first, then its
    // attributes.
    QStringList names{node->name()};
    if (DovFeatureType* featureType = node->featureType())
      names << featureType->attributeNames();
    for (int i = 0; i < names.size(); ++i) {
      if (ui::core::validateEncoding(names.at(i), encoding))
        continue;
      // If only the last of "Roads", "id" and a third name fails, the question comes at i = 2, so
      // the third argument is false. Going on skips the rest of this definition, while later ones
      // may still ask.
      if (ui::prompter::ignoreEncodingMismatchWarning(encoding, names.at(i), i == 0, nullptr))
        break;
      // The nodes of the list being walked are deleted here, so the method must return at once.
      removeDataset(m_document, keyword);
      return false;
    }
  }
  return true;
}

void DovSchemaNamesEncodingCheck::removeDataset(DovMainDoc* document, const QString& keyword)
{
  const QList<DovRecordNode*> doomed = document->recordNodeMgr()->getList(keyword);
  for (DovRecordNode* node : doomed)
    delete node;
  document->removeDatasetWithKeyword(keyword, false);
}

QString DovSchemaNamesEncodingCheck::abortMessage()
{
  return QCoreApplication::translate(
      "ControlFile", "Load operation aborted by user because of mismatch between schema names encoding.");
}
