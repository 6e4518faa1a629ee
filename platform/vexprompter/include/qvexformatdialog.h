#pragma once
// The names the format prompt uses for its schema choice: the runtime
// macro that carries the choice, and the choices a writer prompt offers.

#include <QString>

class QVEXFormatDialog
{
public:
  static inline const QString kSchemaChoiceParameter = QStringLiteral("_SCHEMA_CHOICE");
  static inline const QString kSchemaChoiceAutomatic = QStringLiteral("AUTOMATIC");
  static inline const QString kSchemaChoiceManual = QStringLiteral("MANUAL");
  static inline const QString kSchemaChoiceDynamic = QStringLiteral("DYNAMIC");
  static inline const QString kSchemaChoiceImport = QStringLiteral("IMPORT");
  static inline const QString kSchemaChoiceCopyFromReader = QStringLiteral("COPY_FROM_READER");
  static inline const QString kSchemaChoiceIgnoreCannedSchema = QStringLiteral("IGNORE_CANNED_SCHEMA");
};
