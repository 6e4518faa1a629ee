#pragma once

// Header keywords of workspace and custom transformer documents, and the
// yes/no values of parameter choices. Each including source file holds its own copies.

#include <QString>

namespace dovconst {

static const QString kDocKwTitle = QString::fromUtf8("TITLE");
static const QString kDocKwPassword = QString::fromUtf8("PASSWORD");
static const QString kDocKwDocumentGuid = QString::fromUtf8("VEX_DOCUMENT_GUID");
static const QString kDocKwDocumentPriorGuid = QString::fromUtf8("VEX_DOCUMENT_PRIORGUID");
static const QString kDocKwUseMarkdown = QString::fromUtf8("USE_MARKDOWN");
static const QString kDocKwYes = QString::fromUtf8("Yes");
static const QString kDocKwNo = QString::fromUtf8("No");
static const QString kDocKwWarnInvalidXformParam = QString::fromUtf8("WARN_INVALID_XFORM_PARAM");
static const QString kDocKwNamesEncoding = QString::fromUtf8("VEX_NAMES_ENCODING");

} // namespace dovconst
