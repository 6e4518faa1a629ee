/*
 * Shows an output node's name, its attribute mode and a tick list of attributes in one form.
 * updateFromNode() collects the attributes that arrive over the node's links, adds those it
 * already sends out and fills form and list; the getters read the user's choice back. The list
 * widget is not part of the form definition, so it is taken out before the fields are rebuilt and
 * put back by attachList().
 */
#include "qvexoutputioview.h"

#include "basicdoveluicontext.h"

#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "dovports.h"
#include "qvexext/qvexparameter.h"
#include "qvexext/qvexparametergroup.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "vexuicore/valuetypes.h"

#include <QGridLayout>
#include <QListWidget>

namespace {

ui::param::model::Form* buildForm(BasicDovelUIContext* context)
{
  const QStringList lines{
      QStringLiteral("GUI NAMEDGROUP TRANSFORMER_GROUP NAME"),
      QStringLiteral("GUI NAMEDGROUP ATTR_GROUP MODE ") +
          QVEXOutputIOView::tr("Custom Transformer Attributes"),
      QStringLiteral("GUI STRING NAME ") + QVEXOutputIOView::tr("Transformer Output Name"),
      QStringLiteral("GUI LOOKUP_CHOICE MODE \"") + QVEXOutputIOView::tr("Specified Attributes Only") +
          QStringLiteral("\",SELECT%\"") + QVEXOutputIOView::tr("All Attributes") +
          QStringLiteral("\",ALL ") + QVEXOutputIOView::tr("Attributes to Output")};
  return new ui::param::model::Form(lines, context);
}

} // namespace

// The context is created before the delegated constructor runs, because the form handed to the
// base class needs it. It is moved into m_context only after the base has been built.
QVEXOutputIOView::QVEXOutputIOView(DovSubDocIONode* node, QWidget* parent)
    : QVEXOutputIOView(
          node, parent,
          std::make_unique<BasicDovelUIContext>(QStringLiteral("dov_custom_vxt_io_dlg"), nullptr))
{}

QVEXOutputIOView::QVEXOutputIOView(DovSubDocIONode* node, QWidget* parent,
                                   std::unique_ptr<BasicDovelUIContext> context)
    : QVEXQueryView(buildForm(context.get()), parent, nullptr, nullptr, true), m_context(std::move(context)),
      m_node(node)
{
  setObjectName(QStringLiteral("QVEXOutputIOView"));
  if (node)
    m_fixed = node->fixedAttributes();
  connect(this, &QVEXQueryView::parameterChanged, this, [this](const QString& name, const QString&) {
    if (name == QLatin1String("MODE"))
      onCurrentChanged();
    emit viewChanged();
  });
  // The handler above can run while m_list is still null, which is why the methods it calls check
  // the pointer.
  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("outputAttributes"));
  connect(m_list, &QListWidget::itemChanged, this, &QVEXOutputIOView::viewChanged);
  updateFromNode();
}

QVEXOutputIOView::~QVEXOutputIOView() = default;

void QVEXOutputIOView::attachList()
{
  // The fields are rebuilt with every change of the form: the list goes
  // back into the attribute group each time.
  QVEXParameterGroup* group = parameterGroupNamed(QStringLiteral("ATTR_GROUP"));
  if (!group || !m_list)
    return;
  group->forceGroupVisible(true);
  group->forceExpandable(true);
  // The parent check keeps a list already in this group from being added again. It goes into a new
  // row below the fields, spans all columns (-1) and takes the spare height.
  if (QGridLayout* grid = group->getGroupLayout(); grid && m_list->parentWidget() != group) {
    const int row = grid->rowCount();
    grid->addWidget(m_list, row, 0, 1, -1);
    grid->setRowStretch(row, 1);
  }
  m_list->show();
  updateLimitHeight();
}

QString QVEXOutputIOView::value(const QString& name) const
{
  if (!form())
    return QString();
  const ui::param::model::Parameter* parameter = form()->parameterByName(name, true);
  return parameter ? parameter->value() : QString();
}

void QVEXOutputIOView::updateFromNode()
{
  if (!m_node || !form())
    return;
  // Follows each link back to the feature type it comes from and gathers that type's attribute
  // names.
  QStringList arriving;
  for (DovFeatureType* type : m_node->allFeatureTypes())
    if (DovFeatPort* port = type->port())
      for (DovFeatLink* link : port->connectedFeatureLinks())
        if (link->fromPort() && link->fromPort()->featureType())
          arriving << link->fromPort()->featureType()->attributeNames();
  const bool select = m_node->attributePropagationMode() != 0;
  QStringList offered = arriving;
  // In select mode, attributes the node sends out but that no longer arrive stay on offer. With a
  // and b arriving and b and c sent out, the list shows a, b, c with b and c ticked. In the other
  // mode it shows a and b, both ticked.
  for (const vxw::AttributeDef& attribute : m_node->outputAttributes())
    if (select && !arriving.contains(attribute.name))
      offered << attribute.name;
  offered.removeDuplicates();
  QStringList ticked = arriving;
  if (select) {
    ticked.clear();
    for (const vxw::AttributeDef& attribute : m_node->outputAttributes())
      ticked << attribute.name;
    for (const vxw::AttributeDef& attribute : std::as_const(m_fixed))
      ticked << attribute.name;
  }
  form()->setValues({{QStringLiteral("NAME"), m_node->name()},
                     {QStringLiteral("MODE"), select ? QStringLiteral("SELECT") : QStringLiteral("ALL")}});
  // Rebuilding the fields deletes the old group with its children, so the list is first moved back
  // to the view.
  m_list->setParent(this);
  updateFromQuery();
  // Without the blocker, each row filled in would emit viewChanged() as if the user had ticked it.
  const QSignalBlocker blocker(m_list);
  m_list->clear();
  for (const QString& name : std::as_const(offered)) {
    auto* item = new QListWidgetItem(name, m_list);
    Qt::ItemFlags flags = item->flags() | Qt::ItemIsUserCheckable;
    // Fixed attributes are shown, but disabled so that they can't be unticked.
    for (const vxw::AttributeDef& fixed : std::as_const(m_fixed))
      if (fixed.name == name)
        flags &= ~Qt::ItemIsEnabled;
    item->setFlags(flags);
    item->setCheckState(ticked.contains(name) ? Qt::Checked : Qt::Unchecked);
  }
  attachList();
  onCurrentChanged();
}

QString QVEXOutputIOView::outputName() const { return value(QStringLiteral("NAME")); }

bool QVEXOutputIOView::isSelectMode() const
{
  return value(QStringLiteral("MODE")) == QLatin1String("SELECT");
}

// Empty both when all attributes go out and when nothing is ticked; callers need isSelectMode() to
// tell the two apart.
QList<vxw::AttributeDef> QVEXOutputIOView::selectedAttributes() const
{
  QList<vxw::AttributeDef> result;
  if (!isSelectMode() || !m_list)
    return result;
  const QList<vxw::AttributeDef> before = m_node ? m_node->outputAttributes() : QList<vxw::AttributeDef>();
  for (int i = 0; i < m_list->count(); ++i) {
    const QListWidgetItem* item = m_list->item(i);
    if (item->checkState() != Qt::Checked)
      continue;
    const QString name = item->text();
    if (std::any_of(m_fixed.cbegin(), m_fixed.cend(),
                    [&](const vxw::AttributeDef& a) { return a.name == name; }))
      continue;
    // An attribute not sent out before gets the default type, as does one whose old type is empty.
    vxw::AttributeDef def{name, ui::core::Core::kDefaultAttributeType, QString(), QString()};
    for (const vxw::AttributeDef& old : before)
      if (old.name == name && !old.type.isEmpty())
        def.type = old.type;
    result << def;
  }
  return result;
}

void QVEXOutputIOView::setReadOnly(bool readOnly)
{
  QVEXQueryView::setReadOnly(readOnly);
  // Same condition as in onCurrentChanged(): ticking needs select mode and a view that is not
  // read-only.
  if (m_list)
    m_list->setEnabled(!readOnly && isSelectMode());
}

void QVEXOutputIOView::onCurrentChanged()
{
  if (m_list)
    m_list->setEnabled(isSelectMode() && !isReadOnly());
  // A change of mode can rebuild the fields, so the list is put back here as well.
  attachList();
}
