#pragma once
// Static services of format rules: valid, unique feature type and attribute
// names, and tracking of the renames made while a writer is edited.

#include <QHash>
#include <QSet>
#include <QString>
#include <optional>

namespace vex::v1_1 {
class ISession;
}

class VEXFormat
{
public:
  using RenameTable = QHash<QString, QHash<QString, QString>>; // writer keyword -> (old -> new)

  static void beginItemRenameTracking();
  static void endItemRenameTracking();
  // Writer whose renames are recorded while tracking (name chosen here).
  static void setItemRenameWriter(const QString& writerKeyword);
  static std::optional<RenameTable> renamedAttributes();
  static std::optional<RenameTable> renamedFeatureTypes();

  // "," ";" and blank become "_"; clashes get "_2", "_3", ...
  static QString validateFeatTypeName(const QString& name, const QSet<QString>& namesInUse,
                                      vex::v1_1::ISession* session);
  static QString validateAttributeName(const QString& name, const QSet<QString>& namesInUse);

  // Forgets the tracking state (test reset).
  static void resetTracking();
};
