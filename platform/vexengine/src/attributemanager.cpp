// AttributeManager: renames, copies, removes and sets attributes by its table of actions.

#include "startertransformers.h"

#include "vexuicore/text.h"

namespace {

class AttributeManager : public EngineTransformer
{
public:
  struct Action
  {
    QString source;
    QString destination;
    QString value;
    QString action;
  };

  bool prepare(QString* error) override
  {
    const QString table = parameter(QStringLiteral("ATTR_TABLE")).trimmed();
    if (table.isEmpty())
      return true;
    const QStringList fields = ui::core::vexParsableTextDecodedSplit(table, QStringLiteral(" "));
    if (fields.size() % 5 != 0) {
      *error = QStringLiteral("%1 (AttributeManager): its attribute actions are not rows of five fields")
                   .arg(node_->name);
      return false;
    }
    for (int i = 0; i < fields.size(); i += 5)
      actions_.append({fields.at(i), fields.at(i + 1), fields.at(i + 2), fields.at(i + 4).toUpper()});
    return true;
  }

  void input(int, EngineFeature&& f) override
  {
    for (const Action& a : std::as_const(actions_)) {
      const QString target = a.destination.isEmpty() ? a.source : a.destination;
      if (a.action == QLatin1String("REMOVE")) {
        f.remove(a.source);
      } else if (a.action == QLatin1String("COPY")) {
        f.setValue(target, f.value(a.source));
      } else if (a.action.startsWith(QLatin1String("RENAME"))) {
        if (!f.rename(a.source, target) && a.action == QLatin1String("RENAME_SET_VALUE"))
          f.setValue(target, QVariant());
        if (a.action == QLatin1String("RENAME_SET_VALUE") && !a.value.isEmpty())
          f.setValue(target, a.value);
      } else if (a.action == QLatin1String("SET_VALUE") || a.action == QLatin1String("ADD")) {
        f.setValue(target, a.value);
      }
    }
    emitTo(0, std::move(f));
  }

private:
  QList<Action> actions_;
};

} // namespace

std::unique_ptr<EngineTransformer> makeAttributeManager() { return std::make_unique<AttributeManager>(); }
