#pragma once
// "Edit '<dataset>' Parameters...": the parameter dialog of a reader or
// writer, either named by its keyword or reached through one of its feature
// types on a canvas. Accepting the dialog is one history entry.

#include "qvexext/qvexabstracttriggeredaction.h"

#include "dovobject.h"

#include <QPointer>
#include <QString>

class DovCanvas;
class DovMainDoc;

class EditDataSetParametersAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  // Keyword form: the dataset of that keyword in the main document.
  EditDataSetParametersAction(DovMainDoc* mainDoc, const QString& keyword, QObject* parent);
  // Feature type form: the dataset the feature type node belongs to.
  EditDataSetParametersAction(DovCanvas* canvas, DovObjectID featureTypeId, QObject* parent);
  ~EditDataSetParametersAction() override;

  // The keyword the command works on: the feature type's, else the one given.
  QString datasetKeyword() const;

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  DovMainDoc* m_mainDoc = nullptr; // not owned
  DovObjectID m_featureTypeId = DovObject::INVALID_ID;
  QString m_keyword;
};
