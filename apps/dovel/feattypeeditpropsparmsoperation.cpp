/*
 * Writes the new or old value of each listed format parameter through the schema adapter; a null
 * list writes nothing.
 */
#include "feattypeeditpropsparmsoperation.h"

#include "dovvexschema.h"

#include "featuretypeeditrecords.h"

FeatTypeEditPropsParmsOperation::FeatTypeEditPropsParmsOperation(QList<FormatParameterEdit>* edits)
    : m_edits(edits)
{}

// The list holds its edits by value, so this one delete frees them too.
FeatTypeEditPropsParmsOperation::~FeatTypeEditPropsParmsOperation() { delete m_edits; }

void FeatTypeEditPropsParmsOperation::apply(DovVEXSchema& schema)
{
  if (m_edits)
    for (const FormatParameterEdit& edit : std::as_const(*m_edits))
      schema.setDeflineParm(edit.name, edit.newValue);
}

void FeatTypeEditPropsParmsOperation::revert(DovVEXSchema& schema)
{
  if (m_edits)
    for (const FormatParameterEdit& edit : std::as_const(*m_edits))
      schema.setDeflineParm(edit.name, edit.oldValue);
}
