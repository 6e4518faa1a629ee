/*
 * Works out which elements of a list attribute must be added or removed so that the list has a
 * given number of elements. The existing attribute names are scanned once, for removals and to
 * know what is there, and the result goes into the caller's edit record.
 */
#include "vexschema.h"

#include "featuretypeeditrecords.h"

#include <QRegularExpression>
#include <QSet>

VEXSchema::~VEXSchema() = default;

void VEXSchema::determineExposeElements(const QString& name, const QString& type, int count,
                                        FeatureTypeFormatAttrInfo* edit)
{
  static const QString kBracesExp = QStringLiteral("{}");
  if (!edit || !name.contains(kBracesExp))
    return;
  // Only the elements of this list: the name with a number in every "{}"
  // place ("a{}" never touches "b{7}").
  QString pattern;
  const QStringList pieces = name.split(kBracesExp);
  for (qsizetype i = 0; i < pieces.size(); ++i) {
    // A "{}" lies between two neighbouring pieces, so "a{}" splits into "a" and "" and gives one
    // index group.
    if (i > 0)
      pattern += QStringLiteral("\\{([0-9]+)\\}");
    pattern += QRegularExpression::escape(pieces.at(i));
  }
  const QRegularExpression element(QRegularExpression::anchoredPattern(pattern));
  QSet<QString> existing;
  for (const QString& attribute : attributeNames(true, true)) {
    existing.insert(attribute);
    const QRegularExpressionMatch m = element.match(attribute);
    if (!m.hasMatch())
      continue;
    bool ok = false;
    const int index = m.captured(1).toInt(&ok);
    // An index too large for int fails the conversion and its attribute stays.
    if (ok && index >= count)
      edit->removals << attribute;
  }
  // With "a{}", count 2 and existing a{0} and a{3}, a{3} is removed and a{1} added.
  for (int i = 0; i < count; ++i) {
    QString elementName = name;
    elementName.replace(kBracesExp, QLatin1Char('{') + QString::number(i) + QLatin1Char('}'));
    if (!existing.contains(elementName))
      edit->adds << new FeatureTypeAttrToAddInfo(elementName, type, QString(), true);
  }
}
