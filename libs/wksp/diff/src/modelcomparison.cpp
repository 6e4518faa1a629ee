/*
 * Turns a document's settings and global parameters into parameter forms that can be compared, and
 * brackets a comparison with the preparing and clearing of both documents' caches. Each form is
 * built from two collections filled in one loop, the GUI definition lines and a map of values,
 * which formOf() joins. The cache scope keeps references, so both documents must outlive it.
 */
#include "ui/wksp/diff/modelcomparison.h"

#include "dovdoc.h"
#include "dovparameters.h"

#include "ui/param/model/form.h"

#include <QHash>
#include <QStringList>

namespace ui::wksp::diff {

namespace {

// arg() fills both places of %1: the name SPEED gives "GUI TEXT SPEED SPEED:".
QString plainGuiLine(const QString& name) { return QStringLiteral("GUI TEXT %1 %1:").arg(name); }

// Names a form line can carry.
bool isFormName(const QString& name) { return !name.isEmpty() && !name.contains(QLatin1Char(' ')); }

std::shared_ptr<const ui::param::model::Form> formOf(const QStringList& lines,
                                                     const QHash<QString, QString>& values)
{
  auto form = std::make_shared<ui::param::model::Form>(lines);
  form->setValues(values);
  return form;
}

} // namespace

// The engine only reads the compared documents; their comparison caches are
// the one thing it writes, which the model keeps apart from their content.
ComparisonCacheScope::ComparisonCacheScope(const DovDoc& before, const DovDoc& after)
    : before_(const_cast<DovDoc&>(before)), after_(const_cast<DovDoc&>(after))
{
  before_.prepareComparisonCache();
  after_.prepareComparisonCache();
}

ComparisonCacheScope::~ComparisonCacheScope()
{
  before_.clearComparisonCache();
  after_.clearComparisonCache();
}

std::shared_ptr<const ui::param::model::Form> documentDiffForm(const DovDoc& document)
{
  QStringList lines;
  QHash<QString, QString> values;
  for (const DovDocumentSetting& setting : document.settings()) {
    // The value map also records which names are taken, so the first setting of a name wins and
    // later ones are skipped.
    if (!isFormName(setting.name) || values.contains(setting.name))
      continue;
    lines << (setting.guiLine.isEmpty() ? plainGuiLine(setting.name) : setting.guiLine);
    if (!setting.defaultValue.isEmpty())
      lines << QStringLiteral("DEFAULT_VALUE %1 %2").arg(setting.name, setting.defaultValue);
    values.insert(setting.name, setting.value);
  }
  return formOf(lines, values);
}

std::shared_ptr<const ui::param::model::Form> globalParameterForm(const DovDoc& document, int kind)
{
  QStringList lines;
  QHash<QString, QString> values;
  // Without a manager the result is an empty form, not a null pointer.
  if (const GlobalParameterMgr* manager = document.globalParameterMgr()) {
    for (const GlobalParameterRecord& record : manager->records()) {
      // Only accepted records enter the map, so a record of another kind does not claim its name.
      if (record.kind != kind || record.isGroup || !isFormName(record.name) || values.contains(record.name))
        continue;
      lines << (record.guiLine.isEmpty() ? plainGuiLine(record.name) : record.guiLine);
      values.insert(record.name, record.value);
    }
  }
  return formOf(lines, values);
}

} // namespace ui::wksp::diff
