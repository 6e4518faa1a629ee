#pragma once
// The translation parameter prompt before a run or a batch deployment: one
// form holding the user parameters the run needs, the reader and writer
// parameters whose values are invalid and the referenced server parameters
// without a test value. Answers become one undoable edit when "save" is
// ticked, else an edit the caller applies only while it writes its file.
// Answers not kept are remembered for the next prompt; password values are
// never remembered.

#include <QCoreApplication>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class DocumentController;
class DovParameterOwner;
class DovSuperDoc;
class DovSuperDocCompoundOperation;
class DovTranslationParameterContext;
class GlobalParameterMgr;

namespace ui::param::def {
struct Parameter;
}
namespace ui::param::model {
class Form;
}

class DovTranslationParameterPrompt
{
  Q_DECLARE_TR_FUNCTIONS(DovTranslationParameterPrompt)
public:
  // Prompt modes.
  enum Mode
  {
    OnlyMissing = 0, // no prompt asked for: what lacks a value or is invalid
    WholeRun = 1,    // every user parameter that is not hidden
    PartialRun = 2   // the user parameters that matter to the run's owners
  };

  static const QString kSaveGroupName;    // "VEX_SAVE_GRP"
  static const QString kSaveCheckBoxName; // "VEX_SAVE_TO_WORKSPACE"

  DovTranslationParameterPrompt(DocumentController* controller, DovSuperDoc* superDoc);

  // False when the user declined the incomplete transformers or cancelled
  // the dialog; `operation` is then null. On true it is null or the edit
  // of this run's answers, owned by the caller.
  bool run(const QList<DovParameterOwner*>& owners, int mode, DovSuperDocCompoundOperation*& operation);

  // Whether a user parameter is offered in the mode for the run's owners.
  static bool globalParameterNeedsPrompt(GlobalParameterMgr* manager, const QString& name, int mode,
                                         const QSet<DovParameterOwner*>& owners);
  // Hidden by its definition alone (visibility 0 or 3 without conditions).
  static bool isStaticallyHidden(const ui::param::def::Parameter& definition);
  static bool isPassword(const ui::param::def::Parameter& definition);
  // The defaults context of the workspace: "VEX_SAVE_TO_WORKSPACE" followed
  // by the absolute path of its file (an untitled workspace: by its title),
  // and the names of its user parameters, the keys kept under that context.
  static void defaultsContext(DovSuperDoc* superDoc, QString& context, QStringList& keys);
  // Where the workspace's saved parameter defaults are kept: the context
  // named after its primary document, as the controller saves them.
  static QString savedDefaultsContextOf(DovSuperDoc* superDoc);

private:
  void registerUserParameters(DovTranslationParameterContext& context,
                              const QList<DovParameterOwner*>& owners, int mode);
  void hideParameters(ui::param::model::Form& form);
  void wrapUserParameters(ui::param::model::Form& form);
  void addInvalidDatasetParameters(DovTranslationParameterContext& context, ui::param::model::Form& form,
                                   const QList<DovParameterOwner*>& owners);
  void addServerParameters(DovTranslationParameterContext& context, ui::param::model::Form& form);
  // Number and table parameters carry references in their definitions:
  // they follow the form's names, and macros the form cannot resolve get
  // default values.
  void rewriteMacroReferences(const DovTranslationParameterContext& context, ui::param::model::Form& form);
  void applyDefaults(ui::param::model::Form& form, QHash<QString, QString>& answers);
  DovSuperDocCompoundOperation* collectAnswers(ui::param::model::Form& form,
                                               const DovTranslationParameterContext& context,
                                               QHash<QString, QString>& answers);
  // The workspace's own values kept under its defaults context: the form's
  // non-empty values without passwords and without the check box.
  static QHash<QString, QString> workspaceValues(const ui::param::model::Form& form);
  // The form's values without passwords.
  static QHash<QString, QString> valuesToRemember(const ui::param::model::Form& form,
                                                  const QHash<QString, QString>& values);

  DocumentController* m_controller = nullptr;
  DovSuperDoc* m_superDoc = nullptr;
  GlobalParameterMgr* m_manager = nullptr;
  QSet<DovParameterOwner*> m_ownerSet;
  QSet<QString> m_hiddenNames;
  QSet<QString> m_memberNames;
  QSet<QString> m_qualifyingGroups;
  QString m_userGroupName;
  int m_ownerGroupCount = 0;
};
