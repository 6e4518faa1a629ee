// The transformer for each node type this engine runs, and the reasons it
// gives for those it cannot.

#include "enginetransformer.h"
#include "startertransformers.h"

namespace {

// What a transformer this engine cannot run needs.
QString missingLibrary(const QString& type)
{
  // Reached from create() once the types with a maker have been ruled out, so an entry here has no
  // effect for a type create() can build. The match is exact and case-sensitive: "rcaller" finds
  // nothing.
  if (type == QLatin1String("RCaller"))
    return QStringLiteral("it needs R, which this engine does not have");
  if (type == QLatin1String("MapnikRasterizer"))
    return QStringLiteral("it needs Mapnik, which this engine does not have");
  if (type == QLatin1String("PDFPageFormatter"))
    return QStringLiteral("it needs a PDF engine, which this engine does not have");
  if (type == QLatin1String("MapTextLabeller"))
    return QStringLiteral("it needs a label placement engine, which this engine does not have");
  if (type == QLatin1String("PythonCaller") || type == QLatin1String("PythonCreator"))
    return QStringLiteral("it needs a Python interpreter, which this engine does not have");
  // The null string means that no known library is to blame; create() tests it with isEmpty() and
  // goes on to its other reasons.
  return QString();
}

} // namespace

// Compares the node's type with each name in turn and returns a new transformer owned by the
// caller. When nothing matches it returns null and writes the reason through whyNot, which must
// then point to a string; on a match whyNot is left as it was.
std::unique_ptr<EngineTransformer> EngineTransformer::create(const TranslationFile::Node& node,
                                                             QString* whyNot)
{
  const QString& type = node.type;
  if (type == QLatin1String("AttributeManager"))
    return makeAttributeManager();
  if (type == QLatin1String("Tester"))
    return makeTester();
  if (type == QLatin1String("Calculator"))
    return makeCalculator();
  if (type == QLatin1String("Creator"))
    return makeCreator();
  if (type == QLatin1String("Logger"))
    return makeLogger();
  if (type == QLatin1String("Inspector"))
    return makeInspector();
  if (type == QLatin1String("Junction") || type == QLatin1String("PortRenamer"))
    return makePassThrough();
  if (type == QLatin1String("Terminator"))
    return makeTerminator();
  if (type == QLatin1String("VariableSetter"))
    return makeVariableSetter();
  if (type == QLatin1String("VariableRetriever"))
    return makeVariableRetriever();
  if (type == QLatin1String("Clipper"))
    return makeClipper();
  if (type == QLatin1String("FeatureReader"))
    return makeFeatureReader();
  if (type == QLatin1String("FeatureWriter"))
    return makeFeatureWriter();
  if (type == QLatin1String("InlineQuerier"))
    return makeInlineQuerier();
  if (type == QLatin1String("AttributeValueMapper"))
    return makeAttributeValueMapper();
  if (type == QLatin1String("AttributeRangeMapper"))
    return makeAttributeRangeMapper();
  // The reasons go from the most exact to the most general. A node of type RCaller gets the R
  // message even if it names a sub-document; a type without an entry but with a sub-document is
  // reported by that name, and a node with neither as an unknown type.
  const QString missing = missingLibrary(type);
  *whyNot = !missing.isEmpty() ? missing
            : !node.subDocument.isEmpty()
                ? QStringLiteral("the workspace holds no definition of the custom transformer %1")
                      .arg(node.subDocument)
                : QStringLiteral("this engine does not know the transformer type %1").arg(type);
  return nullptr;
}
