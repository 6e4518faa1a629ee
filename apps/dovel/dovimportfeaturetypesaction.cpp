/*
 * Imports feature types from a dataset into a reader or writer of the document. onTriggered()
 * settles the target, reads the records, lets the user choose, creates the nodes and finally wraps
 * the changes in operations for the history. Up to the creation of the nodes it can stop without
 * having added a feature type. The helpers above it translate one record's geometry and attributes
 * into the terms of the target format. Callers can preset the source, the target and a parent
 * operation, and read the outcome from `imported`.
 */
#include "dovimportfeaturetypesaction.h"

#include "convertfeaturetypeattributetypes.h"
#include "datasetaddoperation.h"
#include "dovapp.h"
#include "dovmainwindow.h"
#include "dovmultiparametereditoperation.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovsuperdocview.h"
#include "qveximportfeattypedlg.h"
#include "readerwriterprompts.h"
#include "readfeaturetypesfromdataset.h"

#include "dovfeaturetype.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexcursor.h"
#include "ui/param/def/guitype.h"
#include "vexobj/datatypes.h"
#include "vexuicore/formatmetafile.h"
#include "vexuicore/text.h"

#include <QSet>
#include <algorithm>

namespace {

DovMainDoc* mainDocument()
{
  // Null while the application has no document ready, which callers have to expect.
  DovSuperDoc* superDoc = DovApp::isDocumentReady() ? DovApp::activeDocument() : nullptr;
  return superDoc ? superDoc->mainDocument() : nullptr;
}

void appendOnce(QStringList& names, const QString& name)
{
  // Keeps the order of first appearance and drops empty names.
  if (!name.isEmpty() && !names.contains(name))
    names << name;
}

// The geometry a new feature type of the target gets from a read record:
// the record's own names within one format; across formats the target's
// names for the generic ones, one default name where the target takes one
// geometry per feature type only.
QString featureTypeGeometry(DovMainDoc* doc, const QString& keyword, const QString& sourceFormat,
                            const ui::cmd::SchemaResult& record)
{
  const QString format = doc->keywordFormat(keyword);
  const bool reader = doc->isReader(keyword);
  const std::shared_ptr<ui::core::FormatMetafile> metafile =
      ui::core::FormatMetafile::instance(format, DovApp::session(), {});
  // Without a metafile the target is treated as taking one geometry per feature type.
  const bool multi = metafile && metafile->featureTypeAllowsMultiGeom();
  if (sourceFormat == format)
    return record.formatGeometries.join(QLatin1Char(' '));
  QStringList names;
  VEXGeomTypeMgr* types = doc->parent()->vexGeomTypeMgr(format, reader, false);
  // Such a reader gets all the types its manager has added, whatever geometries the record holds.
  if (reader && multi && types) {
    for (const auto& entry : types->addedGeomTypes())
      appendOnce(names, entry.first);
  } else {
    for (const QString& generic : record.genericGeometries)
      appendOnce(names, types ? types->makeFormatSpecific(multi, generic) : generic);
  }
  // The names are counted after conversion: two generic geometries that turn into the same target
  // name count as one and are kept. With two different names a reader falls back to the type for
  // no geometry, and a writer to its format's default, which stays empty if the metafile gives
  // none.
  if (!multi && names.size() > 1) {
    if (reader) {
      names = QStringList{types ? types->makeFormatSpecific(false, QStringLiteral("vex_no_geom"))
                                : QStringLiteral("vex_no_geom")};
    } else {
      QString fallback;
      if (metafile)
        metafile->formatParameter(QStringLiteral("DEFAULT_GEOMETRY_TYPE"), fallback);
      names = QStringList{fallback};
    }
  }
  return names.join(QLatin1Char(' '));
}

DovRecordNode* createFeatureType(DovMainDoc* doc, const ui::cmd::SchemaResult& record,
                                 const QSet<QString>& chosen, const QString& keyword,
                                 const QString& sourceFormat, bool readerMode)
{
  // An empty set means no filter: every record passes.
  if (!chosen.isEmpty() && !chosen.contains(record.name))
    return nullptr;
  // Fetched to tell the format's own attributes from the user's when the attributes are added
  // below.
  const QStringList formatAttributeList = doc->recordNodeMgr()->getFormatAttributes(keyword);
  const QSet<QString> formatAttributes(formatAttributeList.cbegin(), formatAttributeList.cend());
  const QString geometry = featureTypeGeometry(doc, keyword, sourceFormat, record);
  // An existing name is added once more: the model names the second one.
  DovRecordNode* node = doc->addFeatureType(record.name, readerMode, keyword, true, DovObject::INVALID_ID);
  if (!node)
    return nullptr;
  node->setGeomString(QString(), geometry);
  const int disable = ui::param::def::guitype::Type::typeCodeOf(QStringLiteral("DISABLE"));
  for (const QString& entry : doc->deflineParms(keyword)) {
    // The entry's first word is the parameter's name; leading spaces are skipped.
    const QString parameter = entry.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    if (!parameter.isEmpty() && doc->deflineParameterType(keyword, parameter) == disable)
      node->setDeflineParm(parameter, QStringLiteral("Yes"));
  }
  // Attribute types are specific to a format, so the record's types are converted with the
  // target's data type manager before they are added.
  FeatureTypeAttributeRecord converted;
  convertFeatureTypeAttributeTypes(
      record, doc->parent()->vexDataTypeMgr(doc->keywordFormat(keyword), readerMode), converted, {});
  // A node without a feature type is still returned, only without attributes.
  if (DovFeatureType* featureType = node->featureType())
    for (int i = 0; i < converted.attributeNames.size(); ++i) {
      const QString& name = converted.attributeNames.at(i);
      featureType->addAttribute({name, converted.attributeTypes.value(i), node->format(), QString()},
                                formatAttributes.contains(name), -1, DovObject::INVALID_ID);
    }
  return node;
}

} // namespace

DovImportFeatureTypesAction::DovImportFeatureTypesAction(bool readerMode, bool askForSource, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("ImportFeatureTypes"), parent), m_readerMode(readerMode),
      m_askForSource(askForSource)
{
  setText(tr("&Import Feature Types..."));
  setToolTip(readerMode ? tr("Import Reader Feature Types") : tr("Import Writer Feature Types"));
  setStatusTip(readerMode ? tr("Import reader feature types from an existing file")
                          : tr("Import writer feature types from an existing file"));
  // Sets the enabled state from the start, so the action is right before the first update from
  // outside.
  updateState();
}

void DovImportFeatureTypesAction::setImportSource(const QString& format, const QString& dataset,
                                                  const QString& keyword)
{
  // Only remembered here and used at the next trigger. An empty keyword makes the action ask for
  // the reader or writer.
  m_sourceFormat = format;
  m_sourceDataset = dataset;
  m_targetKeyword = keyword;
}

void DovImportFeatureTypesAction::updateState()
{
  DovMainDoc* doc = mainDocument();
  DovMainWindow* window = DovApp::mainWindow();
  DovSuperDocView* tabs = window ? window->tabWidget() : nullptr;
  // Needs a document with a reader or writer to match the mode, and a main window that is running
  // no translation. A missing document view does not count as locked.
  const bool enabled = doc && (m_readerMode ? doc->hasReaders() : doc->hasWriters()) && window &&
                       !window->isTranslationRunning() && !(tabs && tabs->isCurrentCanvasLocked());
  if (enabled != isEnabled())
    setEnabled(enabled);
}

void DovImportFeatureTypesAction::onTriggered()
{
  // A document set by the caller takes precedence over the active one.
  DovMainDoc* doc = targetDocument ? targetDocument : mainDocument();
  if (!doc)
    return;
  const QString title = m_readerMode ? tr("Import Reader Feature Types") : tr("Import Writer Feature Types");
  QString keyword = m_targetKeyword;
  if (keyword.isEmpty())
    keyword = selectReaderOrWriter(title, m_readerMode);
  if (keyword.isEmpty())
    return;
  QList<ui::cmd::SchemaResult> records;
  QString sourceFormat;
  QString sourceDataset;
  // A failed read and an empty result end the import alike, before the document gets any node.
  if (!readFeatureTypesFromDataset(doc, m_sourceFormat, m_sourceDataset, keyword, m_readerMode, title,
                                   QStringLiteral("dov_ft_manage"), records, sourceFormat, sourceDataset,
                                   m_askForSource, 1, false) ||
      records.isEmpty())
    return;
  // The read may leave the format empty; the preset one then decides how geometries are
  // translated.
  if (sourceFormat.isEmpty())
    sourceFormat = m_sourceFormat;

  // The destructor gives the cursor back on each of the returns below.
  QVEXScopedCursor wait(Qt::WaitCursor);
  // Names already present under the target keyword, used to tell the new records from the known
  // ones.
  QSet<QString> existing;
  for (DovRecordNode* node : doc->recordNodeMgr()->getList(keyword))
    existing.insert(node->nameWithQualifier());
  QStringList allNames;
  QStringList newNames;
  for (const ui::cmd::SchemaResult& record : std::as_const(records)) {
    allNames << record.name;
    if (!existing.contains(record.name))
      newNames << record.name;
  }

  QStringList chosenNames;
  QStringList copyOnto;
  bool sort = false;
  // The flag decides whether the user is asked; without it the names not yet present are chosen
  // with no dialog.
  if (doc->featureTypesToReadFlag) {
    QStringList writers;
    QStringList descriptions;
    // Writers are offered only when importing for a reader, as further places to copy the new
    // feature types to.
    if (m_readerMode)
      for (const QString& writer : doc->writers()) {
        writers << writer;
        descriptions << doc->keywordDescription(writer, true, -1);
      }
    // One record and no writer to copy to leave nothing to choose, so the dialog is skipped.
    if (records.size() > 1 || !writers.isEmpty()) {
      QVEXImportFeatTypeDlg dialog(allNames, writers, descriptions, sourceFormat, newNames, true,
                                   DovApp::dialogParent());
      if (dialog.exec() != QDialog::Accepted)
        return;
      chosenNames = dialog.selectedFeatureTypes();
      copyOnto = dialog.selectedWriters();
      sort = dialog.selectionOption();
    } else {
      chosenNames = allNames;
    }
  } else {
    chosenNames = newNames;
  }
  const QSet<QString> chosen(chosenNames.cbegin(), chosenNames.cend());
  // Asked before the first node is created, so that a refusal leaves nothing to take back.
  if (!confirmNamesEncoding(doc, records, chosen))
    return;

  QList<DovRecordNode*> created;
  for (const ui::cmd::SchemaResult& record : std::as_const(records))
    if (DovRecordNode* node = createFeatureType(doc, record, chosen, keyword, sourceFormat, m_readerMode)) {
      // The node is brought up to date before its name is collected below.
      doc->recordNodeMgr()->updateNode(node);
      created << node;
    }
  if (sort && !created.isEmpty()) {
    std::stable_sort(created.begin(), created.end(), [](DovRecordNode* a, DovRecordNode* b) {
      return ui::core::naturalStringCompare(a->nameWithoutQualifier(), b->nameWithoutQualifier());
    });
    doc->recordNodeMgr()->sortRecordNodeList(keyword);
  }
  // Taken from the nodes and not from the records, because a name that already existed has been
  // given another one by the model.
  QStringList createdNames;
  for (DovRecordNode* node : std::as_const(created))
    createdNames << node->name();
  // A reader reads the new feature types too; its list comes back with undo.
  DatasetMgr* dataset = doc->isReader(keyword) ? doc->datasetMgr(keyword) : nullptr;
  // Has to be read before the new names are added, since it is the value that undo puts back.
  const QString readBefore =
      dataset ? dataset->parameterValue(QStringLiteral("FEATURE_TYPES"), 0) : QString();
  if (dataset)
    dataset->addFeatureTypesToRead(createdNames);
  doc->updateFeatureTypesToRead();
  // From now on an import into this document takes the branch that can ask the user.
  doc->featureTypesToReadFlag = true;

  if (!created.isEmpty()) {
    // The nodes are already in the document; this operation brings them, and the copies for the
    // chosen writers, into the history.
    QList<DovSuperDocOperation*> steps{
        new DatasetAddOperation(doc, created, QString(), copyOnto, QSet<QString>())};
    const QString readAfter =
        dataset ? dataset->parameterValue(QStringLiteral("FEATURE_TYPES"), 0) : QString();
    // Added only when the list has really changed, so that the history gets no step without
    // effect.
    if (dataset && readAfter != readBefore)
      steps << new DovMultiParameterEditOperation(
          doc, dataset, {{QStringLiteral("FEATURE_TYPES"), readBefore}},
          {{QStringLiteral("FEATURE_TYPES"), readAfter}}, {{QStringLiteral("FEATURE_TYPES"), 2}}, false);
    // With a parent operation the steps are only appended, and running it is left to the caller,
    // so the import becomes part of a larger step. Otherwise a compound of its own is made and
    // executed here, which lets a single undo take back both steps.
    DovSuperDocCompoundOperation* compound = parentOperation;
    if (!compound)
      compound = new DovSuperDocCompoundOperation(doc->parent());
    // The feature types come first, then the parameter that lists them.
    for (DovSuperDocOperation* step : std::as_const(steps))
      compound->addOperation(step);
    if (!parentOperation)
      compound->execute(title, false);
  }
  // Reached only when no step above has stopped the import; the early returns leave the flag as it
  // was. It is set even if no node was created.
  imported = true;
  // The import can also run without a main window, in which case there are no panels to refresh.
  if (DovMainWindow* window = DovApp::mainWindow())
    window->refreshDocumentPanels();
}
