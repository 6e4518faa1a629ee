/*
 * Shows a small inner form with a sign-in method and the fields that method needs. innerLines()
 * turns the config string into the form's GUI lines, the base class receives them, and the
 * constructor's handler then shows or hides fields after each inner parameter change.
 */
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
    // Hidden in the form too, so that the view's own visibility rules agree.
    auto show = [this, form](const char* name, bool shown) {
      if (ui::param::model::Parameter* p = form->parameterByName(QString::fromLatin1(name)))
        p->setHidden(!shown, ui::param::model::Parameter::kCaller);
      if (QVEXParameter* field = innerView()->parameterNamed(QString::fromLatin1(name)))
        field->setHidden(!shown);
    };
    // BASIC, DIGEST and NTLM show user name and password, TOKEN shows the token, and NONE or a
    // missing method parameter hides these three fields.
    show("AUTH_USERNAME", account);
    show("AUTH_PASSWORD", account);
    show("AUTH_TOKEN", method == QLatin1String("TOKEN"));
    fitInnerView();
  };
  // Run once by hand, because the starting method raises no change signal that this handler would
  // see.
  follow();
  connect(innerView(), &QVEXQueryView::parameterChanged, this, follow);
}

// Called while the base class is still being constructed, so it must work from config alone and
// touch no member. Known methods keep their config order without repeats: DIGEST%X%BASIC offers
// DIGEST and BASIC, with DIGEST as the default. With no known method, the whole of kMethods is
// offered and NONE is the default.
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
