#pragma once
// What one start of the engine stand-in was given: its program role, its
// command line, the parameter file it names and the keyword pairs, read
// exactly as the authoring program writes them.

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class EngineInputs
{
public:
  enum class Program
  {
    Vex,      // translations
    VexWorker // reader/writer creation, workspace generation, conversion, batch deploy
  };

  // A GENERATE command (vexworker): four positional values, then pairs.
  struct Generate
  {
    bool present = false;
    QString sourceFormat;
    QString destinationFormat;
    QString dataset;
    QString outputWorkspace;
    QList<QPair<QString, QString>> pairs;
  };

  // The role follows the program's file name: "vexworker" (any suffix
  // after it) is the worker, everything else "vex".
  static Program programFromPath(const QString& path);

  // Reads the command line (argv[0] included) and the parameter file it
  // names. False when the parameter file cannot be read; error says why.
  bool read(const QStringList& argv, QString* error);

  // The parameter values the run is given, in order: every "--NAME value"
  // pair, and a plain "NAME value" pair whose name is no keyword of the
  // engine's own and is a parameter (isParameter says), and each parameter
  // of a "-XML_PARAMETER" request. A request that cannot be read sets error.
  QList<QPair<QString, QString>> parameterValues(const std::function<bool(const QString&)>& isParameter,
                                                 QString* error = nullptr) const;
  // The keywords the engine itself reads ("LOG_FILENAME", "DEBUG_PORT", ...).
  static bool isEngineKeyword(const QString& keyword);

  // A keyword's value (the last one given wins); "" when absent.
  QString value(const QString& keyword) const;
  bool has(const QString& keyword) const;

  Program program = Program::Vex;
  QStringList argv;
  // The arguments after the program, the parameter file's lines in place
  // of "PARAMETER_FILE <file>".
  QStringList arguments;
  QString translationFile; // "vex": the first argument
  QString executeFile;     // "vexworker" with a single argument: batch deploy
  Generate generate;
  // Every keyword and value in the order given (the last one wins on lookup).
  QList<QPair<QString, QString>> pairs;

  struct ParameterFile
  {
    bool given = false;
    QString path;
    QString encoding;  // of its "#! encoding" line; "" when it had none
    QStringList lines; // as read, decoded, without line ends
    bool deletedAfterLoad = false;
  } parameterFile;

  // The record's view of the inputs ("program", "argv", "parameterFile",
  // "pairs", "arguments", "generate", "executeFile").
  QJsonObject toRecord() const;

  // Blank-separated tokens with double-quote grouping; inside quotes '\'
  // escapes as the mapping-file quoting writes them (also a doubled quote).
  static QStringList tokenize(const QString& text);

private:
  bool readParameterFile(const QString& path, QString* error);
  void takePairs(const QStringList& tokens);
  void takeGenerate(const QStringList& tokens);
};
