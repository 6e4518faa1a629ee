/*
 * setModified() stores the flag and calls revalidate(); validate() reports the flag as validity
 * and clears the message when unmodified.
 */
#include "qvexmodifiedvalidator.h"

QVEXModifiedValidator::QVEXModifiedValidator(QObject* parent) : ui::param::model::Validator(parent)
{
  setValid(false);
}

void QVEXModifiedValidator::validate()
{
  if (!m_modified)
    setMessage(QString());
  setValid(m_modified);
}

void QVEXModifiedValidator::setModified(bool modified)
{
  m_modified = modified;
  revalidate();
}
