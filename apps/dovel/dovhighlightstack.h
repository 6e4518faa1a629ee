#pragma once
// The stack of highlight types an item shows (the last one wins). A
// comparison highlight stays below hover and selection and comes back alone
// when they go off.

#include <QList>
#include <optional>

class DovHighlightStack
{
public:
  void push(int type) { m_types.append(type); }
  // false when the stack was empty.
  bool pop();
  // Replaces the comparison highlight, or adds one.
  void setDiff(int type);
  // Shows `type` on top of the kept comparison highlight, or (off) leaves
  // only that comparison highlight and forgets it.
  void setOn(int type, bool on);

  const QList<int>& types() const { return m_types; }
  bool isEmpty() const { return m_types.isEmpty(); }
  int size() const { return int(m_types.size()); }
  int first() const { return m_types.first(); }
  int last() const { return m_types.last(); }

private:
  QList<int> m_types;
  std::optional<int> m_savedDiff;
};
