#pragma once
// File > Save As Template's side of writing a workspace template: asks for
// the details in the Save as Template dialog, stores the template's header
// values in the workspace as one undoable edit and captures the thumbnail.

#include "dovio.h"

#include <QHash>
#include <QStringList>

class DovFileSaveAsTemplateActionCreationController : public TemplateCreationController
{
public:
  bool askTemplateDetails(const QString& suggestedLocation, const QStringList& candidateFiles,
                          const QHash<QString, QString>& properties, bool folder) override;
  void applyTemplateProperties(DovSuperDoc* superDoc, const QHash<QString, QString>& properties) override;
  void publishTemplate() override;
  void saveThumbnail(const QString& picturePath) override;
  QString templatePath() const override { return m_templatePath; }
  QHash<QString, QString> templateProperties() const override { return m_templateProperties; }
  QStringList filesToAdd() const override { return m_filesToAdd; }
  bool publishRequested() const override { return m_publishRequested; }
  bool includeFeatureCaches() const override { return m_includeFeatureCaches; }

private:
  QString m_templatePath;
  QHash<QString, QString> m_templateProperties;
  QStringList m_filesToAdd;
  bool m_publishRequested = false;
  bool m_includeFeatureCaches = false;
};
