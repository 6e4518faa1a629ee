/*
 * Declares the catalogue leaf for one data format, built either from a format name or from a
 * document of the exchange's cache. One class serves both directions: the isWriter argument tells
 * them apart, and the two derived classes only fix that argument and add no state. The format
 * utility is held through a plain pointer, so an item never frees it.
 */
#pragma once
// Format leaves of the quick-add catalogue: an installed or exchange format
// offered as a reader or as a writer.

#include "dovtranslationcomponentitem.h"

#include "vex/brelk_rest_api/cache.h"

#include <QList>
#include <QPair>

namespace ui::param::model {
class FormatUtil;
}

class DovTranslationComponentFormatItem : public DovTranslationComponentItem
{
public:
  using ExtensionGroup = QPair<QStringList, QString>; // patterns, description

  DovTranslationComponentFormatItem(ui::param::model::FormatUtil* formats, const QString& name, bool isWriter,
                                    DovTranslationComponentItem* parent);
  DovTranslationComponentFormatItem(ui::param::model::FormatUtil* formats,
                                    const vex::brelk_rest_api::Cache::Document& record, bool isWriter,
                                    DovTranslationComponentItem* parent);

  QString displayName() const override;
  // The catalogue model uses this text as the key into its rank tables and as the sort key for the
  // order of names.
  QString name() const override { return m_name; }
  bool isAvailable() const override { return m_available; }
  QString description() override;
  QIcon icon() const override;
  int typeFlags() const override;
  QStringList errors() const override;

  QString datasetType() const;
  QList<ExtensionGroup> fileExtensions() const;
  bool isWriter() const { return m_isWriter; }

  // A property of a format, looked up by the name or else its upper case.
  static QString formatProperty(ui::param::model::FormatUtil* formats, const QString& name,
                                const QString& property);
  // Static like formatProperty, so a property text can be parsed without an item; each group pairs
  // several patterns with one description.
  static QList<ExtensionGroup> parseFileExtensions(const QString& property);

private:
  void buildSearchText();

  ui::param::model::FormatUtil* m_formats;
  QString m_name;
  QString m_longName;
  // While this is false, the inherited font() turns italic and the model gives the row its
  // disabled text colour.
  bool m_available = true;
  // Has no default value, unlike m_available, so every constructor has to set it.
  bool m_isWriter;
};

// Passes false for isWriter in both constructors, so code that creates readers cannot mix up the
// direction.
class DovTranslationComponentReaderItem : public DovTranslationComponentFormatItem
{
public:
  DovTranslationComponentReaderItem(ui::param::model::FormatUtil* formats, const QString& name,
                                    DovTranslationComponentItem* parent)
      : DovTranslationComponentFormatItem(formats, name, false, parent)
  {}
  DovTranslationComponentReaderItem(ui::param::model::FormatUtil* formats,
                                    const vex::brelk_rest_api::Cache::Document& record,
                                    DovTranslationComponentItem* parent)
      : DovTranslationComponentFormatItem(formats, record, false, parent)
  {}
};

class DovTranslationComponentWriterItem : public DovTranslationComponentFormatItem
{
public:
  DovTranslationComponentWriterItem(ui::param::model::FormatUtil* formats, const QString& name,
                                    DovTranslationComponentItem* parent)
      : DovTranslationComponentFormatItem(formats, name, true, parent)
  {}
  DovTranslationComponentWriterItem(ui::param::model::FormatUtil* formats,
                                    const vex::brelk_rest_api::Cache::Document& record,
                                    DovTranslationComponentItem* parent)
      : DovTranslationComponentFormatItem(formats, record, true, parent)
  {}
};
