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
    // Rows of five fields, one row a line (as the dialog's table writes
    // them) or one after the other on a line (as older files have them). A
    // row's first field may be empty, so only trailing blanks go: its last
    // field, the action, never is.
    QStringList fields;
    for (QString line : parameter(QStringLiteral("ATTR_TABLE")).split(QLatin1Char('\n'))) {
      while (!line.isEmpty() && line.back().isSpace())
        line.chop(1);
      if (!line.isEmpty())
        fields << ui::core::vexParsableTextDecodedSplit(line, QStringLiteral(" "));
    }
    if (fields.size() % 5 != 0) {
      *error = QStringLiteral("%1 (AttributeManager): its attribute actions are not rows of five fields")
                   .arg(node_->name);
      return false;
    }
    static const QStringList known{QStringLiteral("RENAME"), QStringLiteral("RENAME_SET_VALUE"),
                                   QStringLiteral("COPY"),   QStringLiteral("SET_VALUE"),
                                   QStringLiteral("ADD"),    QStringLiteral("REMOVE")};
    for (int i = 0; i < fields.size(); i += 5) {
      const QString action = fields.at(i + 4).toUpper();
      if (!known.contains(action)) {
        *error = QStringLiteral("%1 (AttributeManager): \"%2\" is not an attribute action; one of %3")
                     .arg(node_->name, fields.at(i + 4), known.join(QStringLiteral(", ")));
        return false;
      }
      actions_.append({fields.at(i), fields.at(i + 1), fields.at(i + 2), action});
    }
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
