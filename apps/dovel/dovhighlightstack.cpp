#include "dovhighlightstack.h"

#include "dovhighlightitem.h"

bool DovHighlightStack::pop()
{
  if (m_types.isEmpty())
    return false;
  m_types.removeLast();
  return true;
}

void DovHighlightStack::setDiff(int type)
{
  for (int& entry : m_types) {
    if (isDiffHighlightType(entry)) {
      entry = type;
      return;
    }
  }
  m_types.append(type);
}

void DovHighlightStack::setOn(int type, bool on)
{
  if (!m_types.isEmpty() && isDiffHighlightType(m_types.last()))
    m_savedDiff = m_types.last();
  m_types.clear();
  if (m_savedDiff)
    m_types.append(*m_savedDiff);
  if (on)
    m_types.append(type);
  else
    m_savedDiff.reset();
}
