/*
 * Builds a parameter form for a transformer's descriptive fields and converts between the form's
 * encoded strings and plain values. loadTransformer() and setState() write values into the form,
 * while state() and writeToTransformer() read them back through the same decoding getters. Both
 * variants share this code: reading an absent field gives an empty string and writing one does
 * nothing, so hasField() is asked where that difference matters. The pane holds one pending
 * operation whose before-state must match what the form shows, which is why loading and restoring
 * values both renew that baseline.
 */
#include "vxttransformerproperties.h"

#include "packagenamevalidatefunc.h"
#include "vxtconstants.h"
#include "vxtpanesupport.h"
#include "vxttransformernamevalidatefunc.h"
#include "vxttransformerpropertiesoperation.h"

#include "qvexext/qvexlineedit.h"
#include "qvexext/qvexparameter.h"
#include "qvexext/qvexthemesettings.h"
#include "ui/param/def/guitype.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "ui/param/model/stringvalidator.h"
#include "vexuicore/text.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace def = ui::param::def;
using def::guitype::Type;
using ui::xform::def::DecorationInfo;

namespace {

// The kind number is the index of the settings type passed in, so choosing the settings also
// chooses the kind.
def::Parameter field(const QString& type, const QString& key, const QString& prompt, def::Settings settings,
                     const QString& config = QString(), bool encoded = false)
{
  def::Parameter p(key, prompt, int(settings.index()), std::move(settings));
  p.guiType = Type(type, Type::kOptional, key, config, prompt, encoded);
  return p;
}

// The members go in twice: as parameters in the settings, and as their names joined by "%" in the
// config, so members "A" and "B" give "A%B".
def::Parameter group(const QString& key, const QString& prompt, const QList<def::Parameter>& members)
{
  def::GroupSettings settings;
  QStringList names;
  for (const def::Parameter& member : members) {
    settings.members << def::ParamHolder(member);
    names << member.name;
  }
  def::Parameter p(key, prompt, def::kGroupKind, settings);
  p.guiType = Type(QStringLiteral("GROUP"), {}, key, names.join(QLatin1Char('%')), prompt, false);
  return p;
}

// A choice of a lookup list: "display,value".
QString lookupEntry(const QString& display, const QString& value)
{
  // Only the display text is encoded; the value is written as it is, so it must not contain the
  // "," or "%" that separate the parts and the entries.
  return ui::core::vexParsableTextEncode(display) + QLatin1Char(',') + value;
}

} // namespace

const QStringList& VxtTransformerProperties::categoryChoices()
{
  static const QStringList choices{QStringLiteral("3D"),
                                   QStringLiteral("Attributes"),
                                   QStringLiteral("Calculated Values"),
                                   QStringLiteral("Cartography and Reports"),
                                   QStringLiteral("Coordinates"),
                                   QStringLiteral("Data Quality"),
                                   QStringLiteral("Filters and Joins"),
                                   QStringLiteral("Format Specific"),
                                   QStringLiteral("Geometries"),
                                   QStringLiteral("Integrations"),
                                   QStringLiteral("Point Clouds"),
                                   QStringLiteral("Rasters"),
                                   QStringLiteral("Spatial Analysis"),
                                   QStringLiteral("Strings"),
                                   QStringLiteral("Web"),
                                   QStringLiteral("Workflows")};
  return choices;
}

const QStringList& VxtTransformerProperties::decorationChoices()
{
  // The static is filled on the first call, so pictures added to the theme later are not listed
  // until the process restarts. Base names drop the suffix: "decoration_x.svg" is offered as
  // "decoration_x".
  static const QStringList choices = [] {
    QStringList names;
    const QStringList files =
        QVEXThemeSettings::instance()->getFiles(QStringLiteral("decoration_*"), QVEXThemeSettings::SvgFile);
    for (const QString& file : files)
      names << QFileInfo(file).baseName();
    return names;
  }();
  return choices;
}

// Runs as an argument to the base class constructor, before the pane exists, so it has to stay
// static and cannot use members.
ui::param::model::Form* VxtTransformerProperties::buildForm(bool withPackage)
{
  def::Form form;
  if (withPackage)
    form.parameters << group(QStringLiteral("packageNameGrp"), QString(),
                             {field(QStringLiteral("TEXT"), vxtconst::kTransformerPackName,
                                    tr("Package Name"), def::TextSettings{})});

  // The name is in both variants: in the Configuration dock it is renamed
  // there, and each rename is an undo step like every other field.
  QList<def::Parameter> properties;
  properties << field(QStringLiteral("TEXT"), vxtconst::kTransformerName,
                      QCoreApplication::translate("general", "Name"), def::TextSettings{});

  def::TableSettings table;
  def::Parameter column(QStringLiteral("AlternateName"), tr("Alternate Name"), def::kTextKind,
                        def::TextSettings{});
  column.guiType = Type(QStringLiteral("TEXT"), {}, column.name, QString(), column.prompt, false);
  table.columns << column;
  properties << field(QStringLiteral("TABLE"), vxtconst::kTransformerAliases, tr("Alternate Names"), table);

  // The choices are given both as encoded config text and as choice entries. Only the display is
  // translated; the value stays the English text, because that is what gets stored and compared
  // with categoryChoices().
  QStringList categoryConfig;
  def::ChoiceSettings categoryChoicesSettings;
  QList<def::ChoiceElement> entries;
  for (const QString& choice : categoryChoices()) {
    categoryConfig << ui::core::vexParsableTextEncode(choice);
    def::ChoiceElement entry;
    entry.value = choice;
    entry.display = tr(qPrintable(choice));
    entries << entry;
  }
  categoryChoicesSettings.entries = entries;
  def::Parameter categories =
      field(QStringLiteral("LISTBOX"), vxtconst::kTransformerCategories, tr("Categories"),
            def::ListboxSettings{}, categoryConfig.join(QLatin1Char('%')));
  categories.choiceSettings = categoryChoicesSettings;
  properties << categories;

  QStringList decorationConfig;
  for (const QString& name : decorationChoices())
    decorationConfig << lookupEntry(name, name);
  properties << field(QStringLiteral("STRING_OR_LOOKUP_CHOICE"), vxtconst::kTransformerDecorationName,
                      tr("Decoration"), def::TextSettings{}, decorationConfig.join(QLatin1Char('%')));

  // The position means nothing without a decoration: shown read-only then.
  def::Parameter position = field(QStringLiteral("LOOKUP_CHOICE"), vxtconst::kTransformerDecorationLeft,
                                  tr("Decoration Position"), def::DropdownSettings{},
                                  lookupEntry(tr("Left"), QStringLiteral("true")) + QLatin1Char('%') +
                                      lookupEntry(tr("Right"), QStringLiteral("false")));
  // Left is the default here, and setState() and decoration() also fall back to left; keep the
  // three in step.
  position.defaultValue = QVariant(QStringLiteral("true"));
  def::ConditionalVisibility condition;
  condition.clauses << def::ConditionalVisibility::Clause{
      ui::condexpr::Equal{ui::condexpr::ParameterName{vxtconst::kTransformerDecorationName},
                          ui::condexpr::Literal{QString()}},
      def::VisibilityProperty::kShownReadOnly};
  position.condition = condition;
  properties << position;
  form.parameters << group(QStringLiteral("transformerPropertiesGrp"), tr("Transformer Properties"),
                           properties);

  // Without this group the dialog's variant has no comments field, and commentLines() then returns
  // an empty list. The field is marked as encoded, matching the encoding in setState() and the
  // decoding in commentLines().
  if (!withPackage) {
    def::TextSettings lines;
    lines.multiLine = true;
    form.parameters << group(
        QStringLiteral("transformerCommentGrp"), tr("Developer Comments"),
        {field(QStringLiteral("TEXT"), vxtconst::kComments, tr("Comments"), lines, QString(), true)});
  }
  return new ui::param::model::Form(form);
}

VxtTransformerProperties::VxtTransformerProperties(bool withPackage, QWidget* parent)
    : QVEXQueryView(buildForm(withPackage), parent, nullptr, nullptr, true)
{
  setObjectName(withPackage ? QStringLiteral("NewTransformerProperties")
                            : QStringLiteral("VxtTransformerProperties"));
  isPanel = true;
  // The embedded variant has no package field, so packageEdit() is null there; qobject_cast passes
  // the null on and the block is skipped.
  if (auto* edit = qobject_cast<QVEXLineEdit*>(packageEdit()))
    edit->setDefaultText(QStringLiteral("<publisher-uid>.<package-uid>"));
  if (auto* edit = qobject_cast<QVEXLineEdit*>(nameEdit()))
    edit->setDefaultText(QStringLiteral("DemoGreeter"));
  // The name's problems show under it as it is typed.
  auto* nameCheck = new ui::param::model::SingleStringValidator(this);
  nameCheck->setFunction(new VxtTransformerNameValidateFunc);
  nameCheck->setSource(nameEdit());
  // The result is used without a null check, which holds because buildForm() adds the name field
  // in both variants.
  parameterNamed(vxtconst::kTransformerName)->addValidator(nameCheck);
  // Emitted after a change to any parameter, not just the names, and also when the validity stays
  // the same. The state at construction is not announced, so a listener has to ask problems() for
  // it.
  connect(this, &QVEXQueryView::parameterChanged, this,
          [this] { emit validityChanged(problems().isEmpty()); });
}

VxtTransformerProperties::~VxtTransformerProperties() { delete pending_; }

bool VxtTransformerProperties::hasField(const QString& key) const
{
  return form() && form()->parameterByName(key) != nullptr;
}

// An absent field and an empty one look the same here; use hasField() to tell them apart.
QString VxtTransformerProperties::valueOf(const QString& key) const
{
  const ui::param::model::Parameter* p = form() ? form()->parameterByName(key) : nullptr;
  return p ? p->value() : QString();
}

// Ignoring an absent field lets loadTransformer() write the package and setState() the comments
// without knowing the variant.
void VxtTransformerProperties::setValueOf(const QString& key, const QString& value)
{
  if (ui::param::model::Parameter* p = form() ? form()->parameterByName(key) : nullptr)
    p->setValue(value);
}

QWidget* VxtTransformerProperties::editorOf(const QString& key) const
{
  QVEXParameter* p = parameterNamed(key);
  return p ? p->editorWidget() : nullptr;
}

QLineEdit* VxtTransformerProperties::packageEdit() const
{
  return qobject_cast<QLineEdit*>(editorOf(vxtconst::kTransformerPackName));
}
QLineEdit* VxtTransformerProperties::nameEdit() const
{
  return qobject_cast<QLineEdit*>(editorOf(vxtconst::kTransformerName));
}
QTableWidget* VxtTransformerProperties::aliasesTable() const
{
  return qobject_cast<QTableWidget*>(editorOf(vxtconst::kTransformerAliases));
}
QListWidget* VxtTransformerProperties::categoriesList() const
{
  return qobject_cast<QListWidget*>(editorOf(vxtconst::kTransformerCategories));
}
QComboBox* VxtTransformerProperties::decorationBox() const
{
  return qobject_cast<QComboBox*>(editorOf(vxtconst::kTransformerDecorationName));
}
QComboBox* VxtTransformerProperties::positionBox() const
{
  return qobject_cast<QComboBox*>(editorOf(vxtconst::kTransformerDecorationLeft));
}
QPlainTextEdit* VxtTransformerProperties::commentsEdit() const
{
  return qobject_cast<QPlainTextEdit*>(editorOf(vxtconst::kComments));
}

QStringList VxtTransformerProperties::problems() const
{
  QStringList out;
  QString message;
  const QString package = valueOf(vxtconst::kTransformerPackName);
  // An empty package name is accepted, and fullName() then gives the plain name alone. The
  // transformer name below is checked even when empty.
  if (hasField(vxtconst::kTransformerPackName) && !package.isEmpty() &&
      !PackageNameValidateFunc().validate(package, message))
    out << message;
  // The name check appends to the message, so a package problem left in it would be repeated in
  // the second entry.
  message.clear();
  if (!VxtTransformerNameValidateFunc().validate(valueOf(vxtconst::kTransformerName), message))
    out << message;
  return out;
}

QString VxtTransformerProperties::fullName() const
{
  const QString name = valueOf(vxtconst::kTransformerName).trimmed();
  // The embedded pane has no package field and uses the package remembered by loadTransformer().
  // With package "acme.tools" and name "Greeter" the result is "acme.tools.Greeter".
  const QString package = hasField(vxtconst::kTransformerPackName)
                              ? valueOf(vxtconst::kTransformerPackName).trimmed()
                              : packageName_;
  return package.isEmpty() ? name : package + QLatin1Char('.') + name;
}

void VxtTransformerProperties::loadTransformer(const ui::xform::def::Transformer& transformer)
{
  packageName_ = transformer.packageName();
  setValueOf(vxtconst::kTransformerPackName, packageName_);
  VxtTransformerPropertiesState loaded;
  loaded.name = transformer.plainName();
  loaded.aliases = transformer.aliases;
  loaded.categories = transformer.categories;
  loaded.comments = transformer.comments;
  loaded.decoration = transformer.decoration;
  setState(loaded);
  delete pending_;
  // The baseline is read back with state() instead of using the loaded values, since a round trip
  // through the form normalises them: names are trimmed, empty aliases dropped and unlisted
  // categories moved to the end. Comparing against the raw values could report an edit nobody
  // made.
  pending_ = new VxtTransformerPropertiesOperation(this, state());
}

void VxtTransformerProperties::writeToTransformer(ui::xform::def::Transformer& t) const
{
  // The name is stored with its package, so a rename in the pane keeps the package part.
  t.name = fullName();
  t.aliases = aliases();
  t.categories = categories();
  t.comments = commentLines();
  t.decoration = decoration();
}

void VxtTransformerProperties::setState(const VxtTransformerPropertiesState& s)
{
  form()->beginBatchUpdate();
  setValueOf(vxtconst::kTransformerName, s.name);
  QStringList aliasRows;
  // Each alias is encoded before the rows are joined, because aliases() splits at line breaks
  // first and decodes each row afterwards.
  for (const QString& alias : s.aliases)
    aliasRows << ui::core::vexParsableTextEncode(alias);
  setValueOf(vxtconst::kTransformerAliases, aliasRows.join(QLatin1Char('\n')));
  QStringList shown;
  // Must be emptied on each call: every undo and redo comes through here, and the unlisted
  // categories would otherwise pile up.
  otherCategories_.clear();
  for (const QString& category : s.categories) {
    // With "Web" and "Custom" stored, "Web" is selected in the list and "Custom" is set aside;
    // categories() puts them together again.
    if (categoryChoices().contains(category))
      shown << ui::core::vexParsableTextEncode(category);
    else
      otherCategories_ << category;
  }
  // The entries are separated by spaces, and choices such as "Data Quality" contain one, so
  // categories() depends on the encoding leaving no bare space inside an entry.
  setValueOf(vxtconst::kTransformerCategories, shown.join(QLatin1Char(' ')));
  setValueOf(vxtconst::kComments, ui::core::vexParsableTextEncode(s.comments.join(QLatin1Char('\n'))));
  // No decoration is shown as an empty name with position left; decoration() turns the empty name
  // back into no value.
  const DecorationInfo decoration = s.decoration.value_or(DecorationInfo{QString(), true});
  setValueOf(vxtconst::kTransformerDecorationName, decoration.name);
  setValueOf(vxtconst::kTransformerDecorationLeft,
             decoration.left ? QStringLiteral("true") : QStringLiteral("false"));
  form()->endBatchUpdate();
  // Comes after the writes because state() reads the form. Without it the pending operation would
  // compare against the older values and hasChanges() would report an undo as a new edit. During
  // the first load there is no pending operation yet.
  if (pending_)
    pending_->setOldState(state());
}

VxtTransformerPropertiesState VxtTransformerProperties::state() const
{
  return {valueOf(vxtconst::kTransformerName).trimmed(), aliases(), categories(), commentLines(),
          decoration()};
}

QStringList VxtTransformerProperties::aliases() const
{
  QStringList out;
  for (const QString& row : valueOf(vxtconst::kTransformerAliases).split(QLatin1Char('\n'))) {
    const QString alias = ui::core::vexParsableTextDecode(row).trimmed();
    // Splitting an empty value still yields one empty row, which is dropped here along with rows
    // holding only whitespace.
    if (!alias.isEmpty())
      out << alias;
  }
  return out;
}

QStringList VxtTransformerProperties::categories() const
{
  QStringList out;
  for (const QString& entry :
       valueOf(vxtconst::kTransformerCategories).split(QLatin1Char(' '), Qt::SkipEmptyParts))
    out << ui::core::vexParsableTextDecode(entry);
  // Unlisted categories come last whatever their stored position: "Custom", "Web" is returned as
  // "Web", "Custom".
  return out + otherCategories_;
}

QStringList VxtTransformerProperties::commentLines() const
{
  if (!hasField(vxtconst::kComments))
    return {};
  return VxtPaneSupport::editorLines(ui::core::vexParsableTextDecode(valueOf(vxtconst::kComments)));
}

std::optional<DecorationInfo> VxtTransformerProperties::decoration() const
{
  const QString name = valueOf(vxtconst::kTransformerDecorationName).trimmed();
  if (name.isEmpty())
    return std::nullopt;
  // Anything but "false" counts as left, an empty value included. A position chosen without a
  // decoration name is not kept.
  return DecorationInfo{name, valueOf(vxtconst::kTransformerDecorationLeft) != QLatin1String("false")};
}

QString VxtTransformerProperties::errorText() const { return problems().join(QLatin1Char('\n')); }

// The flag is left untouched, as this pane puts no question to the user itself.
int VxtTransformerProperties::commitEdits(bool*)
{
  // An alternate name still being typed in its cell belongs to the edit.
  commitViewChanges();
  // The form must be up to date by now, since both the pending operation and the function passed
  // here read it through state(). That function starts the next edit from the values shown when it
  // is called.
  return VxtPaneSupport::commitPending(
      pending_, [this] { return new VxtTransformerPropertiesOperation(this, state()); });
}
