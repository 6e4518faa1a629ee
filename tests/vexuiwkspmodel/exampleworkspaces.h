#pragma once
// The sample workspaces of examples/, built with the model's builder. The
// example program writes them and a test checks that the checked-in files
// are what the model writes today.

#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"

#include <QPointF>
#include <memory>

namespace examples {

// Two readers, three transformers, a writer, a bookmark, an annotation, a
// user parameter and a custom transformer (definition and one instance).
inline std::unique_ptr<DovSuperDoc> sampleWorkspace()
{
  DovModelBuilder b;
  b.setting(QStringLiteral("TITLE"), QStringLiteral("Clip roads to zones"))
      .setting(QStringLiteral("VEX_DOCUMENT_GUID"), QStringLiteral("0b7c1a2d-3e41-4f0c-9e0f-6a1e2d354a51"))
      .userParameter(QStringLiteral("SOURCE_DIR"), QStringLiteral("GUI DIRNAME SOURCE_DIR Source Folder:"),
                     QStringLiteral("data"));
  const DovObjectID roads = b.reader(QStringLiteral("LINEFILE"), QStringLiteral("roads"),
                                     {{"ROAD_ID", "vex_int32"}, {"NAME", "vex_char(80)"}}, {}, QPointF(0, 0),
                                     QStringLiteral("$(SOURCE_DIR)/roads.lnf"));
  const DovObjectID zones =
      b.reader(QStringLiteral("CSV"), QStringLiteral("zones"), {{"ZONE", "vex_char(20)"}}, {},
               QPointF(0, -300), QStringLiteral("$(SOURCE_DIR)/zones.csv"));
  const DovObjectID manager =
      b.transformer(QStringLiteral("AttributeManager"), QStringLiteral("AttributeManager"), QPointF(650, 0));
  const DovObjectID clipper = b.transformer(QStringLiteral("Clipper"), QStringLiteral("Clipper"),
                                            QPointF(1300, -60), {{"MERGE_ATTRIBUTES", "YES"}});
  const DovObjectID logger = b.transformer(QStringLiteral("Logger"), QStringLiteral("Logger"),
                                           QPointF(1950, -220), {{"LOG_PREFIX", "outside zone"}});
  const DovObjectID out =
      b.writer(QStringLiteral("PACKSTORE"), QStringLiteral("roads_clipped"),
               {{"ROAD_ID", "vex_int32"}, {"NAME", "vex_char(80)"}, {"ZONE", "vex_char(20)"}}, {},
               QPointF(2600, -60), QStringLiteral("output/clipped.pks"));
  b.link(roads, QStringLiteral("out:roads"), manager, QStringLiteral("in:Input"));
  b.link(manager, QStringLiteral("out:Output"), clipper, QStringLiteral("in:Candidate"));
  const DovObjectID zoneLink =
      b.link(zones, QStringLiteral("out:zones"), clipper, QStringLiteral("in:Clipper"));
  const DovObjectID inside =
      b.link(clipper, QStringLiteral("out:Inside"), out, QStringLiteral("in:roads_clipped"));
  const DovObjectID outside =
      b.link(clipper, QStringLiteral("out:Outside"), logger, QStringLiteral("in:Input"));
  b.attributeLink(roads, QStringLiteral("out:roads:ROAD_ID"), manager, QStringLiteral("in:Input:ROAD_ID"));
  // The clipped roads carry features in every run: a run with breakpoints stops there.
  b.breakpoint(inside, {{"NAME", "Clipped roads"}, {"BOOL_OP", "OR"}});
  b.breakpoint(outside, {{"NAME", "Outside roads"}, {"BOOL_OP", "OR"}, {"HITCOUNT", "HITCOUNT == 1"}});
  DovDoc* main = b.superDoc()->mainDocument();
  if (auto* l = dynamic_cast<DovFeatLink*>(main->objectWithID(zoneLink)))
    l->setPoints({QPointF(1200, -150), QPointF(1200, -80)});
  const DovObjectID bookmark = b.bookmark({roads, zones}, true, QStringLiteral("Sources"));
  if (auto* bm = dynamic_cast<DovBookmarkNode*>(main->objectWithID(bookmark))) {
    bm->setColour(ui::core::Colour<int>::fromString(QStringLiteral("255,204,102,255")),
                  QStringLiteral("Orange"));
    bm->setDescription(QStringLiteral("Roads and zones"));
    // Around both readers and their attribute rows, with room for the
    // header band (positions are top-left corners; the model's y grows
    // upward).
    bm->setPosition(QPointF(-60, 130));
    bm->setSize(QSizeF(380, 620), true);
  }
  const DovObjectID note = b.annotation(clipper, QStringLiteral("<p>Keeps only roads inside a zone.</p>"));
  if (auto* c = dynamic_cast<DovCommentNode*>(main->objectWithID(note))) {
    // Above the clipper, wide enough for the text on one or two lines.
    c->setPosition(QPointF(1300, 330));
    c->setSize(QSizeF(620, 150), true);
  }
  // The whole workspace in a window of the default size.
  main->setZoomScale(70);
  main->setViewPosition(QPointF(-150, 450));
  b.subDocument(QStringLiteral("ZoneFilter"))
      .input(QStringLiteral("Features"))
      .output(QStringLiteral("Passed"));
  // A complete test clause, so that the sample runs without the incomplete
  // transformers question.
  const DovObjectID tester = b.transformer(
      QStringLiteral("Tester"), QStringLiteral("ZoneTest"), QPointF(300, 0),
      {{QStringLiteral("TEST_CLAUSE"), QStringLiteral("@Value(ZONE) = A")}}, QStringLiteral("ZoneFilter"));
  DovSubDoc* sub = b.superDoc()->subDocument(QStringLiteral("ZoneFilter"));
  if (sub && tester) {
    const QList<DovSubDocIONode*> ins = sub->subDocNodes(true, false);
    const QList<DovSubDocIONode*> outs = sub->subDocNodes(false, true);
    if (!ins.isEmpty() && !outs.isEmpty()) {
      b.link(ins.first()->id(), QStringLiteral("out:Features"), tester, QStringLiteral("in:INPUT"),
             sub->title());
      b.link(tester, QStringLiteral("out:PASSED"), outs.first()->id(), QStringLiteral("in:Passed"),
             sub->title());
    }
  }
  b.instance(QStringLiteral("ZoneFilter"), QStringLiteral("ZoneFilter_1"), QPointF(1950, 100));
  std::unique_ptr<DovSuperDoc> built = b.build();
  // Stored connections: the roads' lookup database and the server the
  // result is uploaded to.
  DovMainDoc* mainDoc = built->mainDocument();
  if (DatasetMgr* lines = mainDoc->datasetMgr(QStringLiteral("LINEFILE_1")))
    lines->parameters.append(
        {QStringLiteral("LOOKUP_CONNECTION_LINEFILE_1"),
         QStringLiteral(
             "GUI OPTIONAL NAMED_DB_CONNECTION LOOKUP_CONNECTION_LINEFILE_1 Road Lookup Database:"),
         QStringLiteral("Roads Database"), QString()});
  if (DatasetMgr* pack = mainDoc->datasetMgr(QStringLiteral("PACKSTORE_1")))
    pack->parameters.append(
        {QStringLiteral("UPLOAD_CONNECTION_PACKSTORE_1"),
         QStringLiteral("GUI OPTIONAL NAMED_CONNECTION UPLOAD_CONNECTION_PACKSTORE_1 Upload To:"),
         QStringLiteral("Publishing Server"), QString()});
  return built;
}

// A long chain of transformers with side branches: `transformers` nodes and
// about 1.2 connections per node.
inline std::unique_ptr<DovSuperDoc> largeWorkspace(int transformers)
{
  DovModelBuilder b;
  b.setting(QStringLiteral("TITLE"), QStringLiteral("Large workspace"))
      .setting(QStringLiteral("VEX_DOCUMENT_GUID"), QStringLiteral("5d0e6c2a-1111-4000-8000-00000000abcd"))
      .userParameter(QStringLiteral("OUT_DIR"), QStringLiteral("GUI DIRNAME OUT_DIR Output Folder:"),
                     QStringLiteral("out"));
  const DovObjectID source = b.reader(QStringLiteral("CSV"), QStringLiteral("points"), {{"ID", "vex_int32"}},
                                      {}, QPointF(-650, 0), QStringLiteral("data/points.csv"));
  const DovObjectID sink =
      b.writer(QStringLiteral("PACKSTORE"), QStringLiteral("result"), {{"ID", "vex_int32"}}, {},
               QPointF(650.0 * transformers, 0), QStringLiteral("$(OUT_DIR)/result.pks"));
  DovObjectID previous = source;
  QString previousPort = QStringLiteral("out:points");
  QList<DovObjectID> loggers;
  for (int i = 0; i < transformers; ++i) {
    const bool branch = i % 5 == 4;
    if (branch) {
      // A logger hanging off the previous manager: one more connection.
      const DovObjectID logger =
          b.transformer(QStringLiteral("Logger"), QStringLiteral("Logger_%1").arg(i), QPointF(650.0 * i, 200),
                        {{"LOG_PREFIX", QStringLiteral("step %1").arg(i)}});
      b.link(previous, previousPort, logger, QStringLiteral("in:Input"));
      loggers << logger;
      continue;
    }
    const DovObjectID manager = b.transformer(QStringLiteral("AttributeManager"),
                                              QStringLiteral("Manager_%1").arg(i), QPointF(650.0 * i, 0));
    b.link(previous, previousPort, manager, QStringLiteral("in:Input"));
    previous = manager;
    previousPort = QStringLiteral("out:Output");
  }
  b.link(previous, previousPort, sink, QStringLiteral("in:result"));
  // Loggers' outputs feed the writer too, up to 1.2 connections per transformer.
  const int extra = transformers * 12 / 10 - int(b.superDoc()->mainDocument()->featureLinks().size());
  for (int i = 0; i < loggers.size() && i < extra; ++i)
    b.link(loggers[i], QStringLiteral("out:Logged"), sink, QStringLiteral("in:result"));
  b.bookmark({source}, false, QStringLiteral("Source"));
  b.annotation(source, QStringLiteral("<p>Every fifth step is logged.</p>"));
  return b.build();
}

} // namespace examples
