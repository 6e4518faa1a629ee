/*
 * Declares the two transformer leaf types, which differ in when they decide their look: the first
 * works out its icon on request, the second fixes it in its constructor. Both copy their strings
 * from the source, so the source need not outlive the leaf.
 */
#pragma once
// Transformer leaves of the quick-add catalogue: installed or exchange
// transformers, and custom transformers (installed definitions or the ones
// embedded in the open workspace).

#include "dovtranslationcomponentitem.h"

#include "vex/brelk_rest_api/cache.h"

class DovDoc;
class TransformerCfg;

// The presence of an exchange record, set by the second constructor only, tells the two origins
// apart in icon() and typeFlags().
class DovTranslationComponentTransformerItem : public DovTranslationComponentItem
{
public:
  DovTranslationComponentTransformerItem(const TransformerCfg& definition,
                                         DovTranslationComponentItem* parent);
  DovTranslationComponentTransformerItem(const vex::brelk_rest_api::Cache::Document& record,
                                         DovTranslationComponentItem* parent);

  QString displayName() const override { return m_displayName; }
  QString name() const override { return m_name; }
  bool isAvailable() const override { return m_available; }
  QIcon icon() const override;
  int typeFlags() const override;
  QStringList errors() const override { return m_errors; }

private:
  QString m_displayName;
  QString m_name;
  // Turned false only by the definition constructor, together with an entry in m_errors; exchange
  // leaves stay available.
  bool m_available = true;
  QStringList m_errors;
};

// Reports the plain Transformer flag whatever its origin, so no trust filter bit is ever set.
class DovTranslationComponentCustomTransformerItem : public DovTranslationComponentItem
{
public:
  DovTranslationComponentCustomTransformerItem(const TransformerCfg& definition,
                                               DovTranslationComponentItem* parent);
  DovTranslationComponentCustomTransformerItem(DovDoc* subDocument, DovTranslationComponentItem* parent);

  QString displayName() const override { return m_displayName; }
  QString name() const override { return m_name; }
  QIcon icon() const override { return m_icon; }
  int typeFlags() const override { return DovQuickAddFilters::Transformer; }
  // True for definitions of kind 2 and for leaves made from a subdocument.
  bool isEmbedded() const { return m_isEmbedded; }

private:
  QString m_displayName;
  QString m_name;
  QIcon m_icon;
  bool m_isEmbedded = false;
};

// One shared icon per key, loaded on first use.
QIcon quickAddSharedIcon(int key);
