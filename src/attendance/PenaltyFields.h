#pragma once

class TDmod;

// The single GCEZA row: the payroll fields (BORDRO.KOD, 0 = none chosen) that penalties and absence are
// deducted from and penalties are added to.
struct PenaltyFields
{
    int deductFrom1 = 0; // KESAL1: penalty minutes come off these fields, in this order
    int deductFrom2 = 0; // KESAL2
    int deductFrom3 = 0; // KESAL3
    int absenceFrom = 0; // DEVKESAL
    int addTo = 0;       // EKAL

    // Throws DbError; all 0 when the row is missing.
    static PenaltyFields load(const TDmod &dmod);
    // Replaces the row in one transaction, so a failure keeps the stored one. Throws DbError.
    static void save(const TDmod &dmod, const PenaltyFields &fields);
};
