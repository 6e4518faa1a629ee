// The model's requests to store defaults and to choose feature types, as
// the controller answers them: saving a workspace keeps its choice
// parameters' values (not those read from an empty source, nor multi-valued
// or numbered encoded choices); a transformer's values become its type's
// user defaults; the feature type choice shows both of the model's texts.

#include "documentcontroller.h"
#include "dovmainwindow.h"
#include "qveximportfeattypedlg.h"
#include "sampleprogram.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "seams/dialogscript.h"
#include "seams/seamstest.h"
#include "transformercfg.h"
#include "ui/param/model/defaultmanager.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "ui/xform/view/userdefaults.h"
#include <vexuicore/dovsettingsmgr.h>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>

using platform::seams::DialogAnswer;
using platform::seams::DialogScript;
using ui::param::model::DefaultManager;

namespace {
// Inserts three global parameters directly after the opening tag, ahead of those the workspace
// already has. Each VALUE differs from its DEFAULT_VALUE (b against a, 2 against 1, q against p),
// so storing the wrong one of the two would show. PLAIN is a text parameter that no row expects
// among the stored names.
QByteArray withUserParameters(QByteArray text)
{
  const QByteArray parameters =
      "<GLOBAL_PARAMETER NAME=\"ENC\" KIND=\"0\" SCOPE=\"1\" GUI_LINE=\"GUI CHOICE_ENCODED ENC a%b Enc:\" "
      "DEFAULT_VALUE=\"a\" VALUE=\"b\"/>"
      "<GLOBAL_PARAMETER NAME=\"LOOK\" KIND=\"0\" SCOPE=\"1\" GUI_LINE=\"GUI ACTIVECHOICE_LOOKUP LOOK "
      "x,1%y,2 "
      "Look:\" DEFAULT_VALUE=\"1\" VALUE=\"2\"/>"
      "<GLOBAL_PARAMETER NAME=\"PLAIN\" KIND=\"0\" SCOPE=\"1\" GUI_LINE=\"GUI TEXT PLAIN Plain:\" "
      "DEFAULT_VALUE=\"p\" VALUE=\"q\"/>";
  // A text without this tag would come back unchanged; the check of ENC's value after opening
  // catches that.
  text.replace("<GLOBAL_PARAMETERS>", "<GLOBAL_PARAMETERS>" + parameters);
  return text;
}
} // namespace

class TestModelPrompts : public QObject
{
  Q_OBJECT

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // File > Save in the window: the model stores the workspace's
  // defaults; a definition's extra settings decide whether it takes part.
  void saveKeepsChoiceDefaults_data()
  {
    QTest::addColumn<QString>("changed");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("kept");
    // In alphabetical order, because the test sorts the stored names before comparing.
    const QStringList both{"ENC", "LOOK"};
    QTest::newRow("plain definitions") << ""
                                       << "" << both;
    // With both flags set ENC drops out of the stored set and LOOK stays; the next row shows that
    // one flag alone changes nothing.
    QTest::newRow("multi-valued encoded choice") << "ENC"
                                                 << "bothFlags" << QStringList{"LOOK"};
    QTest::newRow("one flag only") << "ENC"
                                   << "oneFlag" << both;
    // A count of 3 takes ENC out, while the row below, with 0, keeps it: zero has to behave like a
    // definition without a number.
    QTest::newRow("numbered encoded choice") << "ENC"
                                             << "number" << QStringList{"LOOK"};
    QTest::newRow("number zero") << "ENC"
                                 << "zero" << both;
    // An empty source leaves LOOK out in modes 0 and 3 but not in mode 1, and a filled source in
    // mode 0 keeps it, so neither the mode nor the emptiness decides alone.
    QTest::newRow("empty source, mode 0") << "LOOK"
                                          << "source0" << QStringList{"ENC"};
    QTest::newRow("empty source, mode 3") << "LOOK"
                                          << "source3" << QStringList{"ENC"};
    QTest::newRow("empty source, mode 1") << "LOOK"
                                          << "source1" << both;
    QTest::newRow("source with entries") << "LOOK"
                                         << "sourceFull" << both;
  }
  void saveKeepsChoiceDefaults()
  {
    QFETCH(QString, changed);
    QFETCH(QString, setting);
    QFETCH(QStringList, kept);
    QTemporaryDir dir;
    DovApp app;
    // A failed check inside the helper returns from the helper alone, so the test has to ask for
    // the failure itself before it uses the document.
    openEditedSample(app, dir, withUserParameters);
    if (QTest::currentTestFailed())
      return;
    GlobalParameterMgr* manager = mainDoc()->globalParameterMgr();
    QCOMPARE(manager->parameterValue("ENC", 0), QString("b"));
    if (!changed.isEmpty()) {
      // The optional holds its own copy of the definition, so the changes below take effect only
      // through setParameterDefinition().
      std::optional<ui::param::def::Parameter> definition = manager->parameterDefinition(changed);
      QVERIFY(definition);
      ui::param::def::ExtraSettings extras;
      // Settings not named in this chain change the value source instead of the extras: "source0"
      // and "sourceFull" both get mode 0 and differ in the text, "" against "x%y".
      if (setting == "bothFlags")
        extras.a = extras.b = true;
      else if (setting == "oneFlag")
        extras.a = true;
      else if (setting == "number")
        extras.c = 3;
      else if (setting == "zero")
        extras.c = 0;
      else
        definition->valueSource = ui::param::def::ValueSource{setting == "source3"   ? 3
                                                              : setting == "source1" ? 1
                                                                                     : 0,
                                                              setting == "sourceFull" ? "x%y" : ""};
      definition->extras = extras;
      manager->setParameterDefinition(*definition);
    }
    // Without this the wait for an unmodified history after the save could pass before anything
    // was saved.
    history()->setModified(true);
    QMenu* file = DovApp::mainWindow()->fileMenu();
    // The menu is never really shown, so the signal is emitted by hand before its Save entry is
    // looked up and expected to be enabled.
    emit file->aboutToShow();
    QAction* save = menuEntry(file, "FileSave");
    QVERIFY(save && save->isEnabled());
    save->trigger();
    QTRY_VERIFY(!history()->isModified());
    const QHash<QString, QString> stored =
        DefaultManager(mainDoc()->title()).getDefaultSetValues(DefaultManager::kVexDefaultSetId);
    // A QHash gives its keys in no fixed order.
    QStringList names = stored.keys();
    names.sort();
    QCOMPARE(names, kept);
    // Compares with the current values, so ENC has to be stored as "b" and not as its default "a".
    for (const QString& name : kept)
      QCOMPARE(stored.value(name), manager->parameterValue(name, 0));
  }

  // The flag asks for the saved defaults to be given back to the definition.
  void transformerDefaults()
  {
    QTemporaryDir dir;
    DovApp app;
    openSampleCopy(app, dir);
    if (QTest::currentTestFailed())
      return;
    // There is no break, so the last transformer that has a definition with at least one parameter
    // is used; nodes without a definition are passed over.
    DovTransformerNode* node = nullptr;
    for (DovTransformerNode* candidate : mainDoc()->transformerNodes())
      if (candidate->transformerCfg() && !candidate->transformerCfg()->getParameterNames().isEmpty())
        node = candidate;
    QVERIFY(node);
    TransformerCfg* definition = node->transformerCfg();
    const QString name = definition->getParameterNames().first();
    // The suffix makes the value differ from the present one, so finding it in the store proves
    // that this save wrote it.
    const QString saved = definition->parameterValue(name, 0) + "_saved";
    definition->setParameterValue(name, saved, false);
    DovApp::activeDocumentController()->saveTransformerDefaults(definition, false);
    QCOMPARE(DefaultManager("VEX_SAVE_TO_WORKSPACE").getDefaultSetValues(definition->name()).value(name),
             saved);

    // A second save has to replace the first. The definition is then changed once more without
    // saving, so "changed" can come back only through the load.
    definition->setParameterValue(name, "changed", false);
    DovApp::activeDocumentController()->saveTransformerDefaults(definition, false);
    definition->setParameterValue(name, "changed again", false);
    ui::xform::view::loadUserDefaults(definition);
    QCOMPARE(definition->parameterValue(name, 0), QString("changed"));

    // With the flag the definition ends with what was stored; a type with
    // nothing stored is left as it is.
    definition->setParameterValue(name, "with flag", false);
    DovApp::activeDocumentController()->saveTransformerDefaults(definition, true);
    QCOMPARE(definition->parameterValue(name, 0), QString("with flag"));
    ui::xform::view::clearCachedDefaults();
    // A value that was not stored, so a load that did nothing would leave "unsaved" and fail the
    // comparison.
    definition->setParameterValue(name, "unsaved", false);
    ui::xform::view::loadUserDefaults(definition);
    QCOMPARE(definition->parameterValue(name, 0), QString("with flag"));
  }

  void selectFeatureTypes_data()
  {
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("cancelled") << false;
  }
  void selectFeatureTypes()
  {
    QFETCH(bool, accept);
    QTemporaryDir dir;
    DovApp app;
    openSampleCopy(app, dir);
    if (QTest::currentTestFailed())
      return;
    QString heading;
    QStringList offered;
    bool sortTicked = false;
    DialogAnswer choice;
    choice.kind = "dialog";
    // Captures the locals by reference, which holds because the dialog is answered while
    // selectFeatureTypes() below is still running.
    choice.callback = [&](QObject* object) -> QVariant {
      auto* dialog = qobject_cast<QVEXImportFeatTypeDlg*>(object);
      if (!dialog)
        return false;
      heading = dialog->headingLabel() ? dialog->headingLabel()->text() : QString();
      for (int i = 0; i < dialog->featureTypeList()->count(); ++i)
        if (dialog->featureTypeList()->item(i)->checkState() == Qt::Checked)
          offered << dialog->featureTypeList()->item(i)->data(Qt::UserRole).toString();
      sortTicked = dialog->sortBox()->isChecked();
      // Both changes are made in the cancelled row too, where neither may reach the caller's
      // variables.
      dialog->featureTypeList()->item(1)->setCheckState(Qt::Unchecked);
      dialog->sortBox()->setChecked(false);
      return accept;
    };
    DialogScript::push(choice);
    // The name with markup checks that names come through the dialog character for character.
    QStringList types{"roads", "rivers", "<b>towns</b>"};
    // 7 is neither result of a tick box, so a cancelled dialog that still wrote to the option
    // would be noticed.
    int option = 7;
    const bool answered = DovApp::activeDocumentController()->selectFeatureTypes(
        "CSV", "Choose the <i>feature types</i> to add", types, option);
    QCOMPARE(answered, accept);
    // Every name starts chosen and sorted; the second text is shown as it is.
    QCOMPARE(offered, (QStringList{"roads", "rivers", "<b>towns</b>"}));
    QVERIFY(sortTicked);
    QCOMPARE(heading, QString("Choose the <i>feature types</i> to add"));
    // Accepted, "rivers" is gone because item 1 was unticked, and the option becomes 0 because
    // sorting was switched off. Cancelled, the three names and the 7 remain.
    QCOMPARE(types, accept ? QStringList({"roads", "<b>towns</b>"})
                           : QStringList({"roads", "rivers", "<b>towns</b>"}));
    QCOMPARE(option, accept ? 0 : 7);
  }
};

QTEST_MAIN(TestModelPrompts)
#include "tst_modelprompts.moc"
