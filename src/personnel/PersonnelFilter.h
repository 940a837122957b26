#pragma once

#include "storage/SqlText.h"

#include <QString>
#include <QVariantList>

enum class Employment { All, Active, Left };
enum class OrgList;

// The personnel filter: restricts the personnel list, and any statement over KIMLIK that wants the same
// people (daily computation, reports). Held for the whole run by the personnel window.
struct PersonnelFilter
{
    // Codes of the chosen rows of GRUP, BOLUM, DURUM, SERVIS, GOREV, FIRMA; 0 = no choice.
    int group = 0;
    int department = 0;
    int status = 0;
    int service = 0;
    int job = 0;
    int company = 0;
    Employment employment = Employment::All;
    // Bounds on the person number KIMLIK.PS, both included; 0 = open.
    int cardFrom = 0;
    int cardTo = 0;

    // The chosen code of one of the six lists.
    int code(OrgList list) const;
    void setCode(OrgList list, int code);

    // The six list choices alone: employment and the card range open.
    PersonnelFilter listsOnly() const;

    bool isEmpty() const;
    bool operator==(const PersonnelFilter &) const = default;

    // The condition on KIMLIK, parts in the order group, department, status, service, job, company,
    // employment, card range. qualifier prefixes every column (e.g. "KIMLIK." when other tables are joined).
    SqlCondition condition(const QString &qualifier = {}) const;
};
