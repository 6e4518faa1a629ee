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
  // A comparison highlight kept below a selection or hover follows too:
  // otherwise a mark a re-comparison took away comes back with the
  // selection going off.
  if (m_savedDiff) {
    if (type)
      m_savedDiff = type;
    else
      m_savedDiff.reset();
  }
  for (qsizetype i = 0; i < m_types.size(); ++i) {
    if (isDiffHighlightType(m_types[i])) {
      if (type)
        m_types[i] = type;
      else
        m_types.removeAt(i);
      return;
    }
  }
  // Below whatever is shown on top of it.
  if (type)
    m_types.prepend(type);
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
