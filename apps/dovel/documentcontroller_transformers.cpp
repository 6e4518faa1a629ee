// Transformer questions of the model: Python and Ombrelmap compatibility
// of a transformer about to be placed, the upgrade of an embedded custom
// transformer, and the information text of a transformer node.

#include "documentcontroller.h"

#include "dovapp.h"
#include "dovparametereditoperation.h"
#include "dovsuperdocscopedoperation.h"
#include "dovtransformeruicontext.h"
#include "localizecolonseparatedtext.h"
#include "packedpythonversion.h"

#include "compoundtransformercfg.h"
#include "dovdoc.h"
#include "dovnodes.h"
#include "dovplatform.h"
#include "dovsubdoc.h"
#include "transformercfg.h"
#include "transformermgr.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "ui/param/model/tooltip.h"
#include "vexuicore/localizer.h"
#include "vexuicore/safetextdocument.h"

namespace {
const QString kPython = QStringLiteral("PYTHON_COMPATIBILITY");
const QString kOmbrelmap = QStringLiteral("OMBRELMAP_COMPATIBILITY");
const QString kOmbrelmapAuto = QStringLiteral("OMBRELMAP_AUTO");

PythonVersion versionOf(const QString& text)
{
  // The view only points into these bytes. They need a named variable so that they outlive the
  // call that parses them.
  const QByteArray bytes = text.toUtf8();
  return packedPythonVersion(tmk::ex::UStringView(bytes.constData(), size_t(bytes.size())));
}

// The Ombrelmap compatibility that suits a Python compatibility: the
// workspace follows Python on its own.
QString proposedOmbrelmapCompatibility(DovDoc* doc, const QString& python)
{
  // Both arguments are ignored and the answer is the automatic setting, so a transformer that
  // states no Ombrelmap requirement never leads to a question.
  Q_UNUSED(doc);
  Q_UNUSED(python);
  return kOmbrelmapAuto;
}

// The parameters of the transformer's form as a table of prompts and
// values, visible parameters with a value only; empty when none.
QString parameterSummary(const ui::param::model::Form& form)
{
  QString rows;
  for (const QString& name : form.parameterNames()) {
    ui::param::model::Parameter* parameter = form.parameterByName(name);
    if (!parameter || parameter->hidden() || parameter->isGroup() || parameter->value().isEmpty())
      continue;
    // Caption and value are filled in by one arg call. With two chained calls, a caption
    // containing "%2" would swallow the value. Both are escaped because they are plain text going
    // into markup.
    rows += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>")
                .arg(parameter->captionNoColon().toHtmlEscaped(), parameter->value().toHtmlEscaped());
  }
  return rows.isEmpty() ? QString() : QStringLiteral("<table>") + rows + QStringLiteral("</table>");
}
// Whether markup may name a picture, a style sheet or a background that a
// tip would fetch from outside.
bool namesOutsideResource(const QString& markup)
{
  // A plain substring search that ignores case, so ordinary text with the word "background"
  // matches too. That does no harm: a match only sends the tip through the cleaning step.
  for (const char* word : {"<img", "<link", "background", "url("})
    if (markup.contains(QLatin1String(word), Qt::CaseInsensitive))
      return true;
  return false;
}

} // namespace

// True means the transformer may be placed, either because nothing conflicts or because the user
// let the workspace be changed; false means the user declined. A missing definition or primary
// document leaves nothing to compare and gives true.
bool DocumentController::confirmOmbrelmapCompatibility(TransformerCfg* definition, DovSuperDoc* superDoc,
                                                       const QHash<QString, QString>* labels)
{
  DovSuperDoc* super = superDoc ? superDoc : this->superDoc();
  DovDoc* primary = super ? super->primaryDocument() : nullptr;
  if (!definition || !primary)
    return true;
  QString required = definition->ombrelmapValue();
  // An unset requirement becomes the automatic one here and then passes the comparison below, so
  // only a definite value can conflict.
  if (required.isEmpty() || required == QStringLiteral("OMBRELMAP_NOT_SET"))
    required = proposedOmbrelmapCompatibility(primary, definition->pythonValue());
  const QString current = primary->parameterValue(kOmbrelmap, 2);
  // Automatic on either side fits everything. For the rest only an exact match passes; there is no
  // notion of a compatible range as there is for Python.
  if (current == kOmbrelmapAuto || required == kOmbrelmapAuto || current == required)
    return true;
  // Falls back to the raw value when the caller gave no label for it, so the question always has
  // something to name.
  auto label = [labels](const QString& value) {
    return labels && labels->contains(value) ? labels->value(value) : value;
  };
  bool checked = false;
  const QMessageBox::StandardButton answer = QVEXMessageBox::showMessageBox(
      DovApp::dialogParent(), QMessageBox::Question, tr("Ombrel Ombrelmap Compatibility Mismatch"),
      tr("Transformer's Ombrel Ombrelmap Compatibility conflicts with Ombrel Ombrelmap Compatibility of this "
         "workspace."),
      tr("Transformer requires Ombrel Ombrelmap Compatibility of %1, but workspace's Ombrel Ombrelmap "
         "Compatibility is set to %2.\n\nWould you like to change the workspace's Ombrel "
         "Ombrelmap "
         "Capability to %1?")
          .arg(label(required))
          .arg(label(current)),
      QString(), QString(), QStringLiteral("dov_docParameter_OMBRELMAP_COMPATIBILITY"), QString(),
      QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, 0, checked);
  if (answer != QMessageBox::Yes)
    return false;
  // The change runs as a named operation holding the old and the new value, instead of setting the
  // parameter directly.
  auto* op = new DovParameterEditOperation(primary, primary, kOmbrelmap, current, required, false);
  op->execute(tr("Change Ombrel Ombrelmap Compatibility"));
  return true;
}

// There are two stages. A compound transformer whose own header names an unsupported version is
// refused outright, with no choice offered; after that the requirement is compared with the
// workspace, and the user may change the workspace to fit.
bool DocumentController::confirmPythonCompatibility(TransformerCfg* definition, DovSuperDoc* superDoc,
                                                    const QHash<QString, QString>* labels)
{
  if (!definition || definition->pythonRequirement().isEmpty())
    return true;
  if (auto* compound = dynamic_cast<CompoundTransformerCfg*>(definition)) {
    if (CompoundTransformerNetwork* network = compound->getNetwork()) {
      const QString headerValue = network->header().value(kPython);
      if (!headerValue.isEmpty()) {
        const PythonVersion version = versionOf(headerValue);
        // Legacy Python 3 minor versions are let through although they are not supported; only a
        // version that fails both tests is refused.
        if (!version.isSupported() && !version.isLegacyPy3MinorVersion()) {
          QVEXMessageBox::showWarning(DovApp::dialogParent(),
                                      tr("The transformer has unsupported Python Compatibility (%0) and will "
                                         "need to be updated before "
                                         "it can be added to a workspace.")
                                          .replace(QStringLiteral("%0"), version.pythonVersionLongName()),
                                      QString(), QStringLiteral("dov_docParameter_PYTHON_COMPATIBILITY"),
                                      tr("Unsupported Python Version Compatibility"), QString(), false, true,
                                      QString());
          return false;
        }
      }
    }
  }
  DovSuperDoc* super = superDoc ? superDoc : this->superDoc();
  DovDoc* primary = super ? super->primaryDocument() : nullptr;
  if (!primary)
    return true;
  const QString current = primary->parameterValue(kPython, 2);
  // The definition's value is first turned into the version it stands for under the current
  // settings. That result is compared and, on Yes, written to the workspace.
  const QString effective =
      ui::core::SettingsManager::instance()->pythonEffectiveVersion(definition->pythonValue());
  // The cheap tests come first: no effective version or an identical setting needs no parsing.
  // Otherwise the workspace's version is asked whether it could work with the transformer's, and
  // only a clear mismatch leads to the question.
  if (effective.isEmpty() || effective == current ||
      versionOf(current).isPotentiallyCompatible(versionOf(effective)))
    return true;
  const QString label = labels ? labels->value(effective) : QString();
  QVEXButtonLabels buttons;
  buttons.insert(QMessageBox::Yes, tr("Change Python Compatibility"));
  buttons.insert(QMessageBox::No, tr("Cancel"));
  bool checked = false;
  const QMessageBox::StandardButton answer = QVEXMessageBox::showMessageBox(
      DovApp::dialogParent(), QMessageBox::Question, tr("Python Version Compatibility Mismatch"),
      tr("This transformer requires '%0'.  This means the workspace must be set exclusively to this version.")
          .replace(QStringLiteral("%0"), label),
      tr("Would you like to change the workspace's Python Compatibility setting to '%0'?\n\nNOTE: If "
         "this workspace already contains other custom python code, it may not be compatible with '%0'.")
          .replace(QStringLiteral("%0"), label),
      QString(), QString(), QStringLiteral("dov_docParameter_PYTHON_COMPATIBILITY"), QString(),
      QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, 0, checked, buttons);
  // Closing the box counts as Cancel: the workspace keeps its setting and the caller is told not
  // to go on.
  if (answer != QMessageBox::Yes)
    return false;
  auto* op = new DovParameterEditOperation(primary, primary, kPython, current, effective, false);
  op->execute(tr("Change Python Compatibility"));
  return true;
}

// True means the user accepted and the upgrade was carried out; false covers both a refusal and a
// missing sub-document.
bool DocumentController::upgradeEmbeddedTransformer(DovSubDoc* subDoc)
{
  if (!subDoc)
    return false;
  const QString title = applicationName();
  if (!askQuestion(tr("The custom transformer '%1' has been modified since this workspace was saved.")
                       .arg(subDoc->title()),
                   tr("Would you like to upgrade to the new definition?"), title, QString()))
    return false;
  {
    // Everything the upgrade changes is one undo step.
    DovSuperDocScopedOperation scope(superDoc(), subDoc, tr("Upgrade Embedded Custom Transformer"));
    // The inner block ends the scoped operation before the function returns, so the caller sees a
    // finished step.
    upgradeSubDocument(subDoc);
  }
  return true;
}

void DocumentController::upgradeSubDocument(DovSubDoc* subDoc)
{
  if (subDoc)
    subDoc->upgrade();
}

QString DocumentController::prependLineBreak(const QString& text) { return QStringLiteral("<br>") + text; }

// Builds the tip in sections: origin, the definition's own lines or a table of the node's
// parameters, then file, version and build as the settings ask. Each later section brings its own
// leading line break, so a missing one leaves no gap.
QString DocumentController::transformerToolTip(DovTransformerNode* node)
{
  TransformerCfg* definition = node ? node->transformerCfg() : nullptr;
  if (!definition)
    return QString();
  QString result;
  // Only kinds 2 and 3 are labelled; for any other kind the tip starts with the content.
  if (definition->kind() == 2)
    result += tr("[Embedded]");
  else if (definition->kind() == 3)
    result += tr("[Linked]");

  // A definition that supplies its own lines replaces the parameter table completely, and no form
  // is built.
  const QStringList lines = definition->toolTipLines();
  if (!lines.isEmpty()) {
    for (QString line : lines) {
      // Lines that already carry markup are kept as they are. In the others, escaping has to come
      // before the spaces are replaced; the other way round, the ampersand of each non-breaking
      // space would be escaped and shown as text.
      if (!line.contains(QStringLiteral("<br>")) && !line.contains(QStringLiteral("&nbsp;")))
        line = localizeColonSeparatedText(line).toHtmlEscaped().replace(QStringLiteral(" "),
                                                                        QStringLiteral("&nbsp;"));
      result += prependLineBreak(line);
    }
  } else {
    // The context outlives the form: the form is released first.
    const DovTransformerUIContext context(node);
    std::unique_ptr<ui::param::model::Form> form(TransformerCfg::getQuery(&context, definition));
    const TransformerCfg::ToolTipAdjustments adjustments = definition->toolTipAdjustments();
    QString tip;
    if (form) {
      // The changes up to endBatchUpdate are made as one batch, which is closed before the form is
      // read for the summary.
      form->beginBatchUpdate();
      // The definition holds the defaults; the node holds what the user set
      // (an entry it leaves empty shows the default).
      for (const auto& [name, value] : node->parameterList())
        if (ui::param::model::Parameter* parameter = value.isEmpty() ? nullptr : form->parameterByName(name))
          parameter->setValue(value);
      // Looks the parameter up first, so names the form does not have can be listed freely.
      auto drop = [&form](const QString& name) {
        if (form->parameterByName(name, true))
          form->removeParameter(name);
      };
      for (const QString& name : adjustments.dropNames)
        drop(name);
      drop(QStringLiteral("XFORMER_NAME"));
      // Tested after the node's values were applied, so it is the user's choice that counts.
      // Without a grouping attribute, the other group settings say nothing and go too. The pointer
      // must not be used once the loop has begun, because the first name dropped is its own.
      if (ui::param::model::Parameter* groupBy = form->parameterByName(QStringLiteral("GROUP_BY")))
        if (groupBy->value().isEmpty())
          for (const QString& name :
               {QStringLiteral("GROUP_BY"), QStringLiteral("VEX_PROCESS_COUNTDISP"),
                QStringLiteral("VEX_PROCESS_GROUPS_ORDERED"), QStringLiteral("GROUP_BY_MODE")})
            drop(name);
      // Presets come last and therefore win over both the defaults and the node's values. A preset
      // for a parameter dropped above finds nothing and is skipped.
      for (auto it = adjustments.presetValues.begin(); it != adjustments.presetValues.end(); ++it)
        if (ui::param::model::Parameter* parameter = form->parameterByName(it.key()))
          parameter->setValue(it.value());
      form->endBatchUpdate();
      tip = parameterSummary(*form);
      // When no visible parameter has a value, the form's own tip is used instead.
      if (tip.isEmpty())
        tip = form->toolTip(QString(), QStringList());
    }
    // A table starts on a line of its own, so only other text gets a break in front.
    if (!tip.isEmpty() && !tip.startsWith(QStringLiteral("<table")))
      tip = prependLineBreak(tip);
    if (!adjustments.extraText.isEmpty())
      tip += prependLineBreak(adjustments.extraText);
    result += tip;
  }

  ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
  if (node->transformerType() == 1 && settings->getShowTransformerFileName() &&
      !definition->filePath().isEmpty())
    result += prependLineBreak(tr("File") + QStringLiteral(": ") + definition->filePath().toHtmlEscaped());
  if (settings->getShowTransformerVersion()) {
    if (node->deprecated())
      result +=
          prependLineBreak(tr("Replaced by: %1").arg(definition->upgradeTransformerName().toHtmlEscaped()));
    if (node->updateAvailable) {
      // Stays unset when the latest version cannot be found out, for example when a custom
      // transformer has no GUID or the manager does not know it. The line is then left out instead
      // of showing a wrong number.
      std::optional<int> latest;
      // Type 0 is looked up through its sub-document's GUID in the shared manager; the other types
      // go by name in the manager of the workspace that holds the node.
      if (node->transformerType() != 0) {
        DovDoc* document = node->document();
        DovSuperDoc* super = document ? document->parent() : nullptr;
        TransformerMgr* manager = super ? super->getTransformerMgr() : nullptr;
        if (manager)
          latest = manager->currentTransformerVersion(definition->name());
      } else if (DovSubDoc* sub = node->subDocument()) {
        TransformerMgr* manager = TransformerMgr::getTransformerMgr();
        if (!sub->guid().isEmpty() && manager && manager->getTransformerWithGUID(sub->guid()))
          latest = node->version(true);
      }
      if (latest)
        result += prependLineBreak(tr("Latest Version") + QStringLiteral(": ") + QString::number(*latest));
    }
  }
  // This text does not depend on the version setting; it appears only in the internal developer
  // mode.
  if (settings->isInternalTellmarkDeveloperMode())
    result +=
        prependLineBreak(tr("Last Edit: Build %0")
                             .replace(QStringLiteral("%0"), QString::number(definition->lastEditBuild())));
  // The definition's marked lines and extra text stay markup, but a tip
  // never fetches what they name from outside.
  if (namesOutsideResource(result))
    result = ui::core::richTextWithoutOutsideResources(result);
  return result;
}
