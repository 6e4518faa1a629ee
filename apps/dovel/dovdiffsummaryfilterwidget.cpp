/*
 * Builds a check list of component type labels and a name line, and turns the choice made in them
 * into component types, a name and a count for listeners. The translated label text is the key
 * throughout: the list, the hiding by document kind, the saved choice and the lookup back to
 * component types all match on it. A change in the check list is announced at once, a typed name
 * through a timer, and a restored choice by explicit signals after both inputs are silenced. The
 * document kind must be set before the selected types are read, as it decides what the two
 * document parameter labels stand for.
 */
#include "dovdiffsummaryfilterwidget.h"

#include "qvexext/qvexdisclosuregroupbox.h"
#include "qvexext/qvexlineedit.h"
#include "qvexext/qvexselectionwidget.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
// Gives the free functions here the class's translation context; inside member functions the
// class's own tr() hides this one.
QString tr(const char* text) { return QCoreApplication::translate("DovDiffSummaryFilterWidget", text); }

// The ten labels in display order; the positions below refer to it.
enum Position
{
  InputsOutputs,
  ReadersWriters,
  FeatureTypes,
  Transformers,
  UserParameters,
  ServerParameters,
  WorkspaceParameters,
  CustomTransformerParameters,
  ConnectionPaths,
  Junctions,
  LabelCount
};

// The order must match Position, since typesOf() and componentTypeLabels() go by index; a swap
// would make one label select another's types.
const QStringList& allLabels()
{
  static const QStringList labels{tr("Inputs / Outputs"),     tr("Readers / Writers"),
                                  tr("Feature Types"),        tr("Transformers"),
                                  tr("User Parameters"),      tr("Vessen Parameters"),
                                  tr("Workspace Parameters"), tr("Custom Transformer Parameters"),
                                  tr("Connection Paths"),     tr("Junctions")};
  return labels;
}

// The component types a label stands for while the summary shows a
// document of that kind.
std::vector<DovDiffSummaryItem::ComponentType> typesOf(int position, int documentKind)
{
  using C = DovDiffSummaryItem;
  switch (position) {
  case InputsOutputs:
    return {C::InputComponent, C::OutputComponent};
  case ReadersWriters:
    return {C::ReaderComponent, C::WriterComponent};
  case FeatureTypes:
    return {C::ReaderFeatureTypeComponent, C::WriterFeatureTypeComponent};
  case Transformers:
    return {C::TransformerComponent};
  case UserParameters:
    return {C::UserParameterComponent};
  case ServerParameters:
    return {C::ServerParameterComponent};
  case WorkspaceParameters:
    // For any kind just one of the two document parameter labels yields the type, so it is not
    // added twice. Kind 0 gives nothing here and DocumentParameterComponent under
    // CustomTransformerParameters.
    if (documentKind == 1)
      return {C::DocumentParameterComponent};
    return {};
  case CustomTransformerParameters:
    if (documentKind != 1)
      return {C::DocumentParameterComponent};
    return {};
  case ConnectionPaths:
    return {C::ConnectionComponent};
  case Junctions:
    return {C::JunctionComponent};
  default:
    return {};
  }
}
} // namespace

const QStringList& DovDiffSummaryFilterWidget::componentTypeLabels(int kind)
{
  static const QStringList workspace = [] {
    const QStringList& all = allLabels();
    return QStringList{all[ReadersWriters],  all[FeatureTypes],     all[Transformers],
                       all[UserParameters],  all[ServerParameters], all[WorkspaceParameters],
                       all[ConnectionPaths], all[Junctions]};
  }();
  static const QStringList customTransformer = [] {
    const QStringList& all = allLabels();
    return QStringList{all[InputsOutputs],   all[Transformers],
                       all[UserParameters],  all[CustomTransformerParameters],
                       all[ConnectionPaths], all[Junctions]};
  }();
  if (kind == 1)
    return workspace;
  if (kind == 2)
    return customTransformer;
  return allLabels();
}

DovDiffSummaryFilterWidget::DovDiffSummaryFilterWidget(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("DiffSummaryFilter"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  auto* typeGroup = new QVEXDisclosureGroupBox(QStringLiteral("compTypeGrp"), this);
  typeGroup->setTitle(tr("By Type of Component"));
  auto* typeLayout = new QVBoxLayout(typeGroup);
  m_types = new QVEXSelectionWidget(QStringLiteral("compTypeSelect"), false, QString(), true, false, true, 0,
                                    false, this);
  m_types->setShowSort(false);
  m_types->setSelectAll(true);
  const QStringList& labels = componentTypeLabels(0);
  QHash<QString, QVariant> records;
  for (int i = 0; i < labels.size(); ++i)
    records.insert(labels[i], QVariantList{false, QVariant(), i, QString(), QStringList(), QString()});
  m_types->setItems(labels, records);
  // Connected after setItems(), so filling the list announces nothing from this panel.
  connect(m_types, &QVEXSelectionWidget::selectionChanged, this, [this] {
    emit componentTypeFilterChanged(selectedComponentTypes());
    emit numSelectedFiltersChanged(numSelectedFilters());
  });
  typeLayout->addWidget(m_types);

  auto* nameGroup = new QVEXDisclosureGroupBox(QStringLiteral("compNameGrp"), this);
  nameGroup->setTitle(tr("By Component Name"));
  auto* nameLayout = new QVBoxLayout(nameGroup);
  m_name = new QVEXLineEdit(QStringLiteral("compNameLineEdit"), this);
  m_name->setPlaceholderText(tr("Type component name"));
  nameLayout->addWidget(m_name);

  m_nameTimer.setInterval(100);
  m_nameTimer.setSingleShot(true);
  // Each start() begins the 100 ms anew: changes at 0, 60 and 120 ms lead to one announcement at
  // about 220 ms.
  connect(
      m_name, &QLineEdit::textChanged, m_name, [this] { m_nameTimer.start(); }, Qt::DirectConnection);
  connect(&m_nameTimer, &QTimer::timeout, this, [this] {
    emit componentNameFilterChanged(m_name->text());
    emit numSelectedFiltersChanged(numSelectedFilters());
  });

  layout->addWidget(typeGroup);
  layout->addWidget(nameGroup);
}

QString DovDiffSummaryFilterWidget::componentNameFilter() const { return m_name->text(); }

std::vector<DovDiffSummaryItem::ComponentType> DovDiffSummaryFilterWidget::selectedComponentTypes() const
{
  std::vector<DovDiffSummaryItem::ComponentType> types;
  const QStringList& labels = allLabels();
  for (const QString& label : m_types->selection(true)) {
    const int position = int(labels.indexOf(label));
    // A text outside the ten labels gives -1 and is skipped.
    if (position < 0)
      continue;
    const auto these = typesOf(position, m_documentKind);
    types.insert(types.end(), these.cbegin(), these.cend());
  }
  return types;
}

int DovDiffSummaryFilterWidget::numSelectedFilters() const
{
  // With two types unchecked and a name typed this is 8 + 0 = 8.
  return int(m_types->selection(false).size()) + (m_name->text().isEmpty() ? 1 : 0);
}

void DovDiffSummaryFilterWidget::setDocumentKind(int kind)
{
  m_documentKind = kind;
  if (kind == 1) {
    // The two label sets overlap, in Transformers for one, so the other kind's labels are hidden
    // first and this kind's shown last. The reverse order would leave the shared ones hidden.
    // Kinds other than 1 and 2 leave the list as it is.
    m_types->hideItems(componentTypeLabels(2), true);
    m_types->hideItems(componentTypeLabels(1), false);
  } else if (kind == 2) {
    m_types->hideItems(componentTypeLabels(1), true);
    m_types->hideItems(componentTypeLabels(2), false);
  }
}

QStringList DovDiffSummaryFilterWidget::deselectedLabels() const
{
  // Hidden entries that are still checked must count as selected, or a label hidden by the
  // document kind would be saved as deselected and come back unchecked.
  const QStringList selected = m_types->selection(false);
  QStringList deselected;
  for (const QString& label : allLabels())
    if (!selected.contains(label))
      deselected << label;
  return deselected;
}

void DovDiffSummaryFilterWidget::restoreFilters(const QStringList& deselectedLabels, const QString& name)
{
  {
    // Silences only the selection widget's own signals; the list inside it still reports each item
    // change. Without this, each changed item could announce a half-restored choice.
    const QSignalBlocker blocker(m_types);
    QListWidget* list = m_types->listWidget();
    for (int i = 0; i < list->count(); ++i)
      list->item(i)->setCheckState(deselectedLabels.contains(list->item(i)->text()) ? Qt::Unchecked
                                                                                    : Qt::Checked);
  }
  {
    // Keeps setText() from starting the name timer, which would announce the same name a second
    // time.
    const QSignalBlocker blocker(m_name);
    m_name->setText(name);
  }
  // Announced once, as one choice.
  emit componentTypeFilterChanged(selectedComponentTypes());
  emit componentNameFilterChanged(m_name->text());
  emit numSelectedFiltersChanged(numSelectedFilters());
}
