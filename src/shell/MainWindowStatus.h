#pragma once

#include <QDate>
#include <QString>

class Session;

// The texts of the main window's status bar after the hint panel.
struct MainWindowStatus
{
    QString today;    // "Bugün : " + date as "dd MMMM yyyy dddd" in Turkish
    QString company;  // "Firma : " + name of the active company (FIRMA.AKTIF = '*')
    QString user;     // "Kullanıcı : " + current user
    QString database; // the database the connection uses
};

MainWindowStatus mainWindowStatus(const Session &session, const QDate &today);
