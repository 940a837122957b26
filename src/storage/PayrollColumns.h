#pragma once

class TDmod;

// Every payroll field with code K owns six columns: PUANTAJ.SAATK, DAKIKAK, GUNK and UCRETLER.SAATK,
// UCRETK, GUNK. DDL commits on its own in Firebird, so these run outside any open transaction;
// on failure they undo what they already did and throw DbError.
void addPayrollFieldColumns(const TDmod &dmod, int code);
void dropPayrollFieldColumns(const TDmod &dmod, int code);
