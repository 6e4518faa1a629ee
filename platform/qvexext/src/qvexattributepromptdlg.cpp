#include "qvexext/qvexattributepromptdlg.h"

#include "qvexext/qvexmessagebox.h"
#include "qvexext/qvexqueryview.h"
#include "seams/dialogscript.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "vexobj/formatregistry.h"

#include <QDialogButtonBox>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QVariantMap>

namespace {

// A width stands in for "(n)" where a type offered takes one.
const QString kOfferedWidth = QStringLiteral("(200)");

// The attribute types of the definition's format, generic and the format's
// own names, "(n)" standing for a width; empty when the format lists none.
QString formatOf(const vxw::AttributeDef& attribute)
{
  return attribute.formatName.isEmpty() ? attribute.formatType : attribute.formatName;
}

QStringList formatTypes(const vxw::AttributeDef& attribute)
{
  const QString format = formatOf(attribute);
  QStringList types;
  if (format.isEmpty())
    return types;
  if (const auto info = vex::FormatRegistry::instance().find(format))
    for (const auto& pair : info->attributeTypes)
      for (const QString& type : {pair.first, pair.second})
        if (!type.isEmpty() && !types.contains(type))
          types << type;
  return types;
}

QString typeChoices(const QStringList& types)
{
  QStringList entries;
  for (QString type : types) {
    type.replace(QStringLiteral("(n)"), kOfferedWidth);
    const QString entry = type + QLatin1Char(',') + type;
    if (!entries.contains(entry))
      entries << entry;
  }
  return entries.join(QLatin1Char('%'));
}

QStringList formLines(const vxw::AttributeDef& attribute, const QString& value)
{
  const QStringList types = formatTypes(attribute);
  // A new attribute starts with the format's default type.
  QString initialType = attribute.type;
  if (initialType.isEmpty() && !types.isEmpty())
    if (const auto info = vex::FormatRegistry::instance().find(formatOf(attribute)))
      initialType = info->defaultAttributeType;
  const QString typeLine = types.isEmpty()
                               ? QStringLiteral("GUI STRING TYPE ") + QVEXAttributePromptDlg::tr("Type")
                               : QStringLiteral("GUI STRING_OR_LOOKUP_CHOICE TYPE ") + typeChoices(types) +
                                     QLatin1Char(' ') + QVEXAttributePromptDlg::tr("Type");
  return {QStringLiteral("DEFAULT_MACRO NAME ") + attribute.name,
          QStringLiteral("DEFAULT_MACRO TYPE ") + initialType,
          QStringLiteral("DEFAULT_MACRO VALUE ") + value,
          QStringLiteral("GUI NAMEDGROUP ATTRDEF_GROUP NAME%TYPE%VALUE ") +
              QVEXAttributePromptDlg::tr("Attribute Definition"),
          QStringLiteral("GUI STRING NAME ") + QVEXAttributePromptDlg::tr("Name"),
          typeLine,
          QStringLiteral("GUI OPTIONAL TEXT_EDIT_OR_NUM VALUE ") + QVEXAttributePromptDlg::tr("Value")};
}

} // namespace

bool QVEXAttributePromptDlg::isKnownType(const QString& type) const
{
  if (m_types.isEmpty())
    return true;
  for (const QString& known : m_types) {
    if (known == type)
      return true;
    if (!known.contains(QStringLiteral("(n)")))
      continue;
    const QString pattern = QRegularExpression::escape(known).replace(QStringLiteral("\\(n\\)"),
                                                                      QStringLiteral("\\([1-9][0-9]*\\)"));
    if (QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(type).hasMatch())
      return true;
  }
  return false;
}

QVEXAttributePromptDlg::QVEXAttributePromptDlg(const vxw::AttributeDef& attribute, const QString& value,
                                               const QList<int>& fields,
                                               const ui::param::def::IUIContext* context,
                                               vex::v1_1::ISession*, int mode, QWidget* parent)
    : QVEXDialog(parent),
      m_form(std::make_unique<ui::param::model::Form>(formLines(attribute, value), context)),
      m_attribute(attribute), m_value(value), m_fields(fields), m_mode(mode), m_types(formatTypes(attribute))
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
  if (result == QDialog::Accepted && !m_answeredByScript) {
    // A type the format does not know is refused, and the dialog stays.
    const QString type = typedType();
    if (!isKnownType(type)) {
      QVEXMessageBox::showError(this, tr("\"%1\" is not an attribute type.").arg(type),
                                tr("Choose one of the listed types."), windowTitle());
      return;
    }
    readView();
  }
  QVEXDialog::done(result);
}

QString QVEXAttributePromptDlg::typedType() const
{
  m_view->commitViewChanges();
  QHash<QString, QString> values;
  QHash<QString, QString> annotations;
  m_view->queryValues(true, values, annotations);
  return values.value(QStringLiteral("TYPE")).trimmed();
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
