#include "qvexext/qvexattributepromptdlg.h"

#include "qvexext/qvexqueryview.h"
#include "seams/dialogscript.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>
#include <QVariantMap>

namespace {

QStringList formLines(const vxw::AttributeDef& attribute, const QString& value)
{
  return {QStringLiteral("DEFAULT_MACRO NAME ") + attribute.name,
          QStringLiteral("DEFAULT_MACRO TYPE ") + attribute.type,
          QStringLiteral("DEFAULT_MACRO VALUE ") + value,
          QStringLiteral("GUI NAMEDGROUP ATTRDEF_GROUP NAME%TYPE%VALUE ") +
              QVEXAttributePromptDlg::tr("Attribute Definition"),
          QStringLiteral("GUI STRING NAME ") + QVEXAttributePromptDlg::tr("Name"),
          QStringLiteral("GUI STRING TYPE ") + QVEXAttributePromptDlg::tr("Type"),
          QStringLiteral("GUI OPTIONAL TEXT_EDIT_OR_NUM VALUE ") + QVEXAttributePromptDlg::tr("Value")};
}

} // namespace

QVEXAttributePromptDlg::QVEXAttributePromptDlg(const vxw::AttributeDef& attribute, const QString& value,
                                               const QList<int>& fields,
                                               const ui::param::def::IUIContext* context,
                                               vex::v1_1::ISession*, int mode, QWidget* parent)
    : QVEXDialog(parent),
      m_form(std::make_unique<ui::param::model::Form>(formLines(attribute, value), context)),
      m_attribute(attribute), m_value(value), m_fields(fields), m_mode(mode)
{
  setObjectName(QStringLiteral("AttributePromptDialog"));
  setWindowTitle(tr("Edit Attribute"));
  auto* layout = new QVBoxLayout(this);
  m_view = new QVEXQueryView(m_form.get(), this);
  layout->addWidget(m_view);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QVEXAttributePromptDlg::reject);
  layout->addWidget(buttons);
}

QVEXAttributePromptDlg::~QVEXAttributePromptDlg() = default;

void QVEXAttributePromptDlg::done(int result)
{
  if (result == QDialog::Accepted && !m_answeredByScript)
    readView();
  QVEXDialog::done(result);
}

void QVEXAttributePromptDlg::readView()
{
  m_view->commitViewChanges();
  QHash<QString, QString> values;
  QHash<QString, QString> annotations;
  m_view->queryValues(true, values, annotations);
  m_attribute.name = values.value(QStringLiteral("NAME")).trimmed();
  m_attribute.type = values.value(QStringLiteral("TYPE")).trimmed();
  m_value = values.value(QStringLiteral("VALUE"));
}

void QVEXAttributePromptDlg::describeScriptedCall(platform::seams::DialogRecord& record) const
{
  record.texts << m_attribute.name << m_attribute.type << m_value;
}

int QVEXAttributePromptDlg::scriptedResultCode(const QVariant& answer)
{
  if (answer.typeId() != QMetaType::QVariantMap && answer.typeId() != QMetaType::QVariantHash)
    return QVEXDialog::scriptedResultCode(answer);
  const QVariantMap given = answer.toMap();
  m_answeredByScript = true;
  m_attribute.name = given.value(QStringLiteral("name"), m_attribute.name).toString();
  m_attribute.type = given.value(QStringLiteral("type"), m_attribute.type).toString();
  m_value = given.value(QStringLiteral("value"), m_value).toString();
  return QDialog::Accepted;
}
