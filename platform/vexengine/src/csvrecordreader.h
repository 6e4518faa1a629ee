#pragma once
// Reads the records of one CSV file as their fields' bytes: a quoted field
// may hold separators, doubled quotes and line breaks; CR, LF and CRLF end
// a line alike, as the CSV driver reads them. A record is capped
// as the CSV driver caps a line; a NUL byte, text that is not UTF-8 and a
// quote left open at the end of the file are faults that name their line,
// never values cut or swallowed.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

#include <string>

class CsvRecordReader
{
public:
  // The CSV driver's line cap (its MAX_LINE_SIZE).
  static constexpr qint64 kMaxRecordBytes = 10000000;

  // separator 0: the one the first record's line uses most (comma by default).
  bool open(const QString& path, char separator, int skipLines, QString* error);
  // To the first record after the skipped lines.
  void rewind();
  // False at the end (error empty) or on a fault (error names the line).
  // An empty field, quoted or not, is null: quoted tells them from "".
  // The fields are views of the reader's own buffer, valid until the next
  // call: copy a value to keep it.
  bool next(QList<QByteArray>* fields, QString* error);
  // The line the record last read starts on.
  qint64 line() const { return recordLine_; }
  char separator() const { return separator_; }

  static bool isUtf8(const QByteArray& bytes);
  // One line of the device, line break included, through a buffer the
  // caller keeps: false when the line is longer than kMaxRecordBytes.
  static bool readCappedLine(QIODevice* device, QByteArray* buffer, QByteArray* line);

private:
  // The next line, its break included, as a view of buffer_ valid until
  // the next read; size 0 at the end.
  bool readLine(const char** line, qsizetype* size, QString* error);
  bool atEnd();
  void fill();

  QString path_;
  QFile file_;
  QByteArray buffer_; // what was read of the file from bufferStart_
  qsizetype at_ = 0;  // the first byte not yet taken
  qsizetype end_ = 0; // the end of what was read
  qint64 bufferStart_ = 0;
  bool ended_ = false; // the file has no more bytes
  QByteArray record_;  // the fields of the record last read, unquoted, one after the other
  QList<QPair<qsizetype, qsizetype>> spans_;
  char separator_ = ',';
  qint64 dataStart_ = 0;
  qint64 line_ = 0; // lines read so far
  qint64 firstLine_ = 0;
  qint64 recordLine_ = 0;
};
