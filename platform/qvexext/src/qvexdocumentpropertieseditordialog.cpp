/*
 * Modal editor for the properties of a workspace (mode 0) or a custom transformer. The constructor
 * fills a QVEXDocumentPropertiesWidget from the given values, and the caller reads the edited ones
 * back through values() once the dialog is accepted. Nothing is written to the caller's hash.
 */
#include "qvexext/qvexdocumentpropertieseditordialog.h"

#include "qvexext/qvexdefaultsbutton.h"
#include "qvexext/qvexdocumentpropertieswidget.h"
#include "qvexext/qvexparameter.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

QVEXDocumentPropertiesEditorDialog::QVEXDocumentPropertiesEditorDialog(
    const QHash<QString, QString>& values, const QString& name, const QMap<QString, QString>& categories,
    const QVEXDocumentPropertiesDialogData& data, QWidget* parent)
    : QVEXDialog(data.helpLink, parent), m_mode(data.mode)
{
  setObjectName(QStringLiteral("DocumentPropertiesEditorDialog"));
  setWindowTitle(data.mode == 0 ? tr("Workspace Properties") : tr("Custom Transformer Properties"));
  setResizable(true);
  m_properties = new QVEXDocumentPropertiesWidget(QString(), data.mode, categories, data.mode == 0, this);
  m_properties->showVersion(data.mode == 1);
  m_properties->setData(values);
  // Has to follow setData, because it moves the cursor of the description that has just been
  // filled in.
  m_properties->closeDescription();

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* row = new QHBoxLayout;
  if (data.offerDefaults) {
    m_defaults = new QVEXDefaultsButton(m_properties, this);
    // The system defaults are an empty text for each property, so these defaults blank the fields.
    m_defaults->setVEXDefaults(m_properties->systemDefaults(data.mode == 0));
    row->addWidget(m_defaults);
  }
  row->addStretch(1);
  row->addWidget(buttons);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_properties, 1);
  layout->addLayout(row);
  // Without a help link there is nothing to open, so no button is added.
  if (!data.helpLink.isEmpty())
    addHelpButton();

  // Opened on the property asked for.
  if (QVEXParameter* field = m_properties->parameterNamed(name))
    if (QWidget* widget = field->editorWidget())
      widget->setFocus();
}

QVEXDocumentPropertiesEditorDialog::~QVEXDocumentPropertiesEditorDialog() = default;

// Holds an entry for each of the widget's property names, with an empty text where the field was
// left blank.
QHash<QString, QString> QVEXDocumentPropertiesEditorDialog::values() const { return m_properties->values(); }
