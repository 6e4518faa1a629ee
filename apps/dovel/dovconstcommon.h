#pragma once

// Constants that nearly every source file of the suite shares: the empty
// text, search patterns, archive filters, path separators and the engine program names.
// Each including source file holds its own copies (except the single-instance format name).

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <string>

namespace dovconst {

// The empty default that getters returning a const reference hand back.
static const QString kEmptyString;

// A list index in braces with at least one digit: attr{0}, attr{12}.
static const QRegularExpression kListIndexPattern(QString::fromUtf8(R"re(\{[0-9]+\})re"));
// A list index in braces that may be empty: attr{} as well.
static const QRegularExpression kOptionalListIndexPattern(QString::fromUtf8(R"re(\{[0-9]*\})re"));
// The opening of a function call such as @Value(.
static const QRegularExpression kFunctionCallPattern(QString::fromUtf8(R"re(@[a-zA-Z0-9.]+\()re"));
static const QRegularExpression kEmailAddressPattern(
    QString::fromUtf8(R"re([a-zA-Z0-9._%+-]{1,64}@[a-zA-Z0-9.-]{1,254}\.[a-zA-Z]{2,})re"));
// A URL of one of six schemes; the scheme is matched in any letter case.
static const QRegularExpression kUrlPattern(
    QString::fromUtf8(R"re(((http|ftp|https|ftps|sftp|file)://[-a-zA-Z0-9:@;?&=/%+.*!'(),$_{}^~[\]`#|]+))re"),
    QRegularExpression::CaseInsensitiveOption);

static const QString kArchiveFileFilter =
    QString::fromUtf8("*.7z;*.7zip;*.rar;*.rvz;*.tar;*.tar.bz2;*.tar.gz;*.tgz;*.zip;*.zipx");
static const QString kCompressedFileFilter = QString::fromUtf8("*.bz2;*.gz");
static const QStringList kArchiveFilePatterns = {
    QString::fromUtf8("*.7z"),     QString::fromUtf8("*.7zip"), QString::fromUtf8("*.rar"),
    QString::fromUtf8("*.rvz"),    QString::fromUtf8("*.tar"),  QString::fromUtf8("*.tar.bz2"),
    QString::fromUtf8("*.tar.gz"), QString::fromUtf8("*.tgz"),  QString::fromUtf8("*.zip"),
    QString::fromUtf8("*.zipx"),   QString::fromUtf8("*.bz2"),  QString::fromUtf8("*.gz")};

static const QString kForwardSlash = QString::fromUtf8("/");
static const QString kBackslash = QString::fromUtf8("\\");

// File names of the engine programs in the install folder.
static const QString kEngineProgramName = QString::fromUtf8("vex");
static const QString kEngineWorkerProgramName = QString::fromUtf8("vexworker");

// The separator entry appended to offered port lists.
static const QString kSeparatorEntry = QString::fromUtf8("-----");

// Workspace format code: the format's name and four digits.
static const std::string kWorkspaceFormatCode("VXW0001");

// Format name of data-virtualization translations; one object for the program.
inline const QString kDataVirtualizationFormatName = QStringLiteral("DATAVIRTUALIZATION");

static const QString kAttributeTypeVarchar200 = QString::fromUtf8("vex_varchar(200)");

} // namespace dovconst
