/*
 * Defines the texts the program compares with or writes for transformer keywords, plus one pattern
 * that finds parameter references. The strings are namespace-scope objects built at run time, so a
 * static object in another source file must not read them during its own initialization: the order
 * between files is not fixed. The reference pattern excludes "$" and both parentheses inside the
 * brackets, so in "$(A$(B))" it matches only the inner "$(B)", and it also matches an empty "$()".
 */
#pragma once

// Keywords of transformers and of custom transformer headers, as the
// workspace model stores them. Each including source file holds its own copies.

#include <QRegularExpression>
#include <QString>

namespace dovconst {

// Keywords of transformers and custom transformers.
static const QString kXformKwName = QString::fromUtf8("NAME");
static const QString kXformKwVersion = QString::fromUtf8("VERSION");
// A parameter reference such as $(NAME) inside a value.
static const QRegularExpression kXformParameterReferencePattern(QString::fromUtf8(R"re(\$\([^$()]*\))re"));
static const QString kXformKwSubDocName = QString::fromUtf8("SUB_DOC_NAME");
// Mixed case, unlike its neighbours; QString's == is case-sensitive, so "SUBDOCUMENTTRANSFORMER"
// would not equal it.
static const QString kXformKwSubDocumentTransformer = QString::fromUtf8("SubDocumentTransformer");
static const QString kXformKwXformerName = QString::fromUtf8("XFORMER_NAME");
// Begins with the whole of XFORMER_NAME, so a prefix test for the shorter keyword also accepts
// this one; compare whole tokens or test the longer one first.
static const QString kXformKwXformerNameEncoded = QString::fromUtf8("XFORMER_NAME_ENCODED");
static const QString kXformKwXformerVersion = QString::fromUtf8("XFORMER_VERSION");
static const QString kXformKwGroupBy = QString::fromUtf8("GROUP_BY");
static const QString kXformKwLastEditBuild = QString::fromUtf8("LAST_EDIT_BUILD");
static const QString kXformKwTransformerGroup = QString::fromUtf8("TRANSFORMER_GROUP");
// The colon belongs to the keyword, so a token cut before it does not compare equal.
static const QString kXformKwVexConditional = QString::fromUtf8("VEX_CONDITIONAL:");
static const QString kXformKwBlockedLooping = QString::fromUtf8("BLOCKED_LOOPING");
static const QString kXformKwMaxLoopIterations = QString::fromUtf8("MAX_LOOP_ITERATIONS");
static const QString kXformKwIterationCountAttr = QString::fromUtf8("ITERATION_COUNT_ATTR");
static const QString kXformKwVexProcessGroupBy = QString::fromUtf8("VEX_PROCESS_GROUP_BY");
static const QString kXformKwVexProcessCount = QString::fromUtf8("VEX_PROCESS_COUNT");
static const QString kXformKwVexProcessCountdisp = QString::fromUtf8("VEX_PROCESS_COUNTDISP");
static const QString kXformKwVexProcessGroupsOrdered = QString::fromUtf8("VEX_PROCESS_GROUPS_ORDERED");
static const QString kXformKwVexProcessPreserveGroupAttr =
    QString::fromUtf8("VEX_PROCESS_PRESERVE_GROUP_ATTR");
static const QString kXformKwNoParallelism = QString::fromUtf8("NO_PARALLELISM");
static const QString kXformKwXformDeprecated = QString::fromUtf8("XFORM_DEPRECATED");
static const QString kXformKwAtend = QString::fromUtf8("ATEND");
static const QString kXformKwVxtAttributePropogationMode =
    QString::fromUtf8("VXT_ATTRIBUTE_PROPOGATION_MODE");
static const QString kXformKwAll = QString::fromUtf8("ALL");
static const QString kXformKwDrop = QString::fromUtf8("DROP");
static const QString kXformKwAuto = QString::fromUtf8("AUTO");
static const QString kXformKwPythonCompatibility = QString::fromUtf8("PYTHON_COMPATIBILITY");
static const QString kXformKwOmbrelmapCompatibility = QString::fromUtf8("OMBRELMAP_COMPATIBILITY");
static const QString kXformKwReplacedBy = QString::fromUtf8("REPLACED_BY");
static const QString kXformKwXformerSchema = QString::fromUtf8("XFORMER_SCHEMA");
static const QString kXformKwForceOpen = QString::fromUtf8("FORCE_OPEN");
// Same text as kXformKwVexConditional; a change to one must be made to both if they are to stay
// equal.
static const QString kXformKwVexConditional2 = QString::fromUtf8("VEX_CONDITIONAL:");
static const QString kXformKwVexUuid = QString::fromUtf8("VEX_UUID");
// Blank, tab and the two parentheses: characters that end a token.
static const QString kXformKwDelimiterChars = QStringLiteral(" \t()");
static const QString kXformKwListParm = QString::fromUtf8("LIST_PARM");
// PARM is the start of PARM_NULL and PARM_COND and the end of LIST_PARM, so only a whole-token
// comparison tells the four apart.
static const QString kXformKwParm = QString::fromUtf8("PARM");
static const QString kXformKwParmNull = QString::fromUtf8("PARM_NULL");
static const QString kXformKwParmCond = QString::fromUtf8("PARM_COND");
// A literal asterisk for plain comparison; used as a regular expression it would need escaping
// first.
static const QString kXformKwWildcard = QString::fromUtf8("*");

} // namespace dovconst
