#pragma once
// The one command through which the user looks at data from the
// workspace's context menus: a reader's source data, a writer's written
// data or a transformer's data in the inspection viewer (view-data mode),
// or the feature caches a run left on some objects' ports (cached-features
// mode, also the canvas-wide Ctrl+I). Built through the three factories;
// the visualizer manager does the showing.

#include "qvexext/qvexabstracttriggeredaction.h"

#include "dovdocappnotifier.h"
#include "dovobject.h"

#include <QPointer>
#include <QSet>

class DovCanvas;
class DovDoc;
class DovMainDoc;
class DovRecordNode;
class DovTransformerNode;

class VisualizeAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  enum Mode
  {
    CachedFeatures = 0,
    ViewData = 1
  };

  // One reader or writer; `featureTypes` limits a writer's files (empty: all).
  static VisualizeAction* createForDataset(DovMainDoc* mainDoc, const QString& keyword,
                                           const QStringList& featureTypes, QObject* parent);
  // The data of one canvas object (a feature type node or a transformer).
  static VisualizeAction* createForCanvas(DovCanvas* canvas, DovObjectID id, QObject* parent);
  // The feature caches of the objects' ports ("Inspect feature caches").
  static VisualizeAction* createForObjects(DovCanvas* canvas, const QList<DovObjectID>& ids, QObject* parent);
  // The canvas-wide Ctrl+I: the caches of the whole canvas or of what is
  // selected. Its state is worked out when the key comes (the key handling
  // asks for it first), not when the canvas is made: that reads every
  // output port of the document.
  static VisualizeAction* createForCanvasSelection(DovCanvas* canvas, QObject* parent);

  // The canvas-wide action also inspects what is selected on its canvas.
  void setUseSelection(bool use) { m_useSelection = use; }
  int mode() const { return m_mode; }

public slots:
  void updateState() override;
  void onTriggered() override;
  void onObjectsModified(DovDocAppNotifier::ModificationSet modifications);
  void visualizeCache(bool show, bool exclusive);

private:
  VisualizeAction(DovCanvas* canvas, DovMainDoc* mainDoc, DovDoc* document, const QList<DovObjectID>& ids,
                  int mode, QObject* parent);
  DovDoc* document() const;
  void updateCachedFeaturesState();
  void updateViewDataState();
  // The data of a transformer (or of one of its feature types).
  void applyTransformerRule(DovTransformerNode* transformer, const QString& featureType);
  void visualizeDatasetOfKeyword();
  static VisualizeAction* makeCachedFeatures(DovCanvas* canvas, const QList<DovObjectID>& ids,
                                             QObject* parent);

  QPointer<DovCanvas> m_canvas;
  // Made for a canvas: once the canvas is gone so is its document.
  bool m_forCanvas = false;
  DovMainDoc* m_mainDoc = nullptr;
  QString m_keyword;
  QStringList m_featureTypes;
  QList<DovObjectID> m_ids;
  QList<DovObjectID> m_portIds;
  QSet<DovObjectID> m_portIdSet;
  DovDoc* m_document = nullptr;
  QStringList m_transformerDatasets;
  QString m_transformerFormat;
  QStringList m_transformerFormatParameters;
  DovRecordNode* m_recordNode = nullptr;
  bool m_useSelection = false;
  int m_mode = ViewData;
};
