/*
 * Builds the four status bar texts from the session; a failed company lookup leaves the company
 * name empty rather than stopping the window.
 */
#include "MainWindowStatus.h"

#include "Session.h"
#include "storage/TDmod.h"

#include <QLocale>

MainWindowStatus mainWindowStatus(const Session &session, const QDate &today)
{
    // A fixed Turkish locale, so month and day names are Turkish on any system.
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    QString company;
    // Without an open connection no query is sent and the company stays empty.
    if (session.dmod().isOpen()) {
        try {
            company = session.dmod()
                          .scalar(QStringLiteral("SELECT AD FROM FIRMA WHERE AKTIF = '*' ORDER BY KOD"))
                          .toString();
        } catch (const DbError &) {
            // The panel is information only; a failing lookup leaves it without a name.
        }
    }
    return {QStringLiteral("Bugün : ") + turkish.toString(today, QStringLiteral("dd MMMM yyyy dddd")),
            QStringLiteral("Firma : ") + company, QStringLiteral("Kullanıcı : ") + session.currentUser(),
            session.dmod().databaseName()};
}
