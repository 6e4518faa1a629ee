/*
 * Keeps the highlight types of one item in a list whose last entry is the one shown. Besides the
 * list, the record remembers the comparison type that setOn() put below another highlight, so that
 * it can be restored. setDiff() has to keep the list and that saved value in step. Reading or
 * switching off an unused stack does not create the record.
 */
#include "dovhighlightstack.h"

#include "dovhighlightitem.h"

// Copies the record itself, so the two stacks change independently; an unused stack gives an
// unused copy.
DovHighlightStack::DovHighlightStack(const DovHighlightStack& other)
    : m_record(other.m_record ? std::make_unique<Record>(*other.m_record) : nullptr)
{}

DovHighlightStack& DovHighlightStack::operator=(const DovHighlightStack& other)
{
  if (this != &other)
    m_record = other.m_record ? std::make_unique<Record>(*other.m_record) : nullptr;
  return *this;
}

DovHighlightStack::~DovHighlightStack() = default;

DovHighlightStack::Record& DovHighlightStack::record()
{
  if (!m_record)
    m_record = std::make_unique<Record>();
  return *m_record;
}

const QList<int>& DovHighlightStack::types() const
{
  // Shared by the stacks without a record, so that a reference can be returned for them too.
  static const QList<int> none;
  return m_record ? m_record->types : none;
}

bool DovHighlightStack::pop()
{
  if (isEmpty())
    return false;
  m_record->types.removeLast();
  return true;
}

void DovHighlightStack::setDiff(int type)
{
  if (!type && !m_record)
    return;
  QList<int>& list = record().types;
  std::optional<int>& saved = m_record->savedDiff;
  // A comparison highlight kept below a selection or hover follows too:
  // otherwise a mark a re-comparison took away comes back with the
  // selection going off.
  if (saved) {
    if (type)
      saved = type;
    else
      saved.reset();
  }
  // Returning right after the change makes it harmless that removeAt() shifts the later entries.
  for (qsizetype i = 0; i < list.size(); ++i) {
    if (isDiffHighlightType(list[i])) {
      if (type)
        list[i] = type;
      else
        list.removeAt(i);
      return;
    }
  }
  // Below whatever is shown on top of it.
  if (type)
    list.prepend(type);
}

void DovHighlightStack::setOn(int type, bool on)
{
  if (!on && !m_record)
    return;
  QList<int>& list = record().types;
  std::optional<int>& saved = m_record->savedDiff;
  if (!list.isEmpty() && isDiffHighlightType(list.last()))
    saved = list.last();
  // From [7], switching 2 on saves 7 and gives [7, 2]; switching it off gives [7] and clears the
  // saved value.
  list.clear();
  if (saved)
    list.append(*saved);
  if (on)
    list.append(type);
  else
    saved.reset();
}
