#pragma once
// The stack of highlight types an item shows (the last one wins). A
// comparison highlight stays below hover and selection and comes back alone
// when they go off. Most items are never highlighted: the stack keeps its
// record only once something is pushed, so an item pays one pointer for it.

#include <QList>
#include <memory>
#include <optional>

class DovHighlightStack
{
public:
  DovHighlightStack() = default;
  DovHighlightStack(const DovHighlightStack& other);
  DovHighlightStack& operator=(const DovHighlightStack& other);
  ~DovHighlightStack();

  void push(int type) { record().types.append(type); }
  // false when the stack was empty.
  bool pop();
  // Replaces the comparison highlight, or adds one.
  void setDiff(int type);
  // Shows `type` on top of the kept comparison highlight, or (off) leaves
  // only that comparison highlight and forgets it.
  void setOn(int type, bool on);

  const QList<int>& types() const;
  bool isEmpty() const { return !m_record || m_record->types.isEmpty(); }
  int size() const { return m_record ? int(m_record->types.size()) : 0; }
  int first() const { return types().first(); }
  int last() const { return types().last(); }

private:
  struct Record
  {
    QList<int> types;
    std::optional<int> savedDiff;
  };
  // Made on the first change, kept after (references to the types stay valid).
  Record& record();
  std::unique_ptr<Record> m_record;
};
