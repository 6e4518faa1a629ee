#pragma once
// The quick-add catalogue: a tree of plain items, exactly root, six groups
// and leaves (transformers, custom transformers, readers, writers). The
// catalogue model, its filter proxy and the popup read everything through
// the operations of DovTranslationComponentItem.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The flag bits of the popup's chips, the filter proxy and the items'
// typeFlags.
namespace DovQuickAddFilters {
enum : int
{
  Official = 0x1,
  Verified = 0x2,
  Community = 0x4,
  TrustMask = 0x7,
  Transformer = 0x100,
  Reader = 0x200,
  Writer = 0x400,
  KindMask = 0x700,
  Category = 0x800
};
}

class DovTranslationComponentItem
{
public:
  // What the online exchange says of a component it describes.
  struct ExchangeRecord
  {
    QString packageName;
    QString packageVersion;
    std::uint8_t trustCode = 0;
    QString publisherName;
    QString publisherLink;
    QString pageLink;
    int downloadCount = 0;
  };

  explicit DovTranslationComponentItem(DovTranslationComponentItem* parent);
  virtual ~DovTranslationComponentItem();
  DovTranslationComponentItem(const DovTranslationComponentItem&) = delete;
  DovTranslationComponentItem& operator=(const DovTranslationComponentItem&) = delete;

  virtual Qt::ItemFlags flags() const;
  virtual QString displayName() const = 0;
  virtual QString name() const;
  virtual bool isAvailable() const;
  virtual QString description();
  virtual QIcon icon() const = 0;
  virtual QFont font() const;
  virtual int typeFlags() const;
  virtual bool isGroup() const;
  virtual int groupKind() const;
  virtual QStringList warnings() const;
  virtual QStringList errors() const;

  DovTranslationComponentItem* child(int row) const;
  int childCount() const;
  DovTranslationComponentItem* parent() const { return m_parent; }
  int row() const;
  int columnCount() const { return 1; }
  void appendChildren(std::vector<std::unique_ptr<DovTranslationComponentItem>> items);
  void appendChild(std::unique_ptr<DovTranslationComponentItem> item);

  bool isExchangeItem() const;
  void setDescriptionMarkdown(const QString& markdown);
  void setDescriptionHtml(const QString& html);
  // Smaller is more popular.
  int popularityRank() const;
  int downloadCount() const;
  QString pageLink() const;
  void packageInfo(QString& name, QString& version) const;
  void publisher(QString& name, QString& link) const;
  QStringList localizedCategories() const;
  QString renderedDescription() const { return m_renderedDescription; }
  void setRenderedDescription(const QString& html) { m_renderedDescription = html; }

  bool installed() const { return m_installed; }
  void setInstalled(bool installed) { m_installed = installed; }
  QSet<QString> categories() const { return m_categories; }
  void setCategories(const QSet<QString>& categories) { m_categories = categories; }
  QStringList aliases() const { return m_aliases; }
  void setAliases(const QStringList& aliases) { m_aliases = aliases; }
  QString searchText() const { return m_searchText; }
  void setSearchText(const QString& text) { m_searchText = text; }
  std::optional<int> rank() const { return m_rank; }
  void setRank(std::optional<int> rank) { m_rank = rank; }
  // The item's place among all leaves in the natural order of names, set by
  // the catalogue model after each rebuild (-1 until then): the sort then
  // compares two numbers instead of two names.
  int nameOrder() const { return m_nameOrder; }
  void setNameOrder(int order) { m_nameOrder = order; }
  // A definition from the user's own transformers folder: the user is its
  // publisher, and it is none of the maker's official ones.
  bool isUsersOwn() const { return m_usersOwn; }
  void setUsersOwn(bool own) { m_usersOwn = own; }
  // The quick-add filter's judgement of the item in one filter pass (the
  // passes of all filters are numbered apart), kept on the item: a pass
  // asks for each row more than once.
  bool judgedIn(quint64 pass) const { return m_filterPass == pass; }
  bool filterAccepted() const { return m_filterAccepted; }
  void keepJudgement(quint64 pass, bool accepted) const
  {
    m_filterPass = pass;
    m_filterAccepted = accepted;
  }
  const std::optional<ExchangeRecord>& exchangeRecord() const { return m_exchange; }
  void setExchangeRecord(const ExchangeRecord& record) { m_exchange = record; }

  // The three per-kind maxima of the ranks tables (2147483647 when a table
  // is empty); the catalogue model sets them after each rebuild.
  static void setRankMaxima(int transformers, int readers, int writers);

protected:
  std::optional<ExchangeRecord> m_exchange; // absent: installed, root or group
  DovTranslationComponentItem* m_parent;
  std::vector<std::unique_ptr<DovTranslationComponentItem>> m_children;
  QString m_descriptionMarkdown;
  QString m_descriptionHtml;
  bool m_installed = true;
  QSet<QString> m_categories;
  QStringList m_aliases;
  QString m_searchText;
  QString m_renderedDescription;
  std::optional<int> m_rank;
  int m_nameOrder = -1;
  bool m_usersOwn = false;

private:
  bool m_headingsDemoted = false;
  mutable quint64 m_filterPass = 0;
  mutable bool m_filterAccepted = false;
};

// The package-update notice of an exchange component's package; empty when
// there is no newer version.
QStringList packageUpdateNotice(const QString& package);

class DovTranslationComponentGroupItem : public DovTranslationComponentItem
{
public:
  using DovTranslationComponentItem::DovTranslationComponentItem;
  Qt::ItemFlags flags() const override;
  QIcon icon() const override { return QIcon(); }
  QFont font() const override;
  bool isGroup() const override { return true; }
  virtual QColor headerColor() const;
};

#define DOV_TC_GROUP(ClassName, kind)                                                                        \
  class ClassName : public DovTranslationComponentGroupItem                                                  \
  {                                                                                                          \
  public:                                                                                                    \
    using DovTranslationComponentGroupItem::DovTranslationComponentGroupItem;                                \
    QString displayName() const override;                                                                    \
    int groupKind() const override { return kind; }                                                          \
  };

DOV_TC_GROUP(DovTranslationComponentOfficialTransformersItem, 1)
DOV_TC_GROUP(DovTranslationComponentCustomItem, 2)
DOV_TC_GROUP(DovTranslationComponentOfficialReadersItem, 3)
DOV_TC_GROUP(DovTranslationComponentOfficialWritersItem, 4)
DOV_TC_GROUP(DovTranslationComponentVerifiedItem, 5)
DOV_TC_GROUP(DovTranslationComponentCommunityItem, 6)
#undef DOV_TC_GROUP

// Part of the quick-add description tidying shared by the items and the
// description pane.
void demoteHeadings(QString& html);
void prepareDescriptionMarkdown(QString& markdown, const QString& name);
