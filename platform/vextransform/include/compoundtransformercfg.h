#pragma once
// Definitions of custom transformers: the network behind one (its header
// facts) and the definition class the catalogue and the model share.

#include "transformercfg.h"

#include <QHash>
#include <QString>

#include <memory>

class TransformerMgr;

class CompoundTransformerNetwork
{
public:
  enum OutgoingAttributePropagationMode
  {
    kAll = 0,
    kSelected = 1,
    kNone = 2
  };

  CompoundTransformerNetwork();
  virtual ~CompoundTransformerNetwork();

  virtual QString getName() const;
  void setName(const QString& name);
  // "DESCRIPTION", "CATEGORY", "USAGE", "HISTORY", "LAST_SAVE_DATE",
  // "LAST_SAVE_BUILD", "PYTHON_COMPATIBILITY", "SUB_DOC_NAME"; a missing
  // key reads empty.
  virtual QHash<QString, QString> header() const;
  void setHeader(const QHash<QString, QString>& header);

private:
  QString m_name;
  QHash<QString, QString> m_header;
};

// The network of a linked custom transformer, read from its ".vxt" file.
class ExternalTransformerNetwork : public CompoundTransformerNetwork
{
public:
  // An unreadable file gives an empty name and header; errors() tells why.
  ExternalTransformerNetwork(const QString& path, int version, TransformerMgr* mgr);

  QString path() const;
  int version() const;
  // The model's workspace text of the version (empty when absent).
  QByteArray workspace() const;
  QStringList errors() const;

private:
  QString m_path;
  int m_version = 0;
  QByteArray m_workspace;
  QStringList m_errors;
};

class CompoundTransformerCfg : public TransformerCfg
{
public:
  CompoundTransformerCfg();
  CompoundTransformerCfg(const CompoundTransformerCfg& other);
  CompoundTransformerCfg& operator=(const CompoundTransformerCfg& other);
  ~CompoundTransformerCfg() override;

  // Owned by the definition; built on first use. Subclasses over a
  // document answer their own network.
  virtual CompoundTransformerNetwork* getNetwork() const;
  virtual void prepareNetwork();
  // The ".vxt" file of a linked custom transformer ("" otherwise).
  QString getTransformerFile() const;

  TransformerCfg* copy() const override;

private:
  mutable std::unique_ptr<CompoundTransformerNetwork> m_network;
};
