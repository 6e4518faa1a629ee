#pragma once
// The names of a dataset just read in (its feature types and their
// attributes) against the workspace's names encoding, when the dataset's
// schema names came in another encoding: each definition with a name the
// workspace cannot hold asks once whether to go on; aborting takes the
// dataset out again. The control-file reader asks the same as it reads.

#include <QString>

class DovMainDoc;

class DovSchemaNamesEncodingCheck
{
public:
  DovSchemaNamesEncodingCheck(DovMainDoc* document, const QString& schemaNamesEncoding);

  // Whether the two encodings differ, so that names need a look.
  bool namesNeedChecking() const { return m_mismatch; }
  // False when the user aborted: the dataset and its feature types are
  // gone from the document then.
  bool checkDataset(const QString& keyword);
  // Takes the dataset and its feature types out of the document.
  static void removeDataset(DovMainDoc* document, const QString& keyword);
  static QString abortMessage();

private:
  DovMainDoc* m_document = nullptr;
  QString m_encoding;
  bool m_mismatch = false;
};
