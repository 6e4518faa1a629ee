/*
 * Rows answer the gallery model from values stored when they were built, and the free builders
 * create them. A sub-document row derives from the transformer row and overrides what depends on
 * the open workspace. The builders return new rows as raw pointers and hand the same pointers to
 * the category callback.
 */
#pragma once
// The gallery rows that stand for one transformer: a catalogue transformer,
// a linked custom transformer, an exchange transformer, or a custom
// transformer embedded in the open workspace; and the builders that make
// them from names, definitions, sub-documents and exchange records.

#include "qvextgitem.h"

#include <QStringList>

class DovSubDoc;
class TransformerCfg;

class QVEXTgTransformerItem : public QVEXTgItem
{
public:
  // An empty displayName makes the row show its name.
  QVEXTgTransformerItem(const QString& name, int type, int source, bool enabled, const QString& toolTip,
                        const QString& toolTipMarkdown, const QStringList& aliases,
                        const QString& displayName);

  QString text() const override { return m_text; }
  QString searchText() const override { return m_searchText; }
  QString name() const override { return m_name; }
  int type() const override { return m_type; }
  int source() const override { return m_source; }
  bool isEnabled() const override { return m_enabled; }
  QString toolTip() const override { return m_toolTip; }
  QString toolTipMarkdown() const override { return m_toolTipMarkdown; }
  void showDescription() const override;
  void trigger(Action action) override;
  QList<QAction*> actions() const override;

protected:
  // The key for lookups, help and actions; m_text may be a shortened form for display.
  QString m_name;
  QString m_text;
  int m_type;
  int m_source;
  // Fixed at construction; the sub-document row ignores it and asks the current document.
  bool m_enabled;
  QString m_searchText;
  QString m_toolTip;
  QString m_toolTipMarkdown;
};

class QVEXTgSubDocumentItem : public QVEXTgTransformerItem
{
public:
  QVEXTgSubDocumentItem(DovSubDoc* subDocument, int type, const QString& toolTip,
                        const QString& toolTipMarkdown);

  bool isEnabled() const override;
  QString toolTip() const override;
  void showDescription() const override;
  void trigger(Action action) override;
  QList<QAction*> actions() const override;

private:
  // Not owned, and used without a null check, so the row must not outlive the sub-document.
  DovSubDoc* m_subDocument;
  // True if the row was built with a tool tip; otherwise toolTip() composes one from the header.
  bool m_hasBrelkToolTip;
};

QList<QVEXTgItem*> createTransformerItems(const QStringList& names, bool sort,
                                          const QVEXTgItem::OptCatAddFunc& addToCategory);
// Null for an embedded definition that the open workspace does not hold.
QVEXTgItem* createTransformerItem(const TransformerCfg* definition, const QString& name,
                                  const QVEXTgItem::OptCatAddFunc& addToCategory);
QVEXTgItem* createSubDocumentItem(DovSubDoc* subDocument, const QVEXTgItem::OptCatAddFunc& addToCategory);
QList<QVEXTgItem*> createSubDocumentItems(const QList<DovSubDoc*>& subDocuments,
                                          const QVEXTgItem::OptCatAddFunc& addToCategory);
// Null when the exchange has no record of the name.
QVEXTgItem* createBrelkTransformerItem(const QString& name, const QVEXTgItem::OptCatAddFunc& addToCategory);
void addToCategories(const QVEXTgItem::OptCatAddFunc& addToCategory, const TransformerCfg* definition,
                     QVEXTgItem* item);
QList<QAction*> transformerActions(const QVEXTgItem* item, const TransformerCfg* definition);
