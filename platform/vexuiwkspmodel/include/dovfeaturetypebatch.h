#pragma once
// While a loader adds many feature types to a main document (a control file
// of thousands), the names taken are kept in one index and the readers'
// lists of feature types to read are made once, when the batch ends: adding
// n feature types is linear in n. Used by the control-file reader; the main
// document's addFeatureType and the record node manager's rename consult it.

#include <QSet>
#include <QString>

class DovMainDoc;

class DovFeatureTypeBatch
{
public:
  explicit DovFeatureTypeBatch(DovMainDoc* document);
  ~DovFeatureTypeBatch();
  DovFeatureTypeBatch(const DovFeatureTypeBatch&) = delete;
  DovFeatureTypeBatch& operator=(const DovFeatureTypeBatch&) = delete;

  // True while a batch runs on the document.
  static bool isActive(const DovMainDoc* document);
  // The names taken under the keyword while a batch runs (filled from the
  // document on first use), null without a batch.
  static QSet<QString>* takenNames(const DovMainDoc* document, const QString& keyword);
  // A feature type of the keyword was renamed outside addFeatureType.
  static void renamed(const DovMainDoc* document, const QString& keyword);

private:
  DovMainDoc* document_;
};
