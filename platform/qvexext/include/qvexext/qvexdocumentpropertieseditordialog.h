#pragma once
// A document's own properties (title, description, category, usage,
// history) in a dialog of their own, opened on one of them: the form of
// QVEXDocumentPropertiesWidget with OK, Cancel and a help button on the
// document's help link. Used by the authoring program when the user edits a
// description from the navigator.

#include "qvexext/qvexdialog.h"

#include <QHash>
#include <QMap>
#include <QString>

class QVEXDefaultsButton;
class QVEXDocumentPropertiesWidget;

// What the caller tells the dialog about the document.
struct QVEXDocumentPropertiesDialogData
{
  // 0 a workspace, 1 a custom transformer edited on its own, 2 a custom
  // transformer inside a workspace.
  int mode = 0;
  // The help topic of the document's parameter descriptions.
  QString helpLink;
  // Whether the user's saved defaults are offered (a defaults button).
  bool offerDefaults = true;
};

class QVEXDocumentPropertiesEditorDialog : public QVEXDialog
{
  Q_OBJECT
public:
  // `name`: the property the form opens on. `categories`: category to the
  // text the Category field completes to.
  QVEXDocumentPropertiesEditorDialog(const QHash<QString, QString>& values, const QString& name,
                                     const QMap<QString, QString>& categories,
                                     const QVEXDocumentPropertiesDialogData& data, QWidget* parent);
  ~QVEXDocumentPropertiesEditorDialog() override;

  // The values as the user left them.
  QHash<QString, QString> values() const;
  QVEXDocumentPropertiesWidget* propertiesWidget() const { return m_properties; }
  QVEXDefaultsButton* defaultsButton() const { return m_defaults; }
  int mode() const { return m_mode; }

private:
  QVEXDocumentPropertiesWidget* m_properties = nullptr;
  QVEXDefaultsButton* m_defaults = nullptr;
  int m_mode = 0;
};
