#pragma once
// One version of one transformer definition of the catalogue.

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

class TransformerCfg
{
public:
  struct PortDefinition {
    QString name;
    bool dynamic = false;
    bool rejected = false;
    bool operator==(const PortDefinition& o) const
    {
      return name == o.name && dynamic == o.dynamic && rejected == o.rejected;
    }
  };

  TransformerCfg();
  virtual ~TransformerCfg();

  // Builds one version from a definition file's JSON ("versions" entry
  // `version` of `definition`); false with a message when it is malformed.
  static bool fromJson(const QJsonObject& definition, const QJsonObject& version, const QString& filePath,
                       TransformerCfg& out, QString& message);

  virtual QString name() const;
  virtual QString displayName() const;
  int version() const;
  // 0 and 1 native, 2 embedded custom, 3 linked custom, 4 other.
  int kind() const;
  bool isCustom() const;
  QString guid() const;
  bool fromExchange() const;
  QString packageName() const;
  QString filePath() const;
  int lastEditBuild() const;
  int minimumBuild() const;

  QStringList aliases() const;
  QStringList categories() const;
  bool dependenciesMet() const;
  bool availableInGallery() const;
  bool mayBeDeleted() const;
  virtual QStringList descriptionLines() const;
  bool isJunction() const;
  bool deprecated() const;
  QString upgradeTransformerName() const;
  QString upgradeNotice() const;
  QStringList flags() const;

  QList<PortDefinition> inputPorts() const;
  QList<PortDefinition> outputPorts() const;

  // Parameters from the definition's GUI lines; values start at their defaults.
  QStringList getParameterNames() const;
  QString parameterValue(const QString& name, int valueForm = 0) const;
  void setParameterValue(const QString& name, const QString& value, bool notify = true);
  QStringList guiLines() const;

  QString pythonRequirement() const;
  QString ombrelmapValue() const;

  // A deep clone the caller owns.
  virtual TransformerCfg* copy() const;

private:
  QString m_name;
  QString m_displayName;
  int m_version = 0;
  int m_kind = 0;
  QString m_guid;
  bool m_fromExchange = false;
  QString m_package;
  QString m_filePath;
  int m_lastEditBuild = 0;
  int m_minimumBuild = 0;
  QStringList m_aliases;
  QStringList m_categories;
  bool m_dependenciesMet = true;
  bool m_visibleInGallery = true;
  bool m_mayBeDeleted = false;
  bool m_deprecated = false;
  QString m_upgradeName;
  QString m_upgradeNotice;
  QStringList m_description;
  QStringList m_flags;
  QString m_python;
  QString m_ombrelmap;
  QList<PortDefinition> m_inputs;
  QList<PortDefinition> m_outputs;
  QStringList m_guiLines;
  QStringList m_parameterNames;
  QHash<QString, QString> m_values;
};
