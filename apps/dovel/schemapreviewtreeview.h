#pragma once
// The schema preview's tree: it remembers the width the user gave its first
// column, so that the trees of later previews open with it while it fits.

#include <QTreeView>

class DovSchemaPreviewDetailsItem;

class SchemaPreviewTreeView : public QTreeView
{
  Q_OBJECT
public:
  SchemaPreviewTreeView(DovSchemaPreviewDetailsItem* item, QWidget* parent);

  // -1 while no width is remembered.
  static int rememberedFirstColumnWidth();
  static void forgetFirstColumnWidth();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  int contentWidth() const;

  DovSchemaPreviewDetailsItem* m_item;
};
