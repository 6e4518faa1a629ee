#pragma once

#include "dovdiffhighlight.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QStringList>

// Every marked cell of a model as "row,column:kind", the kind m, d or a for
// the modified, deleted and added colours ("?" for any other colour).
inline QStringList marksOf(const QAbstractItemModel* model)
{
  QStringList marks;
  for (int row = 0; model && row < model->rowCount(); ++row)
    for (int column = 0; column < model->columnCount(); ++column) {
      const QVariant mark = model->index(row, column).data(kDiffHighlightRole);
      if (!mark.isValid())
        continue;
      const QColor colour = mark.value<QColor>();
      const char* kind = colour == diffModifiedColour()  ? "m"
                         : colour == diffDeletedColour() ? "d"
                         : colour == diffAddedColour()   ? "a"
                                                         : "?";
      marks << QStringLiteral("%1,%2:%3").arg(row).arg(column).arg(kind);
    }
  return marks;
}
