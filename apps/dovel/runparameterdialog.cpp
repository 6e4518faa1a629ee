#include "runparameterdialog.h"

#include "dovapp.h"

#include "qvexext/qvexquerydialog.h"
#include "ui/param/model/form.h"

bool runParameterDialog(const QString& title, const QStringList& leadingLines, const QStringList& lines,
                        QHash<QString, QString>& values, const QString& contextTitle,
                        const ui::param::def::IUIContext* context)
{
  ui::param::model::Form form(leadingLines + lines, context);
  form.setTitle(contextTitle.isEmpty() ? title : contextTitle);
  QVEXQueryDialog dialog(&form, DovApp::dialogParent());
  dialog.setWindowTitle(title);
  if (dialog.exec() != QDialog::Accepted)
    return false;
  const QHash<QString, QString> entered = form.toDict(true);
  for (auto it = entered.begin(); it != entered.end(); ++it)
    values.insert(it.key(), it.value());
  return true;
}
