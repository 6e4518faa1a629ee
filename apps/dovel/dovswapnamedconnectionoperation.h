#pragma once
// Turns a dataset's named connection (one format parameter referring to a
// published parameter that holds the connection's name) into embedded
// connection parameters (one format parameter per setting), or back, and
// keeps the workspace header's macro lines and the published parameters in
// step. Secret settings (passwords, tokens) are only ever written in their
// encrypted form.

#include "deleteunreferencedpublishedparametersoperation.h"
#include "dovdocoperation.h"

#include "ui/param/def/guitype.h"

#include <QHash>
#include <QStringList>
#include <memory>
#include <optional>

class DovSwapNamedConnectionOperation : public DovDocOperation<DovMainDoc>
{
public:
  using Type = ui::param::def::guitype::Type;

  // Embed: the connection parameter `connectionParameter` of the dataset is
  // replaced by the parameters of the GUI lines, with the given values.
  DovSwapNamedConnectionOperation(DovMainDoc* doc, const QString& keyword, const QString& namePrefix,
                                  const QString& connectionParameter, const QStringList& guiLines,
                                  const QHash<QString, QString>& values);
  // Use connection: the embedded parameters are replaced by one connection
  // parameter of the GUI line, holding the value.
  DovSwapNamedConnectionOperation(DovMainDoc* doc, const QString& keyword, const QString& namePrefix,
                                  const QStringList& embeddedNames, const QString& connectionGuiLine,
                                  const QString& connectionValue);
  ~DovSwapNamedConnectionOperation() override;

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return true; }

  // Whether a parameter type holds a secret (password or token).
  static bool isSecretType(const Type& type);
  // The text a secret is written as: already encrypted text as it is, clear
  // text encrypted; empty when it cannot be encrypted (never the clear text).
  static QString protectedValue(const QString& value);
  // The macro line of a header: <macro> "$(<name>)".
  static QString macroLine(const QString& macro, const QString& name);

protected:
  void doIt(DovMainDoc* doc) override;
  void undoIt(DovMainDoc* doc) override;

private:
  // Everything the swap changes, so that undo and redo set it exactly.
  struct State
  {
    QList<DatasetParameterRecord> datasetParameters;
    QList<GlobalParameterRecord> globalParameters;
    QStringList headerLines;
  };
  State state(DovMainDoc* doc) const;
  void setState(DovMainDoc* doc, const State& s) const;
  void embed(DovMainDoc* doc);
  void useConnection(DovMainDoc* doc);
  QString strippedName(const QString& name) const;
  static bool isDatasetParameterName(const QString& name);

  std::unique_ptr<DeleteUnreferencedPublishedParametersOperation> m_cleanupA;
  std::unique_ptr<DeleteUnreferencedPublishedParametersOperation> m_cleanupB;
  QString m_keyword;
  QString m_prefix;
  Type m_connectionType;
  QString m_connectionValue;
  QStringList m_names;
  QHash<QString, Type> m_types;
  QHash<QString, QString> m_values;
  int m_position = -1;
  bool m_embed = true;
  std::optional<State> m_before;
  std::optional<State> m_after;
};
