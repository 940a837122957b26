#pragma once

#include <QString>
#include <QStringList>

class Settings;

// The preparation of a terminal file before an import reads it. The import calls the four steps once per
// run, in this order and as the settings ask, after its file and type checks and before it opens the file.

// Site-specific preparation hook; no site here needs one, so it does nothing.
void Extra();
// Reorders the date and time items of the file's lines; the terminal types describe every layout in use
// directly, so it does nothing.
void pOrders(const QString &file, int yearStart, int yearCount, int monthStart, int monthCount, int dayStart,
             int dayCount, int hourStart, int hourCount, int minuteStart, int minuteCount, int secondStart,
             int secondCount);
// Moves punches out of a terminal maker's Access database; no such terminal is in use, so it does nothing.
void pMSAccessTransfer(const QString &databaseName, const QString &transferFileName,
                       const QString &backupFolder);
// Appends the file's lines to copyFileName (created with its folder when missing); false when either file
// cannot be used.
bool pCopyFile(const QString &file, const QString &copyFileName);

// Runs the steps for the terminal file as Settings.ini says; the lines returned report a step that failed.
QStringList runPreprocessing(const Settings &settings, const QString &file);
