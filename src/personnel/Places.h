#pragma once

#include <QList>
#include <QString>

class TDmod;

// Provinces and districts of ILILCE. A province's KOD is its plate code followed by "00" and PKOD holds the
// plate code; a district has PKOD null and a KOD made of its province's plate code and its own number.
struct Place
{
    QString code;
    QString plate; // empty for a district
    QString name;
};

enum class PlaceScope {
    All,       // every province and district (place of birth, identity card's place of issue)
    Provinces, // province of registry
    Districts, // districts of one province (district of registry)
};

// Replaces the rows of ILILCE with the provinces and districts of Türkiye. Runs inside the caller's
// transaction (every new installation fills it). Throws DbError.
void loadPlaces(const TDmod &dmod);

namespace Places {

// The places of a scope in code order, narrowed to names that begin with prefix (letter case ignored, in
// Turkish). For Districts, province is the name of the province chosen; an unknown or empty province
// gives no districts. Throws DbError.
QList<Place> list(const TDmod &dmod, PlaceScope scope, const QString &province = {},
                  const QString &prefix = {});

} // namespace Places
