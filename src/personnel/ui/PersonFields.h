#pragma once

#include "personnel/OrgLists.h"
#include "personnel/Places.h"

#include <QList>
#include <QString>
#include <QStringList>

// The fields of a person as the data-entry window edits them and the personnel window shows them: one table,
// so labels, limits and choice lists live in one place.
namespace PersonFields {

enum class Kind {
    Text,
    Name,        // text whose word initials become upper case
    Digits,      // digits only
    Count,       // digits only, stored as a number
    OrgChoice,   // a row of one of the six lists, stored by code
    FixedChoice, // one of fixed texts
    Date,
    OptionalDate, // tickable
    Amount,
    Place, // picked among the places of ILILCE
    Phone,
};

enum Page { IdentityPage, PersonalPage };

struct Field
{
    QString column;
    QString label;
    Page page;
    Kind kind;
    int length = 0;
    OrgList list = OrgList::Group;
    QStringList choices;
    PlaceScope scope = PlaceScope::All;
};

const QList<Field> &fields();
QString pageTitle(Page page); // "Kimlik Bilgileri", "Kişisel Bilgileri"

// The phone mask; a field holding no digit counts as empty.
inline const QString PhoneMask = QStringLiteral("(999)999 99 99;_");

} // namespace PersonFields
