#pragma once
// The rows of the transformer gallery's tree: the item interface, the
// containers that own their children, named folders and the invisible root
// with the builders of the top-level folders. Trees are rebuilt, never
// patched; models keep non-owning pointers into them.

#include <QList>
#include <QString>
#include <functional>

class QAction;

class QVEXTgItem
{
public:
  enum Action
  {
    Insert = 0,
    Delete = 1
  };
  enum Type
  {
    NoType = 0,
    Transformer = 1,
    EmbeddedTransformer = 2,
    LinkedTransformer = 3,
    BrelkOfficialTransformer = 4,
    BrelkVerifiedTransformer = 5,
    BrelkCommunityTransformer = 6,
    TransformerFolder = 7,
    BrelkFolder = 8,
    OfficialFolder = 9,
    VerifiedFolder = 10,
    CommunityFolder = 11,
    EmbeddedFolder = 12,
    SearchFolder = 13,
    Information = 14,
    BrelkBrowseLink = 15
  };
  enum Source
  {
    NoSource = 0,
    NativeSource = 1,
    EmbeddedSource = 2,
    LinkedSource = 3,
    RemoteSource = 4,
    PackagedSource = 5
  };
  enum TextStyle
  {
    PlainStyle = 0,
    LinkStyle = 1,
    DisabledStyle = 2
  };
  // Called by the row builders for each category of each row they make.
  using OptCatAddFunc = std::function<void(const QString& category, QVEXTgItem* item)>;

  QVEXTgItem() = default;
  QVEXTgItem(const QVEXTgItem&) = delete;
  QVEXTgItem& operator=(const QVEXTgItem&) = delete;
  virtual ~QVEXTgItem();

  QVEXTgItem* parent() const { return m_parent; }

  virtual int childCount() const;
  virtual QVEXTgItem* child(int row) const;
  virtual int indexOf(const QVEXTgItem* item) const;
  virtual QString text() const;
  virtual QString searchText() const;
  virtual QString name() const;
  virtual int type() const;
  virtual int source() const;
  virtual bool isEnabled() const;
  virtual QString toolTip() const;
  virtual QString toolTipMarkdown() const;
  virtual void showDescription() const;
  virtual void trigger(Action action);
  // New parentless actions; the caller owns them.
  virtual QList<QAction*> actions() const;
  virtual int textStyle() const;

private:
  friend class QVEXTgContainerItem;
  QVEXTgItem* m_parent = nullptr;
};

class QVEXTgContainerItem : public QVEXTgItem
{
public:
  explicit QVEXTgContainerItem(const QList<QVEXTgItem*>& children = {});
  ~QVEXTgContainerItem() override;

  int childCount() const override;
  QVEXTgItem* child(int row) const override;
  int indexOf(const QVEXTgItem* item) const override;

  // Deletes the current children, then takes the non-null items.
  void setChildren(const QList<QVEXTgItem*>& children);
  void appendChild(QVEXTgItem* item);
  void appendChildren(const QList<QVEXTgItem*>& items);

private:
  QList<QVEXTgItem*> m_children;
};

class QVEXTgFolderItem : public QVEXTgContainerItem
{
public:
  QVEXTgFolderItem(const QString& name, const QList<QVEXTgItem*>& children, int type);

  // "name (count)" with the count of direct transformer rows, when there is
  // one or a message row; else the bare name.
  QString text() const override;
  QString toolTip() const override;
  void showDescription() const override;
  int textStyle() const override;
  int type() const override { return m_type; }
  QString folderName() const { return m_name; }

private:
  QString m_name;
  int m_type;
};

class QVEXTgRootItem : public QVEXTgContainerItem
{
public:
  explicit QVEXTgRootItem(const QList<QVEXTgItem*>& folders);

  // A new tree: "All", "Categorized", "Embedded Transformers", the exchange
  // folder when the exchange has content, "Recent", "Search Results".
  static QVEXTgRootItem* build(const OptCatAddFunc& addToCategory);
  static QVEXTgFolderItem* buildCategorizedFolder(const QString& text);
  static QList<QVEXTgItem*> buildBrelkContent();

  void fillEmbeddedFolder();
  void fillRecentFolder();
  void fillBrelkFolder();

  QVEXTgFolderItem* embeddedFolder = nullptr;
  QVEXTgFolderItem* recentFolder = nullptr;
  QVEXTgFolderItem* searchFolder = nullptr;
  QVEXTgFolderItem* brelkFolder = nullptr;
};
