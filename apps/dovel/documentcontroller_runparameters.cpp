// Before a run: the parameter owners of the run, the translation parameter
// prompt, the incomplete-transformer question and the command line. A
// feature type node's second owner is the feature type it holds, when that
// one keeps parameters of its own.

#include "documentcontroller.h"

#include "dovapp.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovtranslationparameterprompt.h"

#include "dovfeaturetype.h"
#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"

#include "qvexext/qvexcursor.h"
#include "qvexext/qvexmessagebox.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"

namespace {

// What the command line shows in place of a password value.
const QString kHiddenPassword = QStringLiteral("********");

} // namespace

// The first line is the heading, present even when there is no primary document or parameter
// manager; the caller indents and logs each line as it comes.
QStringList DocumentController::commandLineLines(const QString& workspacePath)
{
  QStringList lines;
  DovDoc* primary = m_superDocument ? m_superDocument->primaryDocument() : nullptr;
  if (GlobalParameterMgr* manager = primary ? primary->globalParameterMgr() : nullptr) {
    const ui::param::model::Form* form = manager->getQuery(0);
    // Password values never reach the log.
    QHash<QString, QString> masked;
    // Masking goes by the parameter's definition, not its name or value. The form keeps the real
    // value, and the map only tells the formatter what to print for that name.
    for (const QString& name : form->parameterNames())
      if (const ui::param::model::Parameter* parameter = form->parameterByName(name))
        if (DovTranslationParameterPrompt::isPassword(parameter->definition()))
          masked.insert(name, kHiddenPassword);
    lines =
        ui::param::model::Form::commandLinesForForm(*form, DovTranslationParameterPrompt::kSaveCheckBoxName,
                                                    workspacePath, masked, QStringLiteral("    "), true);
  }
  lines.prepend(tr("Command line to run this workspace:"));
  return lines;
}

QStringList DocumentController::workspaceCommandLine(const QString& workspaceFile)
{
  return commandLineLines(workspaceFile);
}

// Gives true when the run may go on. Owners that are not transformers, null entries and disabled
// transformers do not count, so a list of mixed owners can be passed.
bool DocumentController::confirmIncompleteTransformers(const QList<DovParameterOwner*>& owners)
{
  DovDoc* primary = m_superDocument ? m_superDocument->primaryDocument() : nullptr;
  GlobalParameterMgr* main = primary ? primary->globalParameterMgr() : nullptr;
  QStringList documents;
  for (DovParameterOwner* owner : owners) {
    auto* transformer = dynamic_cast<DovTransformerNode*>(owner);
    if (!transformer || !transformer->isEnabled())
      continue;
    GlobalParameterMgr* manager = transformer->globalParameterMgr();
    DovDoc* document = manager ? manager->document() : transformer->ownerDocument();
    // A custom transformer definition that is placed nowhere does not take part in the run, so its
    // incomplete transformers raise no question.
    if (auto* definition = dynamic_cast<DovSubDoc*>(document))
      if (definition->network()->getInstances() == 0)
        continue;
    if (transformer->nodeState() != DovTransformerNode::Incomplete)
      continue;
    QString name;
    if (manager == main)
      name = tr("Main");
    else if (document)
      name = document->parameterValue(QStringLiteral("TITLE"), 2);
    if (name.isEmpty() && document)
      name = document->title();
    // Each document is named once however many of its transformers are incomplete: two in Main and
    // three in "Clip" give "Main, Clip".
    if (!documents.contains(name))
      documents << name;
  }
  if (documents.isEmpty())
    return true;

  // The caller may have set a wait cursor, which would be misleading over a question. It is set
  // again only when the run goes on.
  QVEXRestoreCursor();
  bool checked = false;
  const QMessageBox::StandardButton answer = QVEXMessageBox::showMessageBox(
      DovApp::dialogParent(), QMessageBox::Warning, tr("Incomplete Transformers"),
      tr("Incomplete Transformers"),
      tr("The transformers are in: %1.\n\nThe 'Incomplete Transformers' section in the Navigator shows "
         "which "
         "transformers are invalid.\n\nDo you want to continue and run the workspace with the invalid "
         "transformer values?")
          .arg(documents.join(QStringLiteral(", "))),
      QString(), QString(), QString(), QString(), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, 0,
      checked, QVEXButtonLabels{{QMessageBox::Yes, tr("Run")}, {QMessageBox::No, tr("Cancel")}}, false,
      false);
  // Only "Run" runs: closing the box (Escape, the window's close button)
  // is no consent to run invalid transformers.
  if (answer != QMessageBox::Yes)
    return false;
  QVEXSetCursorToWait();
  return true;
}

// False means the user stopped the run. The operation is null unless the prompt sets it, and the
// caller then owns it, whatever the result. Without a workspace there is nothing to ask, so the
// answer is true.
bool DocumentController::collectRunParameterOwners(bool noPrompt, const QList<DovObject*>& objects,
                                                   DovSuperDocCompoundOperation*& operation)
{
  operation = nullptr;
  if (!m_superDocument)
    return true;
  QList<DovParameterOwner*> owners;
  DovDoc* primary = m_superDocument->primaryDocument();
  // The workspace's own parameters come first and take part even when only some objects run.
  if (primary && primary->globalParameterMgr())
    owners << primary->globalParameterMgr();
  DovMainDoc* mainDocument = m_superDocument->mainDocument();
  int mode = noPrompt ? DovTranslationParameterPrompt::OnlyMissing : DovTranslationParameterPrompt::WholeRun;
  if (!objects.isEmpty()) {
    for (DovObject* object : objects) {
      auto* owner = dynamic_cast<DovParameterOwner*>(object);
      if (!owner)
        continue;
      owners << owner;
      if (auto* featureType = dynamic_cast<DovRecordNode*>(object)) {
        DatasetMgr* dataset = mainDocument ? mainDocument->datasetMgr(featureType->keyword()) : nullptr;
        // Several chosen feature types can belong to one dataset, so it is added only if it is not
        // yet in the list. Two feature types of one reader give one dataset entry and two node
        // entries.
        if (dataset && !owners.contains(dataset))
          owners << dataset;
        if (auto* second = dynamic_cast<DovParameterOwner*>(featureType->featureType()))
          owners << second;
      }
    }
    // Doubling the mode marks a run of chosen objects. The prompt has to read the doubled value as
    // the partial form of the same mode, so its constants cannot be renumbered without regard to
    // this line.
    mode *= 2;
  } else {
    if (mainDocument) {
      // For the whole run the order is dataset, then its feature type nodes, each followed by its
      // second owner, and the transformers of each document last.
      for (const QString& keyword : mainDocument->keywords(true, true)) {
        if (DatasetMgr* dataset = mainDocument->datasetMgr(keyword))
          owners << dataset;
        for (DovRecordNode* featureType : mainDocument->recordNodeMgr()->getList(keyword)) {
          owners << featureType;
          if (auto* second = dynamic_cast<DovParameterOwner*>(featureType->featureType()))
            owners << second;
        }
      }
    }
    for (DovDoc* document : m_superDocument->documents())
      for (DovTransformerNode* transformer : document->sortedTransformerNodes())
        owners << transformer;
  }
  return promptTranslationParameters(owners, mode, operation);
}

// The prompt object lives for this one call, so whatever the user entered leaves it only through
// the operation.
bool DocumentController::promptTranslationParameters(const QList<DovParameterOwner*>& owners, int mode,
                                                     DovSuperDocCompoundOperation*& operation)
{
  DovTranslationParameterPrompt prompt(this, m_superDocument);
  return prompt.run(owners, mode, operation);
}
