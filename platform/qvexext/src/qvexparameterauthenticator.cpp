#include "qvexext/qvexparameterauthenticator.h"

#include "qvexext/qvexqueryview.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"

namespace {
const QStringList kMethods{QStringLiteral("NONE"), QStringLiteral("BASIC"), QStringLiteral("DIGEST"),
                           QStringLiteral("NTLM"), QStringLiteral("TOKEN")};
} // namespace

QVEXParameterAuthenticator::QVEXParameterAuthenticator(ui::param::model::Parameter* parameter,
                                                       QWidget* parent)
    : QVEXParameterInnerForm(parameter, innerLines(parameter ? parameter->configString() : QString()), parent)
{
  // The user and password fields only while a method asks for them.
  auto follow = [this] {
    ui::param::model::Form* form = innerForm();
    const QString method = form->parameterByName(QStringLiteral("AUTH_METHOD"))
                               ? form->parameterByName(QStringLiteral("AUTH_METHOD"))->value()
                               : QString();
    const bool account = method == QLatin1String("BASIC") || method == QLatin1String("DIGEST") ||
                         method == QLatin1String("NTLM");
    if (QVEXParameter* user = innerView()->parameterNamed(QStringLiteral("AUTH_USERNAME")))
      user->setHidden(!account);
    if (QVEXParameter* password = innerView()->parameterNamed(QStringLiteral("AUTH_PASSWORD")))
      password->setHidden(!account);
    if (QVEXParameter* token = innerView()->parameterNamed(QStringLiteral("AUTH_TOKEN")))
      token->setHidden(method != QLatin1String("TOKEN"));
  };
  follow();
  connect(innerView(), &QVEXQueryView::parameterChanged, this, follow);
}

QStringList QVEXParameterAuthenticator::innerLines(const QString& config)
{
  QStringList methods;
  for (const QString& m : config.split(QLatin1Char('%'), Qt::SkipEmptyParts))
    if (kMethods.contains(m) && !methods.contains(m))
      methods << m;
  if (methods.isEmpty())
    methods = kMethods;
  return {QStringLiteral("GUI CHOICE AUTH_METHOD %1 Method:").arg(methods.join(QLatin1Char('%'))),
          QStringLiteral("DEFAULT_VALUE AUTH_METHOD %1").arg(methods.first()),
          QStringLiteral("GUI OPTIONAL TEXT AUTH_USERNAME User Name:"),
          QStringLiteral("GUI OPTIONAL PASSWORD AUTH_PASSWORD not_used Password:"),
          QStringLiteral("GUI OPTIONAL TEXT AUTH_TOKEN Token:")};
}
