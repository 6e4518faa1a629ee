/*
 * Sizes the tree's first column from one width shared by all instances in a file-level static.
 * Showing a tree applies that width or falls back to the content's width, and the pointer leaving
 * the header stores the current one.
 */
#include "schemapreviewtreeview.h"

#include "dovschemapreviewdetailsitem.h"
#include "dovschemapreviewmodel.h"

#include "qvexext/qvexitemviews.h"

#include <QEvent>
#include <QHeaderView>

namespace {
int s_firstColumnWidth = -1;
}

SchemaPreviewTreeView::SchemaPreviewTreeView(DovSchemaPreviewDetailsItem* item, QWidget* parent)
    : QTreeView(parent), m_item(item)
{
  auto* header = new QVEXHeaderView(Qt::Horizontal, this);
  header->setStretchLastSection(true);
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Header events reach eventFilter() only through this registration.
  header->installEventFilter(this);
  setHeader(header);
}

int SchemaPreviewTreeView::rememberedFirstColumnWidth() { return s_firstColumnWidth; }

void SchemaPreviewTreeView::forgetFirstColumnWidth() { s_firstColumnWidth = -1; }

int SchemaPreviewTreeView::contentWidth() const
{
  const DovSchemaPreviewModel* model = m_item ? m_item->schemaModel() : nullptr;
  return (model ? model->firstColumnWidth(font()) : 0) + 3 * indentation();
}

void SchemaPreviewTreeView::showEvent(QShowEvent* event)
{
  QTreeView::showEvent(event);
  // A width that would fill the whole view is forgotten, not clamped: 300 in a 250 wide view
  // resets to -1.
  if (s_firstColumnWidth >= 0 && s_firstColumnWidth < width()) {
    header()->resizeSection(0, s_firstColumnWidth);
  } else {
    s_firstColumnWidth = -1;
    header()->resizeSection(0, contentWidth());
  }
}

bool SchemaPreviewTreeView::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == header() && event->type() == QEvent::Leave) {
    const int size = header()->sectionSize(0);
    // A column still at content width is not remembered unless a width already is, so later
    // previews keep fitting their own content.
    if (size != contentWidth() || s_firstColumnWidth != -1)
      s_firstColumnWidth = size;
  }
  return QTreeView::eventFilter(watched, event);
}
