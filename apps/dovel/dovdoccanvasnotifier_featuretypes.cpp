/*
 * Collects the feature type names a reader can offer, shows them in a modal dialog with the ones
 * it reads now checked, and writes the answer to the reader and its main document. The reader's
 * parameter type, looked up before the dialog opens, decides where the names come from and whether
 * accepting a fixed list must also switch dynamic reading off. Names are plain text in the dialog
 * and encoded in the stored parameter.
 */
#include "dovdoccanvasnotifier.h"

#include "dovapp.h"

#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "qvexfeaturetypestoreaddlg.h"
#include "ui/param/def/guitype.h"
#include "vexuicore/text.h"

#include <QSet>

namespace {

const QString kFeatureTypes = QStringLiteral("FEATURE_TYPES");

} // namespace

bool DovDocCanvasNotifier::editFeatureTypesToRead(DatasetMgr* dataset, bool callerFlag)
{
  DovMainDoc* mainDoc = dataset ? dataset->mainDoc : nullptr;
  if (!mainDoc)
    return true;
  const QString keyword = dataset->keyword;
  const ui::param::def::guitype::Type type = dataset->parameterType(kFeatureTypes);
  const bool wasDynamic = type.getType() == DatasetMgr::kDynamicGuiTypeFeatureTypesToRead;

  QMultiHash<QString, QString> offered;
  if (wasDynamic) {
    QSet<QString> names;
    // A multi-hash keeps repeated keys, so both lists pass through a set first; a name found in
    // both is offered once.
    for (const QString& name : mainDoc->modifiedFeatureTypesList(keyword))
      names.insert(name);
    for (const QString& name : mainDoc->workspaceFeatureTypesList(keyword))
      names.insert(name);
    for (const QString& name : std::as_const(names))
      offered.insert(name, QString());
  } else {
    // The split at the percent signs comes before decoding: a token "A%B" offers A and B.
    for (const QString& piece :
         ui::core::stringToList(type.getConfigToken(), QStringLiteral("%"), true, true))
      offered.insert(ui::core::vexParsableTextDecode(piece), QString());
  }
  // The reader's feature types on the canvas are offered too, so that the
  // choice never offers nothing.
  for (DovRecordNode* node : mainDoc->recordNodeMgr()->getList(keyword))
    if (!offered.contains(node->featureTypeName()))
      offered.insert(node->featureTypeName(), QString());
  // What the reader reads now starts checked.
  QStringList reading;
  // Inverse of the encode and join at the end: the value is split at spaces first, then each piece
  // is decoded.
  for (const QString& read :
       dataset->parameterValue(kFeatureTypes, 2).split(QLatin1Char(' '), Qt::SkipEmptyParts))
    reading.append(ui::core::vexParsableTextDecode(read));

  QString format;
  QString datasetText;
  QString macros;
  dataset->getConnectionParameters(format, datasetText, macros, false, true, false);
  QVEXFeatureTypesToReadDlg dialog(offered, QString(), reading, type.getName(), type.getDescription(), format,
                                   datasetText, macros, mainDoc->hasFeatureTypeMerge(keyword),
                                   wasDynamic ? 1 : 0, callerFlag, false, type.valueIsEncoded(),
                                   DovApp::dialogParent());
  // Cancelling leaves before the first write, so reader and document stay as they were.
  if (!dialog.exec())
    return true;

  QMultiHash<QString, QString> chosen;
  dialog.baseList(chosen);
  QStringList names;
  QSet<QString> nameSet;
  for (auto it = chosen.cbegin(); it != chosen.cend(); ++it)
    if (!it.key().isEmpty() && !nameSet.contains(it.key())) {
      names.append(it.key());
      nameSet.insert(it.key());
    }
  // Hash order is arbitrary; sorting keeps the stored value independent of it.
  names.sort(Qt::CaseInsensitive);
  // A dynamic answer drops the collected names and leaves the parameter value unwritten here.
  if (dialog.dynamicList()) {
    dataset->makeFeatureTypesToReadDynamic();
    mainDoc->setAutoDynamicListOn(keyword);
    return true;
  }
  // Only this reader's nodes whose type was chosen are passed on.
  QList<DovObjectID> ids;
  for (DovRecordNode* node : mainDoc->recordNodeMgr()->getList(keyword))
    if (nameSet.contains(node->featureTypeName()))
      ids.append(node->id());
  dataset->saveModifiedFeatureTypesList(ids, nameSet);
  if (wasDynamic) {
    dataset->makeFeatureTypesToReadStatic();
    mainDoc->setAutoDynamicListOff(keyword);
  }
  // The chosen names are what the reader reads from now on.
  QStringList encoded;
  for (const QString& name : std::as_const(names))
    encoded.append(ui::core::vexParsableTextEncode(name));
  dataset->setParameterValue(kFeatureTypes, encoded.join(QLatin1Char(' ')), true);
  return true;
}
