#pragma once
// Generated workspaces for the canvas and open benchmarks, written once per
// size into the temporary folder and read from there.
//
// "rows": what a large real workspace looks like. Rows of chains about 100
// transformers wide; every ten transformers a tester branches off a side
// line of two transformers that a clipper merges back; each group of ten
// rows is fed by one reader and ends in one writer; a bookmark every five
// rows and an annotation on every row.
// "fanin": the long chain of examples::largeWorkspace, whose every fifth
// transformer feeds one writer (thousands of connections into one port).

#include "exampleworkspaces.h"

#include "dovio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace benchws {

inline std::unique_ptr<DovSuperDoc> rowsWorkspace(int transformers)
{
  constexpr int kPerRow = 100;
  constexpr int kRowsPerGroup = 10;
  constexpr double kStep = 450;   // between main-line transformers
  constexpr double kRowGap = 700; // between rows
  constexpr double kBranchDrop = 250;
  DovModelBuilder b;
  b.setting(QStringLiteral("TITLE"), QStringLiteral("Rows workspace"))
      .setting(QStringLiteral("VEX_DOCUMENT_GUID"), QStringLiteral("5d0e6c2a-2222-4000-8000-00000000abcd"));
  const int rows = (transformers + kPerRow - 1) / kPerRow;
  int made = 0;
  DovObjectID reader = 0;
  DovObjectID writer = 0;
  for (int row = 0; row < rows && made < transformers; ++row) {
    const int group = row / kRowsPerGroup;
    const double y = -kRowGap * row;
    const double groupMiddle = -kRowGap * (group * kRowsPerGroup + kRowsPerGroup / 2.0 - 0.5);
    if (row % kRowsPerGroup == 0) {
      reader = b.reader(QStringLiteral("CSV"), QStringLiteral("points_%1").arg(group), {{"ID", "vex_int32"}},
                        {}, QPointF(-900, groupMiddle), QStringLiteral("data/points_%1.csv").arg(group));
      writer = b.writer(QStringLiteral("PACKSTORE"), QStringLiteral("result_%1").arg(group),
                        {{"ID", "vex_int32"}}, {}, QPointF(kStep * (kPerRow * 8 / 10) + 600, groupMiddle),
                        QStringLiteral("out/result_%1.pks").arg(group));
    }
    DovObjectID previous = reader;
    QString previousPort = QStringLiteral("out:points_%1").arg(group);
    DovObjectID rowClipper = 0;
    QList<DovObjectID> rowStart;
    int column = 0;
    for (int segment = 0; segment < kPerRow / 10 && made < transformers; ++segment) {
      // Main line: tester, manager, calculator, manager, calculator, clipper,
      // manager, calculator; side line: logger, manager.
      const QString tag = QStringLiteral("%1_%2").arg(row).arg(segment);
      const double x0 = kStep * column;
      const DovObjectID tester =
          b.transformer(QStringLiteral("Tester"), QStringLiteral("Tester_%1").arg(tag), QPointF(x0, y));
      b.link(previous, previousPort, tester, QStringLiteral("in:INPUT"));
      if (rowStart.size() < 6)
        rowStart << tester;
      const DovObjectID logger = b.transformer(QStringLiteral("Logger"), QStringLiteral("Logger_%1").arg(tag),
                                               QPointF(x0 + kStep, y - kBranchDrop));
      b.link(tester, QStringLiteral("out:FAILED"), logger, QStringLiteral("in:Input"));
      const DovObjectID side =
          b.transformer(QStringLiteral("AttributeManager"), QStringLiteral("Side_%1").arg(tag),
                        QPointF(x0 + 3 * kStep, y - kBranchDrop));
      b.link(logger, QStringLiteral("out:Logged"), side, QStringLiteral("in:Input"));
      previous = tester;
      previousPort = QStringLiteral("out:PASSED");
      made += 3;
      for (int i = 1; i < 8 && made < transformers; ++i) {
        const QPointF at(x0 + kStep * i, y);
        DovObjectID node = 0;
        if (i == 5) {
          node = b.transformer(QStringLiteral("Clipper"), QStringLiteral("Clipper_%1").arg(tag), at);
          b.link(previous, previousPort, node, QStringLiteral("in:Candidate"));
          b.link(side, QStringLiteral("out:Output"), node, QStringLiteral("in:Clipper"));
          previousPort = QStringLiteral("out:Inside");
          if (!rowClipper)
            rowClipper = node;
        } else {
          const bool manager = i % 2 == 1;
          node = b.transformer(manager ? QStringLiteral("AttributeManager") : QStringLiteral("Calculator"),
                               QStringLiteral("%1_%2_%3").arg(manager ? "Manager" : "Calc", tag).arg(i), at);
          b.link(previous, previousPort, node, QStringLiteral("in:Input"));
          previousPort = QStringLiteral("out:Output");
        }
        previous = node;
        ++made;
        if (rowStart.size() < 6)
          rowStart << node;
      }
      column += 8;
    }
    b.link(previous, previousPort, writer, QStringLiteral("in:result_%1").arg(group));
    if (rowClipper)
      b.annotation(rowClipper,
                   QStringLiteral("<p>Row %1: failed points are logged and clipped back in.</p>").arg(row));
    if (row % 5 == 0 && !rowStart.isEmpty())
      b.bookmark(rowStart, false, QStringLiteral("Row %1 start").arg(row));
  }
  return b.build();
}

// The file of a generated workspace ("rows" or "fanin"), made on first use.
inline QString workspaceFile(const QString& kind, int transformers)
{
  const QString folder = QDir::tempPath() + QStringLiteral("/vex-bench-canvas");
  QDir().mkpath(folder);
  const QString file = folder + QStringLiteral("/%1-%2.vxw").arg(kind).arg(transformers);
  if (!QFileInfo::exists(file)) {
    auto doc =
        kind == QLatin1String("fanin") ? examples::largeWorkspace(transformers) : rowsWorkspace(transformers);
    // Its own partial file: processes started together each write one, and
    // the first to finish gives the file (a rename does not replace).
    const QString partial = file + QStringLiteral(".part-%1").arg(QCoreApplication::applicationPid());
    WorkspaceSaver(doc.get(), partial, false, false, QString()).saveAll(true, true);
    if (!QFile::rename(partial, file))
      QFile::remove(partial);
  }
  return file;
}

} // namespace benchws
