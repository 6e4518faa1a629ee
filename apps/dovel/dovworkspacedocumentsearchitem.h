#pragma once
// The search group of a navigator tree: runs the workspace search stored in
// the document and shows its hits grouped by context, each hit as the
// ordinary navigator entry of its kind.

#include "dovworkspacedocumentitem.h"

#include <QColor>
#include <memory>

class DovDoc;
struct DovWorkspaceDocumentRootOptions;
class DovWorkspaceDocumentSearchProxy;

class DovWorkspaceDocumentSearchItem : public DovWorkspaceDocumentItem
{
public:
  DovWorkspaceDocumentSearchItem(DovDoc* document, const DovWorkspaceDocumentRootOptions* options,
                                 DovWorkspaceDocumentItem* parent);
  ~DovWorkspaceDocumentSearchItem() override;

  int childCount() const override;
  void createChildren() override;
  bool showsSameAs(const DovWorkspaceDocumentItem& fresh) const override;
  bool showCount() const override { return false; }
  QString name() const override { return m_label; }
  QIcon icon() const override { return m_icon; }
  QFont font() const override { return m_font; }
  QBrush foreground() const override { return m_foreground; }
  void onClicked() override { openSearchDialog(); }

  DovWorkspaceDocumentSearchProxy* searchProxy() const { return m_proxy.get(); }
  void search(const QString& text);
  void runSearch(const QString& text, int mode);
  void openSearchDialog();

private:
  DovDoc* m_document;
  const DovWorkspaceDocumentRootOptions* m_options;
  QIcon m_icon;
  bool m_embedded;
  QString m_label;
  QFont m_font;
  QBrush m_foreground;
  std::unique_ptr<DovWorkspaceDocumentSearchProxy> m_proxy;
  // A stored search that found nothing, or could not run: its message.
  QString m_emptyMessage;
  QStringList m_contexts;
};

class DovWorkspaceDocumentResultSearchItem : public DovWorkspaceDocumentItem
{
public:
  DovWorkspaceDocumentResultSearchItem(DovDoc* document, const QString& context,
                                       const DovWorkspaceDocumentRootOptions* options,
                                       DovWorkspaceDocumentItem* parent);
  int childCount() const override { return m_hitCount; }
  void createChildren() override;
  bool showCount() const override { return false; }
  QString name() const override { return m_context; }
  QIcon icon() const override { return m_icon; }

private:
  QList<DovObjectID> sortedHits() const;

  DovDoc* m_document;
  const DovWorkspaceDocumentRootOptions* m_options;
  QString m_context;
  QIcon m_icon;
  // The hits that stand for something, by family, counted without
  // building their entries; each family is sorted when the entries are
  // built (a context of many hits is often never opened).
  QList<QList<DovObjectID>> m_families;
  int m_hitCount = 0;
};
