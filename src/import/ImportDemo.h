#pragma once

#include "TerminalLayout.h"

#include <QDate>
#include <QString>

// The demo's terminal type "Standart" and the lines its terminals write. Each punch is one line of fixed
// columns (positions from 1):
//
//   DD.MM.YYYY HH:MM K CCCCC TTT
//    1-2  day      4-5  month    7-10 year
//   12-13 hour    15-16 minute   18   key: "1" entry, "2" exit
//   20-24 card (five characters, blank-padded on the right)    26-28 terminal code
//
// for example "07.03.2026 07:52 1 00012 T01". The file lies in the installation folder as
// Terminal/Standart.txt.
namespace ImportDemo {

inline const QString StandardType = QStringLiteral("Standart");
inline const QString StandardFile = QStringLiteral("Terminal/Standart.txt");
inline const QString StandardTerminal = QStringLiteral("T01");

TerminalLayout standardLayout();
// One punch in the layout; minute is a clock minute of the day (0 to 1439).
QString standardLine(const QDate &day, int minute, bool entry, const QString &card,
                     const QString &terminal = StandardTerminal);

} // namespace ImportDemo
