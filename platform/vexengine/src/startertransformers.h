#pragma once
// What the starter transformers share: the factory of each (one class a
// file, each in its own source) and the readings of their parameters.

#include "enginetransformer.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class EngineExpression;

// A multi-line parameter's lines ("<lf>" is a line break), blank ones left out.
QStringList lines(const QString& text);
// Parses an expression of a node's parameter; false with a reason naming the node and what it is.
bool parseExpression(const QString& text, const QString& what, const TranslationFile::Node& node,
                     EngineExpression* expression, QString* error);
// The rows of a table parameter: one line a row, the cells encoded and joined by blanks.
QList<QStringList> tableRows(const QString& value);

std::unique_ptr<EngineTransformer> makePassThrough();
std::unique_ptr<EngineTransformer> makeAttributeManager();
std::unique_ptr<EngineTransformer> makeTester();
std::unique_ptr<EngineTransformer> makeCalculator();
std::unique_ptr<EngineTransformer> makeCreator();
std::unique_ptr<EngineTransformer> makeLogger();
std::unique_ptr<EngineTransformer> makeTerminator();
std::unique_ptr<EngineTransformer> makeInspector();
std::unique_ptr<EngineTransformer> makeVariableSetter();
std::unique_ptr<EngineTransformer> makeVariableRetriever();
std::unique_ptr<EngineTransformer> makeClipper();
std::unique_ptr<EngineTransformer> makeFeatureReader();
std::unique_ptr<EngineTransformer> makeFeatureWriter();
std::unique_ptr<EngineTransformer> makeInlineQuerier();
std::unique_ptr<EngineTransformer> makeAttributeValueMapper();
std::unique_ptr<EngineTransformer> makeAttributeRangeMapper();
