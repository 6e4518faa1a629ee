// Opening the parameter dialog of a large transformer: 200 parameters of
// every widget kind, 10 disclosure groups whose members follow visibility
// rules, 20 attribute pickers fed by 50 attributes. Timed from the
// catalogue's definition to a painted dialog: form, view and dialog built,
// the dialog shown and painted offscreen once.
// Run: build/bin/bench_paramdialog

#include "emptyuicontext.h"
#include "qvexext/qvexparameter.h"
#include "qvexext/qvexquerydialog.h"
#include "qvexext/qvexqueryview.h"
#include "seams/catalogue.h"
#include "seams/dialogscript.h"
#include "seams/folders.h"
#include "seams/reset.h"
#include "transformercfg.h"
#include "transformermgr.h"
#include "ui/param/def/form.h"
#include "ui/param/model/form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

namespace def = ui::param::def;

// These counts fix the shape of the form: kParameters is the total, and bigDefinition() takes the
// section choice, the pickers and the group headers out of it before sharing out the rest.
// addRules() names the last section as the literal G9, so a change of kGroups has to be carried
// over there.
constexpr int kGroups = 10;
constexpr int kPickers = 20;
constexpr int kAttributes = 50;
constexpr int kParameters = 200;

// Asked by the attribute pickers: the transformer's input has 50 attributes.
class BenchContext : public paramtest::EmptyUIContext
{
public:
  QList<vxw::AttributeDef> attributes;
  // Not filled here. getUserParameterForm() hands out its address, so the context has to outlive
  // the forms built on it.
  def::Form userParameters;

  const def::Form* getUserParameterForm() const override { return &userParameters; }
  int getSupportedValueTypes(const QString&) const override { return 55; }
  QString windowTitle() const override { return QStringLiteral("Bench"); }
  QList<vxw::AttributeDef> getAttributeList() const override { return attributes; }
  QList<vxw::AttributeDef> getInputAttributeList(const QString&) const override { return attributes; }
  QStringList getInputTags() const override { return {QStringLiteral("Input")}; }
  bool isTransformerContext() const override { return true; }
  QString transformerName() const override { return QStringLiteral("BigForm"); }
  int getVersion() const override { return 1; }
};

// The GUI line of the n-th ordinary parameter, cycling through the kinds.
QStringList ordinaryLines(int n)
{
  // Padded to three digits, so n = 7 gives P007. bigDefinition() spells its member lists in the
  // same format, and addRules() reads the number back from the digits after the P.
  const QString name = QStringLiteral("P%1").arg(n, 3, 10, QLatin1Char('0'));
  const QString prompt = QStringLiteral(" Parameter %1:").arg(n);
  // Numbers 0 to 168 are used, so kinds 0 to 8 occur 11 times and the others 10; n = 37 gives 37 %
  // 16 = 5, a checkbox. Kinds without OPTIONAL carry a DEFAULT_VALUE line, apart from the message
  // in case 11.
  switch (n % 16) {
  case 0:
    return {"GUI TEXT " + name + prompt, "DEFAULT_VALUE " + name + " text"};
  case 1:
    return {"GUI OPTIONAL PASSWORD_CONFIRM " + name + " not_used" + prompt};
  case 2:
    return {"GUI CHOICE " + name + " Low%Medium%High" + prompt, "DEFAULT_VALUE " + name + " Low"};
  case 3:
    return {"GUI LOOKUP_CHOICE " + name + " Normal,Normal,link_normal.png%Thick,Thick,link_thick.png" +
                prompt,
            "DEFAULT_VALUE " + name + " Normal"};
  case 4:
    return {"GUI LISTBOX " + name + " roads%rivers%towns%lakes" + prompt, "DEFAULT_VALUE " + name + " roads"};
  case 5:
    return {"GUI CHECKBOX " + name + " YES%NO" + prompt, "DEFAULT_VALUE " + name + " NO"};
  case 6:
    return {"GUI COLOR " + name + " COLOR_SPEC%RGB" + prompt, "DEFAULT_VALUE " + name + " 1,0,0"};
  case 7:
    // Joining with + matters here: QString::arg() would take the %1 and %2 inside 0%1%2 for place
    // markers.
    return {"GUI RANGE_SLIDER " + name + " 0%1%2%ON%INCR,0.01" + prompt, "DEFAULT_VALUE " + name + " 0.5"};
  case 8:
    return {"GUI INTEGER " + name + " 0%1000" + prompt, "DEFAULT_VALUE " + name + " 10"};
  case 9:
    return {"GUI OPTIONAL FILENAME " + name + " Log_Files(*.log)|*.log|All_Files(*)|*" + prompt};
  case 10:
    return {"GUI OPTIONAL DIRNAME " + name + prompt};
  case 11:
    return {"GUI NAMEDMESSAGE " + name + " A note about the parameters below."};
  case 12:
    return {"GUI OPTIONAL TABLE " + name + " FROM:TEXT:From%TO:TEXT:To" + prompt};
  case 13:
    return {"GUI STRING_OR_LOOKUP_CHOICE " + name + " Comma,COMMA%Tab,TAB" + prompt,
            "DEFAULT_VALUE " + name + " COMMA"};
  case 14:
    return {"GUI OPTIONAL ENCODING " + name + prompt};
  default:
    return {"GUI OPTIONAL FLOAT " + name + " 0%1" + prompt};
  }
}

// 200 parameters: 10 disclosure groups switched by an active choice and
// holding members with rules, 20 attribute pickers, the rest every kind.
QByteArray bigDefinition()
{
  QStringList lines;
  // Counts parameters, not lines: ordinaryLines() can return a second line with the default, so
  // lines.size() would be too high.
  int count = 0;
  QStringList choice;
  // arg(g) fills all three markers: g = 3 gives Group3,G3,++GRP3+VEX_DISCLOSURE_OPEN. The GRP
  // names have to match the DISCLOSUREGROUP lines below.
  for (int g = 0; g < kGroups; ++g)
    choice << QStringLiteral("Group%1,G%1,++GRP%1+VEX_DISCLOSURE_OPEN").arg(g);
  lines << "GUI ACTIVECHOICE_LOOKUP SECTION " + choice.join('%') + " Section:"
        << "DEFAULT_VALUE SECTION G0";
  ++count;
  for (int p = 0; p < kPickers; ++p, ++count)
    lines << (p % 2 ? QStringLiteral("GUI OPTIONAL ATTRLIST ATTRS%1 Input Attributes %1:").arg(p)
                    : QStringLiteral("GUI OPTIONAL ATTR ATTR%1 Input Attribute %1:").arg(p));
  int n = 0;
  // Here count is 1 + 20 = 21, so perGroup is (200 - 21 - 10) / 11 = 15. Dividing by kGroups + 1
  // keeps about one group's share for parameters outside the groups.
  const int perGroup = (kParameters - count - kGroups) / (kGroups + 1);
  for (int g = 0; g < kGroups; ++g) {
    QStringList members;
    QStringList memberLines;
    for (int m = 0; m < perGroup; ++m, ++n) {
      const QStringList l = ordinaryLines(n);
      memberLines << l;
      members << QStringLiteral("P%1").arg(n, 3, 10, QLatin1Char('0'));
    }
    // The first arg() fills both %1, the second puts in the member list. As the list goes in last,
    // its own % signs are not searched for markers.
    lines << QStringLiteral("GUI DISCLOSUREGROUP GRP%1 %2 Group %1").arg(g).arg(members.join('%'))
          << memberLines;
    count += 1 + perGroup;
  }
  // The groups bring count to 21 + 10 * 16 = 181. The last 19 parameters, P150 to P168, belong to
  // no group and take up the rounding of perGroup.
  for (; count < kParameters; ++count, ++n)
    lines << ordinaryLines(n);
  QJsonObject version{{"version", 1},
                      {"inputs", QJsonArray{QJsonObject{{"name", "Input"}}}},
                      {"outputs", QJsonArray{QJsonObject{{"name", "Output"}}}},
                      {"parameters", QJsonArray::fromStringList(lines)}};
  QJsonObject definition{{"vexdef", 1},
                         {"name", "BigForm"},
                         {"kind", 0},
                         {"categories", QJsonArray{"Testing"}},
                         {"versions", QJsonArray{version}}};
  return QJsonDocument(definition).toJson();
}

// Rules: every third ordinary parameter hides while the last section is
// chosen, so each change of the section re-evaluates them.
void addRules(ui::param::model::Form& form)
{
  // A copy to edit: p points into it, and the rules reach the form only when updateDefinition() is
  // given the copy at the end.
  def::Form definition = form.definition();
  for (const QString& name : form.parameterNames()) {
    def::Parameter* p = definition.findParameterDefinition(name);
    // Picks P001, P004 and so on up to P166. The section, picker and group names start with other
    // letters and are passed over.
    if (!p || !name.startsWith('P') || name.mid(1).toInt() % 3 != 1)
      continue;
    def::ConditionalVisibility rule;
    rule.defaultState = def::VisibilityProperty::kShown;
    // SECTION defaults to G0, so this clause does not hold when the dialog opens and the rule
    // leaves its parameter shown. Choosing G9 hides it, even if it is a member of group 9.
    rule.clauses << def::ConditionalVisibility::Clause{
        ui::condexpr::Equal{ui::condexpr::ParameterName{"SECTION"}, ui::condexpr::Literal{"G9"}},
        def::VisibilityProperty::kHidden};
    p->condition = rule;
  }
  form.updateDefinition(definition);
}

// The library may call this function several times while it looks for an iteration count, so the
// setup is repeated and the sums start from zero on each call.
void BM_OpenParameterDialog(benchmark::State& state)
{
  platform::seams::useTemporaryFolders();
  platform::seams::resetAll();
  platform::seams::DialogScript::setMode(platform::seams::DialogScript::Scripted);
  platform::seams::Catalogue::useFolders({});
  platform::seams::Catalogue::addDefinition(bigDefinition());
  const TransformerCfg* cfg = TransformerMgr::getTransformerMgr()->getTransformer(QStringLiteral("BigForm"));
  if (!cfg) {
    state.SkipWithError("the generated definition was not read");
    return;
  }
  BenchContext context;
  for (int a = 0; a < kAttributes; ++a)
    context.attributes << vxw::AttributeDef{
        QStringLiteral("attribute_%1").arg(a), QStringLiteral("vex_char(20)"), {}, {}};
  int fields = 0;
  double formMs = 0, dialogMs = 0, paintMs = 0;
  QElapsedTimer clock;
  for (auto _ : state) {
    // Each start() sets the clock back to zero, so the three sums cover separate stages. Adding
    // the rules counts as part of the form.
    clock.start();
    auto form = std::make_unique<ui::param::model::Form>(cfg->guiLines(), &context);
    addRules(*form);
    formMs += clock.nsecsElapsed() / 1e6;
    clock.start();
    auto dialog = std::make_unique<QVEXQueryDialog>(form.get(), nullptr);
    dialogMs += clock.nsecsElapsed() / 1e6;
    clock.start();
    dialog->show();
    QCoreApplication::processEvents(); // the layout and show events
    // grab() renders the dialog into a pixmap before it returns, so the paint is finished when
    // paintMs is read, not merely scheduled.
    const QPixmap painted = dialog->grab();
    benchmark::DoNotOptimize(painted.cacheKey());
    paintMs += clock.nsecsElapsed() / 1e6;
    fields = int(dialog->view()->parameters().size());
    // Closing is not opening: the dialog's destruction and the events it
    // leaves are outside the figure.
    state.PauseTiming();
    // The dialog was given the form as a plain pointer, so it goes first. Left to the end of the
    // scope, both would be destroyed after the timing has resumed.
    dialog.reset();
    form.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  // Where the time goes: the form from the definition, the dialog with its
  // view and fields, showing and the first paint.
  const double n = double(std::max<int64_t>(1, state.iterations()));
  state.counters["fields"] = fields;
  state.counters["form_ms"] = formMs / n;
  state.counters["dialog_ms"] = dialogMs / n;
  state.counters["paint_ms"] = paintMs / n;
}
BENCHMARK(BM_OpenParameterDialog)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
  // Has to come before QApplication, whose constructor picks the platform plugin. It replaces any
  // value already set in the environment.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
