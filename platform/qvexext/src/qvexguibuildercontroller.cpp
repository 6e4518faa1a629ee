/*
 * Edits a form definition through a parameter tree, a definition editor and a live preview. state_
 * holds the form, the selection, the original names and the created deployment parameters. An edit
 * changes a copy of it and hands that to pushState, which records an operation; applyState
 * installs a state and brings the views in line. Structure edits first call
 * updateParamDefFromConfigPanel, so that text pending in the editor is not lost. The flags
 * updatingTree_ and applyingEditor_ keep changes made by code from being taken for user edits.
 */
#include "qvexext/qvexguibuildercontroller.h"

#include "qvexext/qvexapplicationoperationstack.h"
#include "qvexext/qvexdialog.h"
#include "qvexext/qvexguibuildercallback.h"
#include "qvexext/qvexguibuildertestdlg.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexext/qvexparameter.h"
#include "qvexext/qvexparameterdefinitioneditor.h"
#include "qvexext/qvexqueryview.h"
#include "qvexguibuilderoperation.h"
#include "ui/param/def/json.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "ui/param/model/userparametermime.h"
#include "vexuicore/safetextdocument.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace def = ui::param::def;
namespace model = ui::param::model;
using def::guitype::Type;

// Names in this list are left out of moves, copies and deletions, and count as taken when a name
// is chosen. It is empty.
const QStringList QVEXGuiBuilderController::kPermanentParameters;

namespace {

// Holds the parameter name of a tree row, so that the lookup does not depend on the displayed
// text.
constexpr int kNameRole = Qt::UserRole + 1;

bool isGroup(const def::Parameter& p) { return p.settings.index() == def::kGroupKind; }

// Null when the parameter is not a group. The kind comes from the settings variant, not from the
// GUI type.
def::GroupSettings* groupOf(def::Parameter& p) { return std::get_if<def::GroupSettings>(&p.settings); }

// The list holding the name (top level or a group's members), its index
// there and the group owning the list (null at top level).
QList<def::ParamHolder>* listHolding(QList<def::ParamHolder>& list, const QString& name, int* index,
                                     def::Parameter** owner, def::Parameter* listOwner = nullptr)
{
  // Searches depth first, and the first match wins. With A and a group G holding B and C, looking
  // for C yields G's member list, index 1 and owner G; looking for G yields the top list, index 1
  // and no owner. The results point into the lists, so a change of structure can make them stale.
  // When nothing is found, index and owner are left as they were.
  for (int i = 0; i < list.size(); ++i) {
    def::Parameter& p = list[i].parameter();
    if (p.name == name) {
      *index = i;
      if (owner)
        *owner = listOwner;
      return &list;
    }
    if (auto* group = groupOf(p))
      if (auto* found = listHolding(group->members, name, index, owner, &p))
        return found;
  }
  return nullptr;
}

// Group lines list their members: keep the config tokens in step with the
// members after a structure edit.
void syncGroupConfigs(QList<def::ParamHolder>& list)
{
  for (def::ParamHolder& h : list) {
    def::Parameter& p = h.parameter();
    if (auto* group = groupOf(p)) {
      syncGroupConfigs(group->members);
      if (p.guiType && p.guiType->isGroupType()) {
        // Members A and B give the token "A%B".
        QStringList names;
        for (const def::ParamHolder& m : group->members)
          names << m.parameter().name;
        if (p.guiType->getConfigToken() != names.join(QLatin1Char('%')))
          p.guiType->setConfigToken(names.join(QLatin1Char('%')));
      }
    }
  }
}

void renameOperand(ui::condexpr::Operand& operand, const QString& from, const QString& to)
{
  // Changes only operands that refer to a parameter; a literal that happens to have the same text
  // stays.
  if (auto* name = std::get_if<ui::condexpr::ParameterName>(&operand); name && name->name == from)
    name->name = to;
}

void renameInTerm(ui::condexpr::Term& term, const QString& from, const QString& to)
{
  namespace ce = ui::condexpr;
  // Visits the concrete kind of term. Comparisons have two operands to rename, IsSet has one, and
  // AllOf, AnyOf and Not lead down to nested terms. Kinds not named here are left alone.
  std::visit(
      [&](auto& t) {
        using T = std::decay_t<decltype(t)>;
        if constexpr (std::is_same_v<T, ce::Equal> || std::is_same_v<T, ce::NotEqual> ||
                      std::is_same_v<T, ce::Contains> || std::is_same_v<T, ce::Matches>) {
          renameOperand(t.left, from, to);
          renameOperand(t.right, from, to);
        } else if constexpr (std::is_same_v<T, ce::IsSet>) {
          renameOperand(t.operand, from, to);
        } else if constexpr (std::is_same_v<T, ce::AllOf> || std::is_same_v<T, ce::AnyOf>) {
          for (ce::Term& inner : t.terms)
            renameInTerm(inner, from, to);
        } else if constexpr (std::is_same_v<T, ce::Not>) {
          if (t.term) {
            // The nested term is held by a shared pointer, so a copied state may point to the same
            // one. Renaming in a fresh copy leaves the other states as they were.
            auto copy = std::make_shared<ce::Term>(*t.term);
            renameInTerm(*copy, from, to);
            t.term = copy;
          }
        }
      },
      static_cast<ce::TermVariant&>(term));
}

// Conditions, active choices and "$(NAME)" references in defaults follow a
// rename.
void renameReferences(QList<def::ParamHolder>& list, const QString& from, const QString& to)
{
  // The closing bracket is part of the search text, so renaming WIDTH changes "$(WIDTH)" but not
  // "$(WIDTH_MAX)".
  const QString oldReference = QStringLiteral("$(%1)").arg(from);
  const QString newReference = QStringLiteral("$(%1)").arg(to);
  for (def::ParamHolder& h : list) {
    def::Parameter& p = h.parameter();
    if (p.defaultValue && p.defaultValue->toString().contains(oldReference))
      p.defaultValue = QVariant(p.defaultValue->toString().replace(oldReference, newReference));
    if (p.condition)
      for (auto& clause : p.condition->clauses)
        renameInTerm(clause.condition, from, to);
    if (p.conditionalValue)
      for (auto& clause : p.conditionalValue->clauses)
        renameInTerm(clause.condition, from, to);
    // Active choices name other parameters inside their configuration text, so that text is passed
    // through processActiveCfg with the old and new name, and written back only if it changed.
    if (p.guiType && p.guiType->typeCode() == Type::kActiveChoiceLookup) {
      QString config = p.guiType->getConfigToken();
      const QString before = config;
      def::guitype::processActiveCfg(to, p.guiType->getType(), config, {{from, to}}, {});
      if (config != before)
        p.setConfigString(config, true);
    }
    if (auto* group = groupOf(p)) {
      if (group->groupCondition)
        for (auto& clause : group->groupCondition->clauses)
          renameInTerm(clause.condition, from, to);
      // Members may refer to the renamed parameter as well, at any depth.
      renameReferences(group->members, from, to);
    }
  }
}

void removeDependencies(QList<def::ParamHolder>& list, const QString& name)
{
  for (def::ParamHolder& h : list)
    h.parameter().removeDependenciesOnParameter(name);
}

QStringList namesOf(const def::Parameter& p)
{
  // The parameter's own name comes first and its members follow at all depths, so callers that
  // want just the members skip one entry.
  QStringList names{p.name};
  for (const def::ParamHolder& m : p.groupMembers())
    names << namesOf(m.parameter());
  return names;
}

// Returns the base if it is free, else the first free numbered name from 2 up. PARAMETER becomes
// PARAMETER_2. A number at the end is replaced rather than extended: if ROAD_7 is taken, ROAD_2 is
// tried first.
QString uniqueName(const QString& base, const QSet<QString>& taken)
{
  if (!taken.contains(base))
    return base;
  QString stem = base;
  static const QRegularExpression numbered(QStringLiteral("_(\\d+)\\z"));
  if (const QRegularExpressionMatch m = numbered.match(stem); m.hasMatch())
    stem.chop(m.capturedLength(0));
  for (int n = 2;; ++n) {
    const QString name = stem + QLatin1Char('_') + QString::number(n);
    if (!taken.contains(name))
      return name;
  }
}

bool isGeneratedName(const QString& name)
{
  return name.startsWith(QLatin1String("__GROUP_")) || name.startsWith(QLatin1String("__MESSAGE_"));
}

// Gives a pasted parameter (and its members) names the form does not hold.
void makeNamesUnique(def::Parameter& p, QSet<QString>& taken)
{
  // Generated names are numbered anew from 1 even when they are free, so a pasted __GROUP_5
  // becomes __GROUP_1 if that is not taken. Other names change only on a clash. Each result goes
  // into taken, which keeps siblings and members of the same paste apart. The caller must run
  // syncGroupConfigs afterwards, as group tokens still list the old member names.
  QString name = p.name;
  if (isGeneratedName(name)) {
    const QString prefix = name.startsWith(QLatin1String("__GROUP_")) ? QStringLiteral("__GROUP_")
                                                                      : QStringLiteral("__MESSAGE_");
    int n = 1;
    while (taken.contains(prefix + QString::number(n)))
      ++n;
    name = prefix + QString::number(n);
  } else {
    name = uniqueName(name, taken);
  }
  taken.insert(name);
  if (name != p.name) {
    p.name = name;
    // The GUI type carries its own copy of the name, which has to stay equal to the parameter's.
    if (p.guiType)
      p.guiType->setName(name);
  }
  if (auto* group = groupOf(p))
    for (def::ParamHolder& m : group->members)
      makeNamesUnique(m.parameter(), taken);
}

// Applies a move to the selected siblings; false when the selection cannot
// move that way. Up and Down step over the neighbour, into a neighbouring
// group or out of the group holding the selection, the way the rows of the
// tree are ordered.
bool moveInForm(def::Form& form, const QStringList& names, int moveType)
{
  // Each return of false comes before the first change, so a refused move leaves the form as it
  // was.
  if (names.isEmpty())
    return false;
  int index = -1;
  def::Parameter* owner = nullptr;
  QList<def::ParamHolder>* list = listHolding(form.parameters, names.first(), &index, &owner);
  if (!list)
    return false;
  QList<int> indexes;
  // A name that is not found gives a null list, which also differs from the first one's list and
  // refuses the move.
  for (const QString& name : names) {
    int i = -1;
    def::Parameter* o = nullptr;
    if (listHolding(form.parameters, name, &i, &o) != list)
      return false; // moves act on siblings only
    indexes << i;
  }
  std::sort(indexes.begin(), indexes.end());
  const int first = indexes.first();
  const int last = indexes.last();
  // Indexes 1, 2 and 3 are contiguous, as 3 - 1 + 1 equals 3; indexes 1 and 3 are not, as 3
  // differs from their count of 2.
  const bool contiguous = last - first + 1 == indexes.size();
  // Takes from the back so that the smaller indexes stay right, and prepends so that the block
  // keeps the order of the form, whatever order the names came in.
  const auto takeBlock = [&]() {
    QList<def::ParamHolder> block;
    for (int i = int(indexes.size()) - 1; i >= 0; --i)
      block.prepend(list->takeAt(indexes[i]));
    return block;
  };
  const auto insertBlock = [](QList<def::ParamHolder>& into, int at, const QList<def::ParamHolder>& block) {
    for (int i = 0; i < block.size(); ++i)
      into.insert(at + i, block[i]);
  };
  // Where the group owning the list sits, to leave it.
  const auto ownerPlace = [&](QList<def::ParamHolder>** parentList, int* at) {
    // A list at top level has no owner, so there is no group to leave and the move is refused.
    if (!owner)
      return false;
    def::Parameter* ownerOwner = nullptr;
    *parentList = listHolding(form.parameters, owner->name, at, &ownerOwner);
    return *parentList != nullptr;
  };

  switch (moveType) {
  case QVEXApplicationOperation::Up: {
    // A scattered selection is first gathered at its topmost row. With A and C selected in A, B,
    // C, D the result is A, C, B, D; only a further Up moves the block.
    if (!contiguous) {
      insertBlock(*list, first, takeBlock());
      break;
    }
    if (first > 0) {
      if (isGroup((*list)[first - 1].parameter())) {
        const QList<def::ParamHolder> block = takeBlock();
        // The group comes before the block, so taking the block leaves it in place.
        auto* target = groupOf((*list)[first - 1].parameter());
        // Moving up into a group enters it from below, as its last members.
        insertBlock(target->members, int(target->members.size()), block);
      } else {
        // The neighbour above keeps its index when the block is taken, so inserting there puts the
        // block before it.
        insertBlock(*list, first - 1, takeBlock());
      }
      break;
    }
    // The block is at the top of its group, so it leaves and takes the group's place, which pushes
    // the group down. The place stays right after the block is taken, since the block comes out of
    // the group's own list.
    QList<def::ParamHolder>* parentList = nullptr;
    int at = -1;
    if (!ownerPlace(&parentList, &at))
      return false;
    const QList<def::ParamHolder> block = takeBlock();
    insertBlock(*parentList, at, block);
    break;
  }
  case QVEXApplicationOperation::Down: {
    // Gathers a scattered selection at its lowest row. With A and C selected in A, B, C, D, last
    // is 2 and B, D remain; inserting at 2 - 2 + 1 = 1 gives B, A, C, D, with C where it was.
    if (!contiguous) {
      const QList<def::ParamHolder> block = takeBlock();
      insertBlock(*list, last - int(block.size()) + 1, block);
      break;
    }
    if (last < list->size() - 1) {
      // Taking the block shifts the rows after it, so the neighbour is remembered by name and
      // looked up again below.
      const QString nextName = (*list)[last + 1].parameter().name;
      const bool nextIsGroup = isGroup((*list)[last + 1].parameter());
      const QList<def::ParamHolder> block = takeBlock();
      int nextIndex = -1;
      for (int i = 0; i < list->size(); ++i)
        if ((*list)[i].parameter().name == nextName)
          nextIndex = i;
      // Moving down into a group enters it from above, as its first members; a plain neighbour is
      // simply stepped over.
      if (nextIsGroup)
        insertBlock(groupOf((*list)[nextIndex].parameter())->members, 0, block);
      else
        insertBlock(*list, nextIndex + 1, block);
      break;
    }
    QList<def::ParamHolder>* parentList = nullptr;
    int at = -1;
    if (!ownerPlace(&parentList, &at))
      return false;
    // The block leaves its group downwards and lands right behind it. With the group at index 1 of
    // its list, the block goes in at 2.
    const QString ownerName = owner->name;
    const QList<def::ParamHolder> block = takeBlock();
    int ownerIndex = -1;
    listHolding(form.parameters, ownerName, &ownerIndex, nullptr);
    insertBlock(*parentList, ownerIndex + 1, block);
    break;
  }
  // Top and Bottom stay inside the list that holds the selection, so members do not leave their
  // group. A block already at that end is refused.
  case QVEXApplicationOperation::Top:
    if (contiguous && first == 0)
      return false;
    insertBlock(*list, 0, takeBlock());
    break;
  case QVEXApplicationOperation::Bottom:
    if (contiguous && last == list->size() - 1)
      return false;
    {
      // Taken in a statement of its own because the insertion index is the size of the shortened
      // list; within one call the order of evaluating the arguments is not fixed.
      const QList<def::ParamHolder> block = takeBlock();
      insertBlock(*list, int(list->size()), block);
    }
    break;
  default:
    return false;
  }
  // A block may have changed its group, so the tokens are brought in line for the whole form.
  syncGroupConfigs(form.parameters);
  return true;
}

// One kind of parameter on offer: the GUI type keyword that addParameter takes, and its label
// before translation.
struct AddEntry
{
  const char* type;
  const char* text;
};

struct AddSection
{
  const char* title;
  QList<AddEntry> entries;
};

const QList<AddSection>& addSections()
{
  // The macros only mark the labels for translation in the controller's context. The strings stay
  // untranslated in this static list, and populateAddMenu translates them whenever it fills a
  // menu, so they follow the language in use then.
  static const QList<AddSection> sections = {
      {QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Text"),
       {{"TEXT", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Text")},
        {"STRING", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "String")},
        {"TEXT_EDIT_OR_NUM", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Text or Number")},
        {"TEXT_EDIT_PYTHON", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Script Source")},
        {"TEXT_EDIT_SQL_CFG", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "SQL Statement")},
        {"PASSWORD", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Password")},
        {"PASSWORD_CONFIRM", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Password with Confirmation")}}},
      {QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Choices"),
       {{"CHOICE", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Choice")},
        {"CHOICE_ENCODED", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Encoded Choice")},
        {"LOOKUP_CHOICE", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Lookup Choice")},
        {"STRING_OR_LOOKUP_CHOICE", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Text or Lookup Choice")},
        {"ACTIVECHOICE_LOOKUP", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Active Lookup Choice")},
        {"LISTBOX", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "List Box")},
        {"LISTBOX_DYNAMIC", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Dynamic List Box")},
        {"CHECKBOX", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Check Box")}}},
      {QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Numbers and Colours"),
       {{"INTEGER", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Integer")},
        {"FLOAT", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Number")},
        {"RANGE_SLIDER", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Range Slider")},
        {"COLOR", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Colour")},
        {"COLOR_ENCODED", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Encoded Colour")}}},
      {QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Files and Folders"),
       {{"FILENAME", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "File")},
        {"FILEMUSTEXIST", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Existing File")},
        {"DIRNAME", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Folder")},
        {"DIRNAME_SRC", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Source Folder")}}},
      {QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Pickers and Tables"),
       {{"COORDSYS", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Coordinate System")},
        {"ENCODING", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Character Encoding")},
        {"ATTR", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Attribute")},
        {"ATTRLIST", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Attribute List")},
        {"NAMED_DB_CONNECTION", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Database Connection")},
        {"NAMED_CONNECTION", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Web Connection")},
        {"TABLE", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Table")},
        {"TREE", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Tree")},
        {"MULTIPARAMETER", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Multi-Parameter")},
        {"AUTHENTICATOR", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Authenticator")},
        {"XML_FLATTEN_OPTIONS", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "XML Flattening Options")},
        {"READERPROMPT", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Reader Format Prompt")},
        {"WRITERPROMPT", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Writer Format Prompt")}}},
      {QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Groups and Messages"),
       {{"NAMEDGROUP", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Named Group")},
        {"GROUP", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Group")},
        {"ACTIVEGROUP", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Active Group")},
        {"DISCLOSUREGROUP", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Disclosure Group")},
        {"ACTIVEDISCLOSUREGROUP", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Active Disclosure Group")},
        {"NAMEDMESSAGE", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Named Message")},
        {"MESSAGE", QT_TRANSLATE_NOOP("QVEXGuiBuilderController", "Message")}}}};
  return sections;
}

} // namespace

QVEXGuiBuilderController::QVEXGuiBuilderController(const def::IUIContext* context,
                                                   QVEXGuiBuilderCallback* callback, QWidget* window,
                                                   const QString& title)
    : QObject(window), context_(context), callback_(callback), window_(window), title_(title)
{
  setObjectName(QStringLiteral("guiBuilderController"));
  // form_ points into state_, so it shows the current form without a copy of its own.
  form_ = &state_.form;

  previewPane_ = new QSplitter(Qt::Vertical, window);
  previewPane_->setObjectName(QStringLiteral("guiBuilderPreviewPane"));
  previewPane_->setChildrenCollapsible(false);
  tree_ = new QTreeWidget(previewPane_);
  tree_->setObjectName(QStringLiteral("parameterTree"));
  tree_->setColumnCount(3);
  tree_->setHeaderLabels({tr("Parameter"), tr("Prompt"), tr("Type")});
  tree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tree_->setUniformRowHeights(true);
  tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  previewHolder_ = new QWidget(previewPane_);
  previewHolder_->setObjectName(QStringLiteral("previewHolder"));
  previewLayout_ = new QVBoxLayout(previewHolder_);
  previewLayout_->setContentsMargins(0, 0, 0, 0);
  auto* previewTitle = new QLabel(tr("Preview"), previewHolder_);
  previewTitle->setObjectName(QStringLiteral("previewTitle"));
  previewLayout_->addWidget(previewTitle);
  previewPane_->setStretchFactor(0, 3);
  previewPane_->setStretchFactor(1, 2);

  configurationPane_ = new QStackedWidget(window);
  configurationPane_->setObjectName(QStringLiteral("guiBuilderConfigurationPane"));
  auto* empty = new QLabel(tr("Select a parameter to edit its definition."), configurationPane_);
  empty->setObjectName(QStringLiteral("noSelectionLabel"));
  empty->setAlignment(Qt::AlignCenter);
  empty->setWordWrap(true);
  // Page 0 is this hint and page 1 is the editor. syncEditor and applyEditorDefinition use these
  // indexes, so the order of the two addWidget calls matters.
  configurationPane_->addWidget(empty);
  auto* scroll = new QScrollArea(configurationPane_);
  scroll->setObjectName(QStringLiteral("definitionEditorScroll"));
  scroll->setWidgetResizable(true);
  editor_ = new QVEXParameterDefinitionEditor(context, scroll);
  scroll->setWidget(editor_);
  configurationPane_->addWidget(scroll);

  previewTimer_ = new QTimer(this);
  // With an interval of 0 and a single shot, restarting the timer within one pass of the event
  // loop still gives one rebuild.
  previewTimer_->setSingleShot(true);
  previewTimer_->setInterval(0);
  connect(previewTimer_, &QTimer::timeout, this, &QVEXGuiBuilderController::rebuildPreview);

  connect(tree_, &QTreeWidget::itemSelectionChanged, this, &QVEXGuiBuilderController::onTreeSelectionChanged);
  // Only what the user opens or closes is remembered. rebuildTree expands rows by itself under
  // updatingTree_, and that must not alter the stored set.
  connect(tree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
    if (!updatingTree_)
      collapsedGroups_.remove(item->data(0, kNameRole).toString());
  });
  connect(tree_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
    if (!updatingTree_)
      collapsedGroups_.insert(item->data(0, kNameRole).toString());
  });
  // Ordinary edits are applied quietly: a name that cannot be used yet is left in the field
  // without a message. Confirming the name takes the other route, which explains a refusal.
  connect(editor_, &QVEXParameterDefinitionEditor::definitionEdited, this,
          [this] { applyEditorDefinition(false); });
  connect(editor_, &QVEXParameterDefinitionEditor::nameConfirmed, this,
          &QVEXGuiBuilderController::updateParamDefFromConfigPanel);

  applyState(state_);
}

QVEXGuiBuilderController::~QVEXGuiBuilderController()
{
  // Panes that nobody took into a layout go with the builder.
  if (previewPane_ && !previewPane_->parent())
    delete previewPane_;
  if (configurationPane_ && !configurationPane_->parent())
    delete configurationPane_;
}

// Starts over with a copy of the given form, or an empty form for null; the caller keeps its own.
// The state is installed directly, so loading is not recorded as an operation.
void QVEXGuiBuilderController::setForm(def::Form* form, const QString& nameToSelect)
{
  State state;
  if (form)
    state.form = *form;
  // Maps the current name to the original one. Both are equal at the start; a rename moves the
  // entry to the new key, and parameters added later get no entry.
  for (const QString& name : state.form.parameterNames())
    state.originalNames.insert(name, name);
  // A name the form does not hold is ignored and nothing is selected.
  if (!nameToSelect.isEmpty() && state.form.findParameterDefinition(nameToSelect))
    state.selection = {nameToSelect};
  collapsedGroups_.clear();
  applyState(state);
}

QWidget* QVEXGuiBuilderController::previewPane() { return previewPane_; }

QWidget* QVEXGuiBuilderController::configurationPane() { return configurationPane_; }

model::ValidateFields* QVEXGuiBuilderController::validator() { return editor_->validator(); }

// The callback's stack comes first, so that the operations can share it with the owner. A stack of
// the controller's own is created only when there is no other.
QVEXApplicationOperationStack* QVEXGuiBuilderController::stack()
{
  if (callback_)
    if (QVEXApplicationOperationStack* s = callback_->operationStack())
      return s;
  if (!ownStack_)
    ownStack_ = std::make_unique<QVEXApplicationOperationStack>();
  return ownStack_.get();
}

// Records a change as an operation holding the state before and after. If the states compare
// equal, at most the selection is taken over, so selecting alone leaves no entry on the stack.
void QVEXGuiBuilderController::pushState(const State& after)
{
  if (after == state_) {
    if (after.selection != state_.selection)
      selectParameters(after.selection);
    return;
  }
  stack()->doOperation(std::make_unique<QVEXGuiBuilderOperation>(this, state_, after));
}

// Installs a whole state and brings the rest in line with it. The tree comes before the editor
// because rebuildTree drops selected names that no longer exist, and syncEditor shows the first
// name that is left. Signals go out last, when the tree and the editor already match; the preview
// follows later.
void QVEXGuiBuilderController::applyState(const State& state)
{
  const QString primaryBefore = lastPrimary_;
  state_ = state;
  form_ = &state_.form;
  updateRenameMap();
  // The live form is built when someone asks for it.
  delete designed_;
  designed_ = nullptr;
  rebuildTree();
  syncEditor();
  // The preview is built once the event loop runs again: a burst of edits
  // builds it once.
  previewTimer_->start();
  emit parametersChanged();
  emit selectionChanged();
  lastPrimary_ = primarySelection();
  if (lastPrimary_ != primaryBefore)
    emit primarySelectionChanged(lastPrimary_);
}

void QVEXGuiBuilderController::updateRenameMap()
{
  // Turns the map round and keeps only real renames. After WIDTH becomes SPAN, originalNames has
  // SPAN for WIDTH on the value side, and renameMap_ gives SPAN for the key WIDTH.
  renameMap_.clear();
  for (auto it = state_.originalNames.cbegin(); it != state_.originalNames.cend(); ++it)
    if (it.key() != it.value())
      renameMap_.insert(it.value(), it.key());
}

void QVEXGuiBuilderController::rebuildDesigned()
{
  delete designed_;
  designed_ = new model::Form(state_.form, context_, this);
}

// Builds the live form on demand. applyState deletes it, so callers should ask again after a
// change instead of keeping the pointer.
model::Form* QVEXGuiBuilderController::designedForm()
{
  if (!designed_)
    rebuildDesigned();
  return designed_;
}

// Creates the rows anew from the form. Clearing and filling the tree emits selection and expansion
// signals, which updatingTree_ blocks meanwhile. The selection is then restored by name, because
// the old items are gone.
void QVEXGuiBuilderController::rebuildTree()
{
  updatingTree_ = true;
  tree_->clear();
  QHash<QString, QTreeWidgetItem*> items;
  std::function<void(const QList<def::ParamHolder>&, QTreeWidgetItem*)> add =
      [&](const QList<def::ParamHolder>& list, QTreeWidgetItem* parent) {
        for (const def::ParamHolder& h : list) {
          const def::Parameter& p = h.parameter();
          auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
          const QString type = p.guiType ? p.guiType->getType() : QString();
          item->setText(0, p.name);
          item->setText(1, p.prompt);
          item->setText(2, type);
          item->setData(0, kNameRole, p.name);
          item->setToolTip(0, ui::core::plainToolTip(p.toGuiLine(false)));
          // Groups and messages get no icon. For the others, a private mark on either the
          // definition or its GUI type is enough to pick the first icon.
          if (!isGroup(p) && p.settings.index() != def::kMessageKind)
            item->setIcon(0,
                          QVEXParameter::icon(p.isPrivate || (p.guiType && p.guiType->isPrivate()) ? 2 : 3));
          items.insert(p.name, item);
          add(p.groupMembers(), item);
          // A group is open unless it was collapsed before, so new groups start open.
          if (isGroup(p))
            item->setExpanded(!collapsedGroups_.contains(p.name));
        }
      };
  add(state_.form.parameters, nullptr);
  // Names that the new form no longer holds drop out, and the rest keep their order, so the first
  // one left becomes the primary selection.
  QStringList kept;
  for (const QString& name : std::as_const(state_.selection))
    if (items.contains(name))
      kept << name;
  state_.selection = kept;
  updatingTree_ = false;
  showSelectionInTree();
}

void QVEXGuiBuilderController::showSelectionInTree()
{
  // The flag is put back to its former value rather than cleared, so that a caller already
  // updating the tree stays guarded.
  const bool wasUpdating = updatingTree_;
  updatingTree_ = true;
  QTreeWidgetItem* primary = nullptr;
  for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
    const QString name = (*it)->data(0, kNameRole).toString();
    const bool selected = state_.selection.contains(name);
    if ((*it)->isSelected() != selected)
      (*it)->setSelected(selected);
    if (name == primarySelection())
      primary = *it;
  }
  if (primary) {
    // NoUpdate moves the current row without touching the selection; otherwise a multiple
    // selection would shrink to this row.
    tree_->setCurrentItem(primary, 0, QItemSelectionModel::NoUpdate);
    tree_->scrollToItem(primary);
  }
  updatingTree_ = wasUpdating;
}

QVEXQueryView* QVEXGuiBuilderController::previewView()
{
  // A rebuild is still waiting, so it is done now and the caller gets a view of the current form.
  // The result is null while the preview pane is inactive.
  if (previewTimer_->isActive()) {
    previewTimer_->stop();
    rebuildPreview();
  }
  return preview_;
}

void QVEXGuiBuilderController::rebuildPreview()
{
  // An inactive pane costs nothing: no form or view is built while it is hidden.
  if (!previewActive_) {
    previewHolder_->hide();
    return;
  }
  previewHolder_->show();
  // The preview edits a form of its own: values tried there change nothing.
  auto* form = new model::Form(state_.form, context_);
  auto* view = new QVEXQueryView(form, previewHolder_);
  view->setObjectName(QStringLiteral("builderPreview"));
  if (preview_) {
    // The layout hands back the old view's item, which is ours to delete.
    delete previewLayout_->replaceWidget(preview_, view);
    // The old view goes only after the new one has taken its place in the layout, which keeps the
    // position and spares a new stretch factor.
    delete preview_;
  } else {
    previewLayout_->addWidget(view, 1);
  }
  preview_ = view;
}

void QVEXGuiBuilderController::setPreviewPaneActive(bool active)
{
  if (active == previewActive_)
    return;
  previewActive_ = active;
  // The rebuild happens at once below, so a waiting one would be wasted work.
  previewTimer_->stop();
  if (!active && preview_) {
    delete preview_;
    preview_ = nullptr;
  }
  rebuildPreview();
}

// Shows the primary selection in the definition editor, or the hint page when there is none.
void QVEXGuiBuilderController::syncEditor()
{
  const QString primary = primarySelection();
  const def::Parameter* d = primary.isEmpty() ? nullptr : state_.form.findParameterDefinition(primary);
  if (!d) {
    configurationPane_->setCurrentIndex(0);
    return;
  }
  configurationPane_->setCurrentIndex(1);
  QStringList deployment(state_.createdDeployment.cbegin(), state_.createdDeployment.cend());
  // A set has no fixed order, so the names are sorted to give the editor a stable list.
  deployment.sort();
  editor_->setExtraDeploymentParameters(deployment);
  const QStringList names = state_.form.parameterNames();
  // The name list is compared too: when another parameter is added or renamed, the editor must be
  // loaded again to know the names in use, even if its own definition is unchanged.
  if (editor_->isEnabled() && editor_->originalDefinition().name == primary &&
      editor_->getDefinition() == *d && names == editorNames_)
    return; // already showing it: keep the focus where the user is
  QSet<QString> reserved(names.cbegin(), names.cend());
  for (const QString& permanent : kPermanentParameters)
    reserved.insert(permanent);
  // The names handed over for reference leave out the parameter itself, while the reserved set
  // includes it.
  QStringList others = names;
  others.removeAll(primary);
  editor_->setParameterNames(others);
  editor_->setDefinition(*d, true, reserved);
  editorNames_ = names;
}

// The first selected name is the primary one; the result is empty when nothing is selected.
QString QVEXGuiBuilderController::primarySelection() const { return state_.selection.value(0); }

QStringList QVEXGuiBuilderController::selectedParameters() const
{
  // In the order of the form.
  QStringList ordered;
  for (const QString& name : state_.form.parameterNames())
    if (state_.selection.contains(name))
      ordered << name;
  return ordered;
}

void QVEXGuiBuilderController::onTreeSelectionChanged()
{
  if (updatingTree_)
    return;
  QStringList names;
  // The current row goes first and so becomes the primary selection, provided it is selected; it
  // may be merely current after being deselected.
  QTreeWidgetItem* current = tree_->currentItem();
  if (current && current->isSelected())
    names << current->data(0, kNameRole).toString();
  for (QTreeWidgetItem* item : tree_->selectedItems()) {
    const QString name = item->data(0, kNameRole).toString();
    if (!names.contains(name))
      names << name;
  }
  selectParameters(names);
}

void QVEXGuiBuilderController::selectParameters(const QStringList& names)
{
  // An unfinished edit of the parameter shown so far is applied first.
  updateParamDefFromConfigPanel();
  // Unknown names and duplicates are dropped. The order is kept, since the first name is the
  // primary one.
  QStringList kept;
  for (const QString& name : names)
    if (state_.form.findParameterDefinition(name) && !kept.contains(name))
      kept << name;
  const bool changed = kept != state_.selection;
  // The selection is written straight into state_, without an operation, so it does not add to the
  // stack.
  state_.selection = kept;
  // Done even if the selection stayed the same, because the rows marked in the tree may include
  // names that were dropped above.
  showSelectionInTree();
  syncEditor();
  if (!changed)
    return;
  emit selectionChanged();
  const QString primary = primarySelection();
  if (primary != lastPrimary_) {
    lastPrimary_ = primary;
    emit primarySelectionChanged(primary);
  }
}

void QVEXGuiBuilderController::deselectAll() { selectParameters({}); }

QStringList QVEXGuiBuilderController::movableSelection() const
{
  // Permanent parameters stay; a member goes with its selected group.
  QStringList names;
  for (const QString& name : selectedParameters()) {
    if (kPermanentParameters.contains(name))
      continue;
    bool insideSelected = false;
    for (const QString& other : state_.selection) {
      if (other == name)
        continue;
      // namesOf starts with the group itself, hence mid(1). With a group G and its member B both
      // selected, only G remains, and B moves, is copied or is deleted along with it.
      if (const def::Parameter* p = state_.form.findParameterDefinition(other))
        if (namesOf(*p).mid(1).contains(name))
          insideSelected = true;
    }
    if (!insideSelected)
      names << name;
  }
  return names;
}

// Tries each move on a copy of the form and returns the possible ones as a combination of bits, or
// 0 if nothing can move. A move counts only if it succeeds and the form really differs afterwards,
// so the answer follows the same rules as the move itself.
int QVEXGuiBuilderController::allowedSelectionMoves() const
{
  const QStringList names = movableSelection();
  if (names.isEmpty())
    return 0;
  int mask = 0;
  for (int type : {QVEXApplicationOperation::Up, QVEXApplicationOperation::Down,
                   QVEXApplicationOperation::Top, QVEXApplicationOperation::Bottom}) {
    def::Form copy = state_.form;
    if (moveInForm(copy, names, type) && copy != state_.form)
      mask |= type;
  }
  return mask;
}

// Applies the pending edit before reading the names, because that edit may rename a selected
// parameter.
void QVEXGuiBuilderController::onMoveSelectedParameters(int moveType)
{
  updateParamDefFromConfigPanel();
  const QStringList names = movableSelection();
  // The move works on a copy, so a refusal leaves the current state alone.
  State after = state_;
  if (!moveInForm(after.form, names, moveType))
    return;
  // A moved group shows its members where it went.
  for (const QString& name : names)
    collapsedGroups_.remove(name);
  pushState(after);
}

// Puts the movable selection on the clipboard in two forms: as parameters that onPasteParameters
// can read, and as text with one GUI line per copied parameter. Members of a group travel inside
// its definition.
void QVEXGuiBuilderController::onCopySelectedParameters()
{
  updateParamDefFromConfigPanel();
  QList<model::userparametermime::ParameterMimeData> entries;
  QStringList lines;
  for (const QString& name : movableSelection()) {
    const def::Parameter* p = state_.form.findParameterDefinition(name);
    if (!p)
      continue;
    model::userparametermime::ParameterMimeData entry;
    entry.definition = *p;
    entry.guiType = p->guiType.value_or(Type());
    entry.value = p->defaultValue ? p->defaultValue->toString() : QString();
    entries << entry;
    lines << p->toGuiLine(true);
  }
  // With nothing to copy, the clipboard keeps its content.
  if (entries.isEmpty())
    return;
  auto* mime = new QMimeData;
  model::userparametermime::toMimeData(entries, mime);
  mime->setText(lines.join(QLatin1Char('\n')));
  // The clipboard takes ownership of the data object, so it is not deleted here.
  QApplication::clipboard()->setMimeData(mime);
}

// The copy comes first, since deletion empties the selection it reads. If the user declines to
// delete parameters in use, they stay in the form and on the clipboard.
void QVEXGuiBuilderController::onCutSelectedParameters()
{
  if (movableSelection().isEmpty())
    return;
  onCopySelectedParameters();
  onDeleteSelectedParameters();
}

bool QVEXGuiBuilderController::canPaste()
{
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  // The second test makes sure that the data can be read, as onPasteParameters does nothing with
  // an empty list.
  return model::userparametermime::mimeDataContainsParameters(mime) &&
         !model::userparametermime::fromMimeData(mime).isEmpty();
}

void QVEXGuiBuilderController::onPasteParameters()
{
  updateParamDefFromConfigPanel();
  const QList<model::userparametermime::ParameterMimeData> entries =
      model::userparametermime::fromMimeData(QApplication::clipboard()->mimeData());
  if (entries.isEmpty())
    return; // nothing readable: the form stays as it is
  State after = state_;
  const QStringList existing = after.form.parameterNames();
  // Collects the names that pasted parameters must avoid, nested members included, since names
  // have to be unique across the whole form.
  QSet<QString> taken(existing.cbegin(), existing.cend());
  for (const QString& permanent : kPermanentParameters)
    taken.insert(permanent);
  // After the primary selection, else at the end.
  QList<def::ParamHolder>* list = &after.form.parameters;
  int at = int(list->size());
  int index = -1;
  // With a member selected, the paste goes into its group, right behind it. With a group selected,
  // it goes behind the group and not inside, because the list found is the one holding the group.
  if (auto* holding = listHolding(after.form.parameters, primarySelection(), &index, nullptr)) {
    list = holding;
    at = index + 1;
  }
  QStringList pasted;
  for (const auto& entry : entries) {
    def::Parameter p = entry.definition;
    if (p.name.isEmpty())
      continue;
    makeNamesUnique(p, taken);
    // Raising the index each time keeps the pasted parameters in their clipboard order.
    list->insert(at++, def::ParamHolder(p));
    pasted << p.name;
  }
  syncGroupConfigs(after.form.parameters);
  // The pasted parameters become the selection, and the first of them the primary one.
  after.selection = pasted;
  pushState(after);
}

void QVEXGuiBuilderController::onDeleteSelectedParameters()
{
  updateParamDefFromConfigPanel();
  const QStringList names = movableSelection();
  if (names.isEmpty())
    return;
  // For a group the members are asked about as well, because they are deleted with it. The user is
  // asked once for all names; declining leaves the form unchanged.
  QStringList inUse;
  if (callback_)
    for (const QString& name : names)
      if (const def::Parameter* p = state_.form.findParameterDefinition(name))
        for (const QString& n : namesOf(*p))
          if (callback_->isParameterInUse(n))
            inUse << n;
  if (!inUse.isEmpty() &&
      !QVEXMessageBox::showQuestion(
          window_, tr("Delete parameters that are in use?"),
          tr("The following parameters are used by %1: %2. References to them will no longer be resolved.")
              .arg(callback_->ownerTitle(), inUse.join(QStringLiteral(", ")))))
    return;

  State after = state_;
  // The row after the deleted ones (else before them, else their group) is selected next.
  QString next;
  {
    // The search starts from the last deleted name, in form order, and skips the other deleted
    // ones. Deleting B and C from A, B, C, D selects D; deleting C and D finds nothing after D,
    // passes over C and selects B. It runs before the removal, while the indexes still hold.
    int index = -1;
    def::Parameter* owner = nullptr;
    if (auto* list = listHolding(after.form.parameters, names.last(), &index, &owner)) {
      for (int i = index + 1; i < list->size() && next.isEmpty(); ++i)
        if (!names.contains((*list)[i].parameter().name))
          next = (*list)[i].parameter().name;
      for (int i = index - 1; i >= 0 && next.isEmpty(); --i)
        if (!names.contains((*list)[i].parameter().name))
          next = (*list)[i].parameter().name;
      if (next.isEmpty() && owner)
        next = owner->name;
    }
  }
  // The place is looked up again for each name, since every removal shifts the rows behind it.
  for (const QString& name : names) {
    int index = -1;
    auto* list = listHolding(after.form.parameters, name, &index, nullptr);
    if (!list)
      continue;
    // The names are copied before the removal, because the parameter and its members are gone
    // afterwards.
    const QStringList removed = namesOf(list->at(index).parameter());
    list->removeAt(index);
    for (const QString& r : removed) {
      // The remaining parameters must not keep conditions or other dependencies on a name that no
      // longer exists.
      removeDependencies(after.form.parameters, r);
      after.originalNames.remove(r);
    }
  }
  syncGroupConfigs(after.form.parameters);
  after.selection = next.isEmpty() ? QStringList() : QStringList{next};
  pushState(after);
}

// Fills the menu from addSections(), replacing what it held. Each action carries its GUI type as
// data and in its object name, such as "add_TEXT".
void QVEXGuiBuilderController::populateAddMenu(QMenu* menu)
{
  if (!menu)
    return;
  menu->clear();
  for (const AddSection& section : addSections()) {
    menu->addSection(tr(section.title));
    for (const AddEntry& entry : section.entries) {
      const QString type = QString::fromLatin1(entry.type);
      QAction* action = menu->addAction(tr(entry.text));
      action->setObjectName(QStringLiteral("add_") + type);
      action->setData(type);
      // The type is captured by value, as the loop variable is gone when the action fires.
      connect(action, &QAction::triggered, this, [this, type] { addParameter(type); });
    }
  }
}

// Adds a parameter of the given GUI type with default settings, selects it and returns its name.
// An unknown type returns an empty text and changes nothing.
QString QVEXGuiBuilderController::addParameter(const QString& guiType)
{
  const int code = Type::typeCodeOf(guiType);
  if (!Type::knownTypes().contains(guiType))
    return QString();
  updateParamDefFromConfigPanel();
  State after = state_;
  const QStringList existing = after.form.parameterNames();
  QSet<QString> taken(existing.cbegin(), existing.cend());
  for (const QString& permanent : kPermanentParameters)
    taken.insert(permanent);

  // The group types are tested as a range, so their type codes must stay next to each other.
  const bool group = code >= Type::kGroup && code <= Type::kActiveDisclosureGroup;
  const bool message = code == Type::kMessage || code == Type::kNamedMessage;
  QString name;
  QString prompt;
  // Plain groups and messages get a generated name with the first free number, so the second group
  // is __GROUP_2. The other types get a readable name that the user is expected to see, such as
  // PARAMETER and then PARAMETER_2.
  if (code == Type::kGroup || code == Type::kMessage) {
    const QString prefix = code == Type::kGroup ? QStringLiteral("__GROUP_") : QStringLiteral("__MESSAGE_");
    int n = 1;
    while (taken.contains(prefix + QString::number(n)))
      ++n;
    name = prefix + QString::number(n);
  } else {
    name = uniqueName(group     ? QStringLiteral("GROUP")
                      : message ? QStringLiteral("MESSAGE")
                                : QStringLiteral("PARAMETER"),
                      taken);
  }
  prompt = group ? tr("Group") : message ? tr("Message text") : tr("Parameter:");
  const Type draft(guiType, {}, name, QVEXParameterDefinitionEditor::defaultConfiguration(guiType), prompt,
                   false);
  // The draft is written as a GUI line and read back, so the new parameter passes through the same
  // parser as one read from text. The name is then set again, on both the type and the parameter,
  // so that they agree.
  Type type = Type::fromGuiLine(draft.getAsString());
  type.setName(name);
  def::Parameter p = def::Parameter::fromGuiType(type);
  p.name = name;

  QList<def::ParamHolder>* list = &after.form.parameters;
  int at = int(list->size());
  int index = -1;
  // Placed as in a paste: right behind the primary selection and in the same list, or at the end
  // of the form without one.
  if (auto* holding = listHolding(after.form.parameters, primarySelection(), &index, nullptr)) {
    list = holding;
    at = index + 1;
  }
  list->insert(at, def::ParamHolder(p));
  syncGroupConfigs(after.form.parameters);
  after.selection = {name};
  pushState(after);
  return name;
}

// Returns 0 when the group of the primary selection is open, 1 when it is collapsed and 2 when
// there is no group to toggle. A selected group stands for itself; a member stands for the group
// that holds it directly.
int QVEXGuiBuilderController::getGroupToggleState() const
{
  const QString primary = primarySelection();
  if (primary.isEmpty())
    return 2;
  QString group;
  if (const def::Parameter* p = state_.form.findParameterDefinition(primary); p && isGroup(*p)) {
    group = primary;
  } else {
    // listHolding needs a list it may hand out for changes, which this const method does not have,
    // so it searches a copy. The owner points into that copy, so only its name is taken out.
    def::Form copy = state_.form;
    int index = -1;
    def::Parameter* owner = nullptr;
    if (listHolding(copy.parameters, primary, &index, &owner) && owner)
      group = owner->name;
  }
  if (group.isEmpty())
    return 2;
  return collapsedGroups_.contains(group) ? 1 : 0;
}

// Opens or closes the group that getGroupToggleState describes. This is a matter of display, so it
// changes the stored set and the selection directly and records no operation.
void QVEXGuiBuilderController::toggleGroupOpenState()
{
  const int state = getGroupToggleState();
  if (state == 2)
    return;
  const QString primary = primarySelection();
  QString group = primary;
  // A member is selected, so the group to toggle is its direct owner, found in a copy as above.
  if (const def::Parameter* p = state_.form.findParameterDefinition(primary); !p || !isGroup(*p)) {
    def::Form copy = state_.form;
    int index = -1;
    def::Parameter* owner = nullptr;
    listHolding(copy.parameters, primary, &index, &owner);
    group = owner ? owner->name : QString();
  }
  if (state == 0)
    collapsedGroups_.insert(group);
  else
    collapsedGroups_.remove(group);
  // Collapsing hides the selected member: the group itself is selected then.
  if (state == 0 && group != primary)
    state_.selection = {group};
  // The tree takes its expanded rows from collapsedGroups_, so it is built again after the set has
  // changed.
  rebuildTree();
  syncEditor();
  emit selectionChanged();
  if (primarySelection() != lastPrimary_) {
    lastPrimary_ = primarySelection();
    emit primarySelectionChanged(lastPrimary_);
  }
}

// Applies what the editor holds and explains a refused name to the user. Returns true only if
// something was handed on to pushState.
bool QVEXGuiBuilderController::updateParamDefFromConfigPanel() { return applyEditorDefinition(true); }

bool QVEXGuiBuilderController::applyEditorDefinition(bool explainRefusal)
{
  // Applying can change the editor and open a message box, both of which can lead back here; the
  // flag stops such a second run.
  if (applyingEditor_ || !editor_->isEnabled())
    return false;
  // Looks up the name the editor was loaded with, not the one being typed, since the form still
  // holds the old one.
  const QString shown = editor_->originalDefinition().name;
  const def::Parameter* stored = state_.form.findParameterDefinition(shown);
  if (!stored || configurationPane_->currentIndex() != 1)
    return false;
  def::Parameter edited = editor_->getDefinition();
  // Newly created deployment parameters are a reason to go on even when the definition itself is
  // unchanged.
  if (edited == *stored && !editor_->hasCreatedDeploymentParameters())
    return false;
  if (edited.name != stored->name) {
    // The editor checks the name by its own rules first; a clash with the form or the permanent
    // names is checked here.
    QString problem = editor_->nameProblem();
    if (problem.isEmpty() &&
        (state_.form.findParameterDefinition(edited.name) || kPermanentParameters.contains(edited.name)))
      problem = tr("The name '%1' is already used by another parameter.").arg(edited.name);
    if (!problem.isEmpty()) {
      // A field merely left keeps its text and the message beside it; an
      // edit the user confirms is refused before anything changes, and the
      // field shows the old name again.
      if (!explainRefusal)
        return false;
      applyingEditor_ = true;
      editor_->revertName();
      QVEXMessageBox::showError(window_, tr("The parameter '%1' cannot be renamed.").arg(stored->name),
                                problem);
      applyingEditor_ = false;
      // With the old name back in the field, other edits made at the same time are still applied.
      // The call ends here only if none are left or the name still differs.
      edited = editor_->getDefinition();
      if ((edited == *stored && !editor_->hasCreatedDeploymentParameters()) || edited.name != stored->name)
        return false;
    }
  }
  applyingEditor_ = true;
  const QStringList created = editor_->takeCreatedDeploymentParameters();
  // Copied because stored points into state_, which may be replaced once the new state is pushed.
  const QString oldName = stored->name;
  State after = state_;
  int index = -1;
  // The lookup finds the parameter, since after is a copy of the state in which stored was found.
  QList<def::ParamHolder>* list = listHolding(after.form.parameters, oldName, &index, nullptr);
  (*list)[index] = def::ParamHolder(edited);
  for (const QString& name : created)
    after.createdDeployment.insert(name);
  // A rename has to reach whatever is kept by name: references in other parameters, the original
  // names, the selection and the collapsed groups. Without the selection, for instance,
  // rebuildTree would drop the renamed parameter from it.
  if (edited.name != oldName) {
    renameReferences(after.form.parameters, oldName, edited.name);
    // The original name moves to the new key. A parameter renamed from A to B and then to C still
    // maps to A.
    if (after.originalNames.contains(oldName))
      after.originalNames.insert(edited.name, after.originalNames.take(oldName));
    for (QString& selected : after.selection)
      if (selected == oldName)
        selected = edited.name;
    if (collapsedGroups_.remove(oldName))
      collapsedGroups_.insert(edited.name);
  }
  // Groups list their members by name, so a renamed member has to appear in its group's token.
  syncGroupConfigs(after.form.parameters);
  // Still under applyingEditor_, because installing the state reloads the editor, and its signals
  // must not start another edit.
  pushState(after);
  applyingEditor_ = false;
  return true;
}

// Applies the pending edit and then checks that the names can be used; it changes nothing else and
// returns whether the form may be taken over. An unusable name still in the editor is caught
// first, as the form does not contain it.
bool QVEXGuiBuilderController::commitChanges()
{
  updateParamDefFromConfigPanel();
  if (!editor_->nameProblem().isEmpty()) {
    QVEXMessageBox::showError(window_, tr("The parameters cannot be applied."), editor_->nameProblem());
    return false;
  }
  // Allows ASCII letters, digits and underscores: ROAD_1 passes, ROAD-1 does not. \A and \z tie
  // the pattern to the whole text, so a line break at the end is refused too.
  static const QRegularExpression identifier(QStringLiteral("\\A[A-Za-z0-9_]+\\z"));
  // The problems are gathered first, so the user sees them together in one message.
  QStringList problems;
  QSet<QString> seen;
  for (const QString& name : state_.form.parameterNames()) {
    if (!identifier.match(name).hasMatch())
      problems << tr("'%1' is not a valid parameter name.").arg(name);
    else if (seen.contains(name))
      problems << tr("The name '%1' is used by more than one parameter.").arg(name);
    seen.insert(name);
  }
  if (!problems.isEmpty()) {
    QVEXMessageBox::showError(window_, tr("The parameters cannot be applied."),
                              problems.join(QLatin1Char('\n')));
    return false;
  }
  return true;
}

// Goes through pushState, so the addition is recorded like other edits. Empty and already known
// names are ignored.
void QVEXGuiBuilderController::addCreatedDeploymentParameter(const QString& name)
{
  if (name.isEmpty() || state_.createdDeployment.contains(name))
    return;
  State after = state_;
  after.createdDeployment.insert(name);
  pushState(after);
}

// Runs the form in a test dialog and, if it is accepted, turns the entered values into defaults.
// Returns false when the dialog is cancelled, and true otherwise, even if no default changed.
bool QVEXGuiBuilderController::showPreview(const def::IUIContext* context, const QString& path,
                                           const QString& defaultsContext,
                                           const QStringList& defaultsContextList)
{
  Q_UNUSED(defaultsContextList);
  updateParamDefFromConfigPanel();
  // The dialog works on a form of its own, so cancelling needs no clean-up in the edited one.
  model::Form preview(state_.form, context ? context : context_);
  preview.setDefaultsContext(defaultsContext);
  QVEXGuiBuilderTestDlg dialog(&preview, false, path, window_);
  const QString owner = callback_ ? callback_->ownerTitle() : title_;
  dialog.setWindowTitle(owner.isEmpty() ? tr("Preview") : tr("Preview of '%1'").arg(owner));
  dialog.setOpenedFor(primarySelection());
  if (dialog.exec() != QDialog::Accepted)
    return false;

  // The values entered become defaults.
  QVEXApplicationOperationStack* operations = stack();
  // The position on the stack is noted so that, after the callback, one can tell whether the owner
  // has recorded an operation itself; a second one would then record the change twice.
  const int countBefore = operations->count();
  const int indexBefore = operations->index();
  // Starts from the current definition, so that the comparison below sees just the changes made by
  // this preview.
  rebuildDesigned();
  if (callback_) {
    callback_->previewDefaultsEdited(&designed_, &preview, &preview);
  } else {
    // Without a callback, each visible parameter takes its entered value as default. Hidden ones
    // are skipped, as the user could not have set them.
    for (const QString& name : preview.parameterNames()) {
      const model::Parameter* p = preview.parameterByName(name, false);
      if (p && !p->hidden() && !p->hiddenForAnyReason())
        designed_->setDefaultValue(name, p->value());
    }
  }
  if (operations->count() != countBefore || operations->index() != indexBefore)
    return true; // the owner recorded the change itself
  // Only real changes of values count: an unset default that stayed empty,
  // and parameters that carry no value, keep their definitions.
  def::Form edited = designed_->definition();
  // Walks the edited definitions, members included, and puts back the former default where the
  // preview brought no real value. A parameter without a default that comes back with an empty
  // text stays without one, so accepting an untouched preview does not create empty defaults.
  std::function<void(QList<def::ParamHolder>&)> keep = [&](QList<def::ParamHolder>& list) {
    for (def::ParamHolder& h : list) {
      def::Parameter& p = h.parameter();
      const def::Parameter* before = state_.form.findParameterDefinition(p.name);
      if (before) {
        const bool valueless = isGroup(p) || p.settings.index() == def::kMessageKind;
        const bool stillEmpty =
            !before->defaultValue && p.defaultValue && p.defaultValue->toString().isEmpty();
        if (valueless || stillEmpty)
          p.defaultValue = before->defaultValue;
      }
      if (auto* group = groupOf(p))
        keep(group->members);
    }
  };
  keep(edited.parameters);
  State after = state_;
  after.form = edited;
  if (after == state_) {
    rebuildDesigned(); // drop what the callback wrote
    return true;
  }
  pushState(after);
  return true;
}

// Shows the current form as JSON in a read-only window. The pending edit is applied first, so the
// text matches what the editor shows.
void QVEXGuiBuilderController::showJsonPreview()
{
  updateParamDefFromConfigPanel();
  QVEXDialog dialog(window_);
  dialog.setObjectName(QStringLiteral("jsonPreviewDialog"));
  dialog.setWindowTitle(tr("JSON Definition"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* text = new QPlainTextEdit(&dialog);
  text->setObjectName(QStringLiteral("jsonText"));
  text->setReadOnly(true);
  text->setPlainText(QString::fromUtf8(def::json::toJsonByteArray(state_.form, 2)));
  layout->addWidget(text);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  dialog.resize(600, 500);
  dialog.exec();
}
