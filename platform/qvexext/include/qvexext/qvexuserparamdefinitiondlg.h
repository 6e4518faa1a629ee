#pragma once
// Defines one user parameter in a dialog (a definition editor with OK and
// Cancel). OK is enabled only while the definition is valid; a name in
// invalidNames is refused beside the field. When dialogs are scripted (kind
// "userparamdefinition", the given definition's lines in the record) the
// answer's value is the new definition's GUI line, optionally after its
// "DEFAULT_VALUE" line; a line that does not parse or names an invalid name
// is recorded ("userparamdefinitionrefused", with its message) and the
// dialog answers rejected. An answer of true accepts what the dialog shows
// (a callback may fill the editor first).

#include "qvexext/qvexdialog.h"
#include "ui/param/def/parameter.h"

#include <QSet>
#include <QString>

class QDialogButtonBox;
class QVEXParameterDefinitionEditor;
namespace ui::param::def {
class IUIContext;
}

class QVEXUserParamDefinitionDlg : public QVEXDialog
{
  Q_OBJECT
public:
  QVEXUserParamDefinitionDlg(QWidget* parent, ui::param::def::Parameter& definition,
                             const QSet<QString>& invalidNames, const ui::param::def::IUIContext* context);

  // The definition as accepted (the given one until then).
  void getDefinition(ui::param::def::Parameter& definition) const;
  QVEXParameterDefinitionEditor* editor() const { return editor_; }

protected:
  void describeScriptedCall(platform::seams::DialogRecord& record) const override;
  int scriptedResultCode(const QVariant& answer) override;

public slots:
  void accept() override;
  void done(int result) override;

private:
  QVEXParameterDefinitionEditor* editor_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
  QSet<QString> invalidNames_;
  ui::param::def::Parameter accepted_;
};
