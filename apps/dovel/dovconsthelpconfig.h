#pragma once

// Help configuration texts and the partner GIS clipboard formats.
// Each including source file holds its own copies.

#include <QString>

namespace dovconst {

static const QString kHelpCollectionTitle = QString::fromUtf8("VEX Desktop Help");
static const QString kHelpConfigFileName = QString::fromUtf8("helpconfig.ini");
static const QString kHelpFolderName = QString::fromUtf8("help");
// How Qt presents two foreign clipboard formats of the partner GIS.
static const QString kOmbrelNamesClipboardMime =
    QString::fromUtf8("application/x-qt-windows-mime;value=\"OMBREL Names\"");
static const QString kOmbrelLayersClipboardMime =
    QString::fromUtf8("application/x-qt-windows-mime;value=\"OMBREL Layers\"");

} // namespace dovconst
