#pragma once
// The ".vxt" container of custom transformer files: a line-oriented UTF-8
// text with "#! KEY=\"value\"" header lines and, per version (newest
// first), the ports, the published parameter lines, the macros and the
// model's workspace text of that version.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace ui::xform::def {

struct VxtVersion
{
  int number = 0;
  QString text;
  QStringList inputs, outputs;
  // GUI definition lines and DEFAULT_MACRO / DEFAULT_VALUE lines, as written.
  QStringList parameterLines;
  QList<QPair<QString, QString>> macros;
  // The model's file of this version ("VXW0001" line, then the XML), kept
  // verbatim; stored as whole lines (a missing final line break is added).
  QByteArray workspace;

  bool operator==(const VxtVersion& o) const
  {
    return number == o.number && text == o.text && inputs == o.inputs && outputs == o.outputs &&
           parameterLines == o.parameterLines && macros == o.macros && workspace == o.workspace;
  }
  bool operator!=(const VxtVersion& o) const { return !(*this == o); }
};

struct VxtFile
{
  // Decoded header values by key (TITLE, CATEGORY, ALIASES, DESCRIPTION,
  // USAGE, HISTORY, PASSWORD, INSERT_MODE, BLOCKED_LOOPING,
  // PYTHON_COMPATIBILITY, LAST_SAVE_DATE, LAST_SAVE_BUILD, PACKAGE, ...).
  // PASSWORD holds the encrypted form ("vexsealed:..."), never the password.
  QHash<QString, QString> header;
  // The name of the "# TRANSFORMER_BEGIN" line.
  QString name;
  QList<VxtVersion> versions; // newest first

  bool operator==(const VxtFile& o) const
  {
    return header == o.header && name == o.name && versions == o.versions;
  }
  bool operator!=(const VxtFile& o) const { return !(*this == o); }
};

// The first line of every container.
inline constexpr const char* kVxtFirstLine = "#! VXT 1";

// Reads the container at `path`. Problems are appended to `errors` (with
// the line number); what could be read is kept in `out`. True when the
// file was read without error.
bool readVxtFile(const QString& path, VxtFile& out, QStringList& errors);
// The same over bytes already in memory (`origin` names them in messages).
bool readVxtData(const QByteArray& data, VxtFile& out, QStringList& errors,
                 const QString& origin = QString());

// Writes the container atomically (the old file stays untouched when the
// write fails). Refuses, with `errorText`, values that cannot be written
// as one line, header keys that are not upper-case identifiers and a
// PASSWORD that is not in its encrypted form.
bool writeVxtFile(const QString& path, const VxtFile& file, QString* errorText = nullptr);
// The bytes writeVxtFile writes; false (and `errorText`) when refused.
bool vxtFileToData(const VxtFile& file, QByteArray& out, QString* errorText = nullptr);

// True when the file's first line is the container's first line.
bool isVxtFile(const QString& path);

} // namespace ui::xform::def
