#pragma once
// Adds a bookmark sized around the selected objects and holding them. Built
// by the Insert menu's bookmark action, which gives the corner of the
// rectangle as the position.

#include "nodeinsertoperation.h"

#include <QList>

class BookmarkInsertOperation : public NodeInsertOperation
{
public:
  // The size is used only when both sides are greater than 0.
  BookmarkInsertOperation(DovDoc* doc, const QList<DovObjectID>& contents, double width, double height);
  ~BookmarkInsertOperation() override;

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }
  QList<DovObjectID> contents() const { return m_contents; }

protected:
  DovNode* createNode(DovDoc* doc, DovLayout* layout) override;
  // The bookmark takes its contents; it never joins the bookmarks around it.
  void addToBookmarks(DovNode* node) override;
  bool startsNameEdit() const override { return true; }

private:
  QList<DovObjectID> m_contents;
  double m_width;
  double m_height;
};
