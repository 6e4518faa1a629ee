#pragma once
// A custom transformer runs as its inner workspace: each instance that the
// translation holds (embedded definition, or a linked one from the
// transformer folders) is replaced by its definition's nodes, with the
// instance's published parameter values, its input ports leading to the
// definition's input nodes and its output nodes feeding its output ports.

#include "vexengine/translationfile.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class CustomTransformerExpander
{
public:
  // folders: where linked definitions (<name>.vxt) are looked for, in order.
  explicit CustomTransformerExpander(const QStringList& folders);

  // False with the reason when a definition cannot be read or holds itself.
  bool expand(TranslationFile* file, QString* error);

  // The folders of the installation and of the user, in that order.
  static QStringList defaultFolders();

private:
  // The linked definition of a transformer type; null when there is none.
  const TranslationFile::Definition* linked(const QString& type, int version, TranslationFile* file,
                                            QString* error);

  QStringList folders_;
  QHash<QString, TranslationFile::Definition> linked_; // by "type/version"
  QHash<QString, bool> missing_;
  QSet<QString> foreign_; // definitions that came with a linked file
};
