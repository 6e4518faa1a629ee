#pragma once
// Adds published parameters to a document's parameter manager; a group is
// added without members, its members come as definitions of their own.
// appendPublishedParamAddOperation turns a tree of new definitions (as a
// parameter form hands them over) into one such operation of a compound.

#include "dovdocoperation.h"

#include "ui/param/def/parameter.h"

#include <QList>

class DovSuperDocCompoundOperation;
namespace ui::param::def {
struct Form;
}

class PublishedParamAddOperation : public DovDocOperation<DovDoc>
{
public:
  // placement true (the user parameter manager): scope 0, added at the end
  // of the top level and placed by the caller's moves; false: scope 1 at the
  // manager's default place.
  PublishedParamAddOperation(DovDoc* doc, const QList<ui::param::def::Parameter>& definitions,
                             bool placement);
  ~PublishedParamAddOperation() override;

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }
  // The definitions, named as the last redo added them.
  QList<ui::param::def::Parameter> definitions() const { return m_definitions; }

protected:
  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  QList<ui::param::def::Parameter> m_definitions;
  int m_scope = 1;
};

// Appends one PublishedParamAddOperation for the definitions of the tree
// (pre-order, the first of each name); false when the tree is empty.
bool appendPublishedParamAddOperation(DovDoc* doc, const ui::param::def::Form& definitions,
                                      DovSuperDocCompoundOperation* compound);
