#pragma once
// One template choice of the template lists and browser.

#include <QHash>
#include <QMetaType>
#include <QString>

namespace vex::brelk_rest_api {

enum TemplateType
{
  BuiltIn = 1,
  Recent = 2,
  Exchange = 4
};

struct TemplateInfo
{
  int type = 0;    // 1 built-in, 2 recent, 4 exchange; 0 for an empty record
  int keyType = 0; // the type the record was listed under
  int id = -1;
  QString name;
  QString category;
  QString description;
  QString path; // file path, exchange path, or a "New" keyword for built-in entries
  QString buildNumber;
  QHash<QString, QString> properties;

  bool isEmpty() const { return type == 0 && path.isEmpty(); }
  // Decimal key type + category + path.
  QString key() const { return QString::number(keyType) + category + path; }
  bool operator==(const TemplateInfo& other) const
  {
    return type == other.type && keyType == other.keyType && id == other.id && name == other.name &&
           category == other.category && description == other.description && path == other.path &&
           buildNumber == other.buildNumber && properties == other.properties;
  }
  bool operator!=(const TemplateInfo& other) const { return !(*this == other); }
};

using TemplateInfoDict = QHash<QString, TemplateInfo>;

} // namespace vex::brelk_rest_api

Q_DECLARE_METATYPE(vex::brelk_rest_api::TemplateInfo)
