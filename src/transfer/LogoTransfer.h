#pragma once

#include "personnel/PersonnelFilter.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <functional>

class TDmod;

// One field of a fixed-column line: 0-based start, width and text (left-aligned, cut to the width).
struct LineField
{
    int start = 0;
    int width = 0;
    QString text;
};

// The line is filled with spaces up to the last field's start plus its width, then every field is copied in.
QString fixedColumnLine(const QList<LineField> &fields);

// A quantity the transfer can send: a payroll field or one of the four fixed rows. dayColumn and hourColumn
// are UCRETLER columns; the marks and the Logo code are the operator's choice.
struct LogoQuantity
{
    QString name;
    QString dayColumn;
    QString hourColumn;
    bool day = false;
    bool hour = false;
    QString code;
};

// Positions and widths of the transfer file's fields; an installation adapts them in LogoWin.ini.
struct LogoLayout
{
    int deptNoStart = 4, deptNoCount = 6;
    int locNoStart = 11, locNoCount = 6;
    int codeStart = 18, codeCount = 10;
    int nameStart = 29, nameCount = 20;
    int surNameStart = 50, surNameCount = 20;
    int firmNoStart = 71, firmNoCount = 6;
    int sskDaysStart = 78, sskDaysCount = 6;
    int taxDaysStart = 85, taxDaysCount = 6;
    int totDaysStart = 92, totDaysCount = 6;
    int typStart = 4, typCount = 6;
    int dayStart = 11, dayCount = 6;
    int hourStart = 32, hourCount = 6;
    int nrStart = 74, nrCount = 6;
};

// The choices kept in Transfer/LogoWin.ini, section Screen.
struct LogoSettings
{
    QString fileName;
    bool classicTime = false; // true: "07:30"; false: decimal hours
    QString timeFormat = QStringLiteral("0.##");
    QList<LogoQuantity> quantities; // grid rows 1..n; their marks and codes are read and written
    LogoLayout layout;
};

struct LogoTransferInput
{
    QString fileName;
    QDate firstDate;
    QDate lastDate;
    QString cardFrom; // compared as text with KIMLIK.PKNO; empty = open
    QString cardTo;
    PersonnelFilter lists; // only the six list codes are used
    bool classicTime = false;
    QString timeFormat = QStringLiteral("0.##");
    QLocale locale; // its decimal separator goes into decimal hours
    QList<LogoQuantity> quantities;
    LogoLayout layout;
};

struct LogoTransferResult
{
    bool ok = false;
    int persons = 0;
    QString error; // the file error when the output cannot be written
};

class LogoTransfer
{
public:
    explicit LogoTransfer(const TDmod &dmod);

    // Transfer/LogoWin.ini of the installation folder.
    static QString settingsPath(const QString &home);

    // Every payroll field in code order, then "Devamsızlık", "Geç Kalma", "Eksik Süre", "Erken Çıkma".
    // Throws DbError.
    QList<LogoQuantity> quantities() const;

    // Reads the settings file onto the given quantity rows (missing keys keep the defaults).
    static LogoSettings loadSettings(const QString &path, const QList<LogoQuantity> &quantities);
    // Writes FileName, TimeFormatType, TimeFormat and the marks and codes of every grid row, the header row
    // (row 0) included. The layout keys are left as the installation wrote them.
    static bool saveSettings(const QString &path, const LogoSettings &settings);

    // The warning shown before a transfer when no marked quantity carries a Logo code (the file then holds
    // lines the payroll program cannot place); empty when every marked quantity has one.
    static QString missingCodeWarning(const QList<LogoQuantity> &quantities);
    static inline const QString WarningTitle = QStringLiteral("Uyarı");

    // The output file name as chosen in the save dialog, with ".ltx" unless it already ends so.
    static QString transferFileName(const QString &chosen);

    // Decimal hours of a stored "HH:MM" text with a number pattern such as "0.##" or "0.00".
    static QString decimalHours(const QString &hoursText, const QString &pattern, const QLocale &locale);

    // The person query in card order: text with marks and the values in order.
    static QString personQuery(const QList<LogoQuantity> &quantities, const LogoTransferInput &input,
                               QVariantList *values);

    // Writes the transfer file. progress(done, total) is called per person. Throws DbError.
    LogoTransferResult run(const LogoTransferInput &input,
                           const std::function<void(int done, int total)> &progress = {}) const;

private:
    const TDmod &m_dmod;
};
