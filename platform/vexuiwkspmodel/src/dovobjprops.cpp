/*
 * Makes the model's id, flag and enum types known to Qt's meta-type system, so that they can
 * travel in variants and queued signals, and supplies the hash that lets persistent ids serve as
 * keys in hashed containers.
 */
#include "dovobjprops.h"
#include "dovdocappnotifier.h"

#include "vexuicore/colour.h"

#include <QHashFunctions>
#include <QSet>

DovObjProps::~DovObjProps() = default;
DovObjPropsSetter::~DovObjPropsSetter() = default;

// Both members enter the hash in a fixed order, so equal ids hash alike under the same seed.
size_t qHash(const DovObjProps::PersistentID& id, size_t seed)
{
  // Hashes the two members as they are: formatting them into one text
  // first cost a comparison of two large workspaces a fifth of its time.
  return qHashMulti(seed, id.name, id.type);
}

void DovObjProps::registerMetaTypes()
{
  // The static initialiser runs the registrations once, on the first call, and C++ makes
  // concurrent first callers wait for it. Later calls cost next to nothing.
  static const bool done = [] {
    // The spelled-out names let Qt find a type by that text, which string-based queued connections
    // need for aliases.
    qRegisterMetaType<DovObjectID>("DovObjectID");
    qRegisterMetaType<DovObjectIDList>("DovObjectIDList");
    qRegisterMetaType<DovObjProps::PersistentID>("DovObjProps::PersistentID");
    qRegisterMetaType<DovObjProps::Modifications>("DovObjProps::Modifications");
    qRegisterMetaType<QFlags<DovObjProps::Modification>>();
    qRegisterMetaType<DovObjProps::ObjectType>();
    qRegisterMetaType<DovObjProps::PortType>();
    qRegisterMetaType<DovObjProps::SizePolicy>();
    qRegisterMetaType<DovObjProps::ImageFlag>();
    qRegisterMetaType<DovObjProps::BannerComponent>();
    qRegisterMetaType<DovObjProps::CacheState>();
    qRegisterMetaType<DovObjProps::ParameterState>();
    qRegisterMetaType<DovObjProps::DisclosureState>();
    qRegisterMetaType<DovObjProps::FeatureCountMode>();
    qRegisterMetaType<DovObjProps::HighlightType>();
    qRegisterMetaType<DovObjProps::PropertyKey>();
    qRegisterMetaType<QList<DovObjProps::BannerComponent>>();
    qRegisterMetaType<std::pair<int, QPointF>>();
    qRegisterMetaType<QSet<DovObjectID>>();
    qRegisterMetaType<QList<DovObjectID>>();
    qRegisterMetaType<QList<qulonglong>>();
    qRegisterMetaType<DovDocAppNotifier::ModificationSet>("DovDocAppNotifier::ModificationSet");
    ui::core::registerColourMetaType();
    return true;
  }();
  Q_UNUSED(done);
}
