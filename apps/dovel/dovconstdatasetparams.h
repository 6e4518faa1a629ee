#pragma once

// Names of dataset parameters of readers and writers. Four are copies of
// workspace document keywords. Each including source file holds its own copies.

#include "dovconstworkspacedoc.h"
#include <QString>

namespace dovconst {

static const QString kDatasetParmCoordSys = QString::fromUtf8("COORDSYS");
static const QString kDatasetParmMaxFeatures = QString::fromUtf8("MAX_FEATURES");
static const QString kDatasetParmMinFeatures = QString::fromUtf8("MIN_FEATURES");
static const QString kDatasetParmMaxFeaturesPerFeatureType =
    QString::fromUtf8("MAX_FEATURES_PER_FEATURE_TYPE");
static const QString kDatasetParmStartFeature = QString::fromUtf8("START_FEATURE");
static const QString kDatasetParmFanout = kWsKwFanout;                   // same text and buffer
static const QString kDatasetParmFanoutDirectory = kWsKwFanoutDirectory; // same text and buffer
static const QString kDatasetParmFanoutPrefix = kWsKwFanoutPrefix;       // same text and buffer
static const QString kDatasetParmFanoutSuffix = QString::fromUtf8("FANOUT_SUFFIX");
static const QString kDatasetParmFanoutIdAttr = kWsKwFanoutIdAttr; // same text and buffer
static const QString kDatasetParmFeatureTypes = QString::fromUtf8("FEATURE_TYPES");
static const QString kDatasetParmSourceDatasetPrefix = QString::fromUtf8("SourceDataset_");
static const QString kDatasetParmDestDatasetPrefix = QString::fromUtf8("DestDataset_");
static const QString kDatasetParmReaderFeatureTypeEditing = QString::fromUtf8("READER_FEATURE_TYPE_EDITING");
static const QString kDatasetParmWriterFeatureTypeEditing = QString::fromUtf8("WRITER_FEATURE_TYPE_EDITING");

} // namespace dovconst
