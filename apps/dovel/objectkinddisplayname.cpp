/*
 * Turns the type of an object into words for command texts, and offers two helpers that read one
 * property and pick the feature connections out of a list of ids. A null object or document is
 * accepted throughout: the helpers answer false or an empty list, and the naming function takes a
 * null object as kind 0.
 */
#include "objectkinddisplayname.h"

#include "dovdoc.h"
#include "dovlinks.h"

#include <QCoreApplication>

namespace {

// Free functions have no class to supply a translation context, so the texts are looked up under
// "QObject". Translations filed under another context would not be found.
QString tr(const char* text) { return QCoreApplication::translate("QObject", text); }

} // namespace

QString objectKindDisplayName(const DovObjProps* object, int form)
{
  // Only 1 selects the form with "to"; any other number gives the plain name.
  const bool withTo = form == 1;
  const int kind = object ? object->objectType() : 0;
  // The kind is compared whole: several bits are an "Object" unless listed.
  switch (kind) {
  case DovObjProps::Bookmark:
    return withTo ? tr("to Bookmark") : tr("Bookmark");
  case DovObjProps::SummaryAnnotation:
    return withTo ? tr("to Summary Annotation") : tr("Summary Annotation");
  case DovObjProps::Annotation:
    return withTo ? tr("to Annotation") : tr("Annotation");
  case DovObjProps::SubDocIONode:
    // This kind alone needs a property to settle its name: IO type 1 gives "Transformer Output",
    // while a value outside 0 to 2, such as 3, gives the general "Transformer IO Node".
    switch (object->property(DovObjProps::PropIOType).toInt()) {
    case 0:
      return withTo ? tr("to Transformer Input") : tr("Transformer Input");
    case 1:
      return withTo ? tr("to Transformer Output") : tr("Transformer Output");
    case 2:
      return withTo ? tr("to Transformer Loop") : tr("Transformer Loop");
    default:
      return withTo ? tr("to Transformer IO Node") : QStringLiteral("Transformer IO Node");
    }
  case DovObjProps::RecordNode:
  case DovObjProps::FeatureType:
    return withTo ? tr("to Feature Type") : tr("Feature Type");
  case DovObjProps::Transformer:
    return withTo ? tr("to Transformer") : tr("Transformer");
  case DovObjProps::FeatureLink:
    return withTo ? tr("to Connection") : tr("Connection");
  case DovObjProps::AttributeLink:
    return withTo ? tr("to Attribute Connection") : tr("Attribute Connection");
  case DovObjProps::FeaturePort:
  case DovObjProps::AttributePort:
    return withTo ? tr("to Port") : tr("Port");
  case DovObjProps::Attribute:
  case DovObjProps::ServiceAttribute:
  case DovObjProps::AliasAttribute:
  case DovObjProps::AttributeMask:
    return withTo ? tr("to Attribute") : tr("Attribute");
  case DovObjProps::Breakpoint:
    return withTo ? tr("to Breakpoint") : tr("Breakpoint");
  default:
    return withTo ? tr("to Object") : QStringLiteral("Object");
  }
}

bool readBooleanObjectProperty(const DovObjProps* object)
{
  // The answer false does not tell a null object, an absent property and a stored false apart.
  if (!object || !object->hasProperty(DovObjProps::PropHiddenLink))
    return false;
  return object->property(DovObjProps::PropHiddenLink).toBool();
}

QList<DovFeatLink*> objectsForIds(DovDoc* document, const QList<DovObjectID>& ids)
{
  QList<DovFeatLink*> links;
  if (!document)
    return links;
  // Ids that are unknown or belong to another kind are skipped, so the result can be shorter than
  // the input; an id listed twice yields its link twice.
  for (DovObjectID id : ids) {
    DovObject* object = document->objectWithID(id);
    if (object && object->objectType() == DovObjProps::FeatureLink)
      if (auto* link = dynamic_cast<DovFeatLink*>(object))
        links << link;
  }
  return links;
}
