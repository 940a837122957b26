/*
 * Keeps the personnel filter's six list codes behind one table of member pointers, so code and
 * setCode reach a member by OrgList, and turns every nonzero choice into a KIMLIK condition.
 */
#include "PersonnelFilter.h"

#include "OrgLists.h"

namespace {

// The member of each list, in the order of OrgList.
constexpr int PersonnelFilter::*Codes[] = {&PersonnelFilter::group,  &PersonnelFilter::department,
                                           &PersonnelFilter::status, &PersonnelFilter::service,
                                           &PersonnelFilter::job,    &PersonnelFilter::company};

} // namespace

int PersonnelFilter::code(OrgList list) const
{
    // Codes is indexed by the enumerator's value, so the OrgList values must run 0 to 5 in the
    // order of Codes.
    return this->*Codes[int(list)];
}

void PersonnelFilter::setCode(OrgList list, int code)
{
    this->*Codes[int(list)] = code;
}

PersonnelFilter PersonnelFilter::listsOnly() const
{
    PersonnelFilter lists;
    for (const OrgLists::Columns &each : OrgLists::all())
        lists.setCode(each.list, code(each.list));
    return lists;
}

bool PersonnelFilter::isEmpty() const
{
    // True only when all codes are 0, employment is All and both card bounds are 0.
    return *this == PersonnelFilter();
}

SqlCondition PersonnelFilter::condition(const QString &qualifier) const
{
    SqlCondition condition;
    for (const OrgLists::Columns &list : OrgLists::all()) {
        if (const int value = code(list.list); value != 0)
            condition.add(qualifier + list.personColumn + QStringLiteral(" = ?"), {value});
    }
    if (employment == Employment::Active)
        condition.add(qualifier + QStringLiteral("ICTARIH IS NULL"));
    else if (employment == Employment::Left)
        condition.add(qualifier + QStringLiteral("ICTARIH IS NOT NULL"));
    // A bound of 0 adds nothing, so 0 itself can never be a bound; with cardFrom 10 and cardTo 0
    // only PS >= 10 is added.
    if (cardFrom != 0)
        condition.add(qualifier + QStringLiteral("PS >= ?"), {cardFrom});
    if (cardTo != 0)
        condition.add(qualifier + QStringLiteral("PS <= ?"), {cardTo});
    return condition;
}
