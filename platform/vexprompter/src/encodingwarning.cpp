#include "ui/prompter/encodingwarning.h"

#include "qvexext/qvexmessagebox.h"
#include "seams/dialogscript.h"
#include "tmk/encoding.h"

#include <QCoreApplication>

namespace ui::prompter {

bool ignoreEncodingMismatchWarning(const tmk::ex::Encoding& encoding, const QString& name, bool isFeatureType,
                                   QWidget* parent)
{
  const QString encodingName = QString::fromLatin1(encoding.name());
  const QString text =
      (isFeatureType
           ? QCoreApplication::translate("VEXPrompter",
                                         "The feature type name \"%1\" cannot be stored in the "
                                         "workspace's names encoding (%2).")
           : QCoreApplication::translate("VEXPrompter", "The attribute name \"%1\" cannot be stored in the "
                                                        "workspace's names encoding (%2)."))
          .arg(name, encodingName);
  const QString question = QCoreApplication::translate("VEXPrompter", "Continue anyway?");
  using platform::seams::DialogScript;
  if (DialogScript::isScripted()) {
    platform::seams::DialogRecord record;
    record.kind = QStringLiteral("encoding");
    record.parentObjectName = parent ? parent->objectName() : QString();
    record.title = QCoreApplication::translate("VEXPrompter", "Names Encoding");
    record.texts = {text, question};
    record.extra = {{QStringLiteral("name"), name},
                    {QStringLiteral("encoding"), encodingName},
                    {QStringLiteral("featureType"), isFeatureType}};
    return DialogScript::take(record, false).value.toBool();
  }
  return QVEXMessageBox::showQuestion(parent, text, question);
}

} // namespace ui::prompter
