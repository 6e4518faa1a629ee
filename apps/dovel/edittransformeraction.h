#pragma once
// "&Edit Embedded Transformer..." brings an embedded custom transformer's
// tab to the front (opening it undoably after its password prompt);
// "&Edit Linked Transformer..." opens a linked one's file in a second
// authoring program. Hidden for any other transformer. Built by the canvas
// context menu for one transformer and by the gallery for a definition.

#include "qvexext/qvexabstracttriggeredaction.h"

#include "dovobject.h"

#include <QPointer>
#include <QString>

class DovCanvas;
class DovSubDoc;
class DovSuperDoc;
class DovTransformerNode;
class TransformerCfg;

class EditTransformerAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  // Gallery form: the file is opened without a version.
  EditTransformerAction(const TransformerCfg* definition, QObject* parent);
  EditTransformerAction(DovCanvas* canvas, DovObjectID id, QObject* parent);
  ~EditTransformerAction() override;

  QString filePath() const { return m_filePath; }
  int version() const { return m_version; }
  DovSubDoc* subDocument() const;

  // 2 embedded custom transformer, 3 linked custom transformer, else the
  // kind of its catalogue definition (0 when there is none).
  static int definitionKind(const DovTransformerNode* node);

public slots:
  void updateState() override {}
  void onTriggered() override;

private:
  void setUp(int kind, DovSubDoc* subDocument, const TransformerCfg* definition);

  QString m_filePath;
  int m_version = -1;
  // The sub-document by title: it may go while the menu is open.
  QPointer<DovSuperDoc> m_superDoc;
  QString m_subDocumentTitle;
};
