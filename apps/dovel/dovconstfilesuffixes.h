#pragma once

// File suffixes of the suite's documents and two related names.
// Each including source file holds its own copies.

#include <QString>
#include <string>

namespace dovconst {

// Pseudo image name of node banners that the canvas draws itself.
static const QString kManualDrawOvalImage = QString::fromUtf8("ManualDrawOval");
// First word of the feature-count messages about unexpected input.
static const std::string kUnexpectedInputMessageWord("UnexpectedInput");

// File suffixes, without the dot.
static const QString kWorkspaceSuffix = QString::fromUtf8("vxw");
static const QString kCustomFormatSuffix = QString::fromUtf8("vds");
static const QString kMappingFileSuffix = QString::fromUtf8("vex");
static const QString kCustomTransformerSuffix = QString::fromUtf8("vxt");
static const QString kTransformerListSuffix = QString::fromUtf8("vxtlist");
static const QString kTemplateSuffix = QString::fromUtf8("vxwt");
static const QString kPackageSuffix = QString::fromUtf8("vpkg");

} // namespace dovconst
