#pragma once
// Enumerations and value records of the workspace model shared by its callers.
// vxw::AttributeDef, MergeFilterType, AttributeDefinition and
// DynamicSchemaInfo come from the core library's headers included here.

#include "vxw/attributedef.h"
#include "vxw/schematypes.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// Levels of parameter value unpacking.
enum UnpackLevel
{
  UnpackStored = 0,  // the stored text
  UnpackShown = 1,   // stored text, or the default when empty
  UnpackResolved = 2 // level 1 with every $(NAME) resolved
};

enum GlobalParameterKind
{
  UserParameterKind = 0,      // user (published) parameters
  ServerParameterKind = 1,    // server product parameters
  DeploymentParameterKind = 2 // deployment parameters
};

enum GlobalParameterScope
{
  PrivateScope = 0,   // private to its document
  PublishedScope = 1, // published (default location)
  SystemScope = 2     // never deleted by clean-ups
};

enum SubDocumentIOType
{
  SubDocInput = 0,
  SubDocOutput = 1,
  SubDocLoop = 2
};

// Change marks of the comparison engine.
enum DiffType
{
  DiffNone = 0,
  DiffAdded = 1,
  DiffDeleted = 2,
  DiffModified = 3,
  DiffIdentical = 4
};

namespace dov {
// List form of an attribute for DovFeatureType::updateAttributes.
struct Attribute
{
  QString name;
  QString type;
  QString formatName;
  QString formatType;
  bool exposed = false;
  bool isFormat = false;
  bool operator==(const Attribute& o) const
  {
    return name == o.name && type == o.type && formatName == o.formatName && formatType == o.formatType &&
           exposed == o.exposed && isFormat == o.isFormat;
  }
};
} // namespace dov

// Bulk field creation on record nodes.
struct DovRecordFieldInfo
{
  QString name;
  QString type;
  bool userAttribute = true;
  bool isFormatAttribute = false;
  QString text;
  bool enabled = true;
};

struct ServiceAttrInfo
{
  QString name;
  QString type;
  QString formatType;
  bool exposed = false;
  bool isFormat = false;
};

// A deployment parameter with an optional local override.
struct DeploymentParameterStruct
{
  QString name;
  std::optional<QString> value;
  bool local = false;
  bool operator==(const DeploymentParameterStruct& o) const
  {
    return name == o.name && value == o.value && local == o.local;
  }
};

// Attribute connection of a restored connection, keyed by connection id.
struct AttrLinkInfo
{
  int index = 0;
  QString source;
  QString destination;
};

// A named connection used by the workspace; category 1 web, 0 database;
// upload state 3 not offered, 0 offered not by default, other offered by default.
struct NamedConnectionUse
{
  QString text1;
  QString name;
  QString text3;
  int category = 0;
  int uploadState = 0;
};

// value = connection name or a text referring to a parameter; only bit 0 of
// options is read; type kind 4 = database, anything else (or none) = web.
struct NamedConnectionProperties
{
  QString value;
  std::optional<int> options;
  std::optional<int> typeKind;
};
