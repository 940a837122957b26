#pragma once

#include "attendance/Shift.h"
#include "shell/DefinitionRules.h"

#include <QString>
#include <array>

// The fields of the shift window as the user typed them: clock and duration fields as their displayed
// texts, payroll-field drop-downs as BORDRO.KOD (0 = none chosen).
struct ShiftEntry
{
    struct Band
    {
        int field = 0;
        QString start;
        QString end;
        QString minimum;
        QString maximum;
    };
    struct Break
    {
        QString name;
        QString start;
        QString end;
    };

    QString name;
    QString entry;      // "İçeri Giriş Saati"
    QString lateEntry;  // "Geç Gelme Toleransı"
    QString earlyEntry; // "Erken Gelme Toleransı"
    QString exit;       // "Dışarı Çıkış Saati"
    QString earlyExit;  // "Erken Çıkma Toleransı"
    QString lateExit;   // "Geç Çıkma Toleransı"
    QString turnOver;   // "Gün Dönüm Saati"
    QString dayEnd;     // "Gün Bitiş Saati"
    std::array<Band, 6> bands;
    std::array<Break, 8> breaks;
    QString required;       // "Çalışılması Gereken Süre"
    QString absencePenalty; // "Devamsızlığa Verilecek Ceza"
    int latePercent = 0;
    int missingPercent = 0;
    int earlyPercent = 0;
    int fullDayField = 0;
    QString fullDayThreshold;
    bool normalFirst = false;
    bool nextDay = false;
};

// The rules of "Günlük Çalışma Saatleri" (PUANBILGI): the checks of "K&aydet" and "&Değiştir", the shift
// frame of the stored minutes and the statements. The window copies its fields into `entry`.
class ShiftRules : public DefinitionRules
{
public:
    // Fields named by a refused check.
    enum Field {
        Name,
        Entry,
        LateEntry,
        EarlyEntry,
        Exit,
        EarlyExit,
        LateExit,
        TurnOver,
        DayEnd,
        Required,
        AbsencePenalty,
        FullDayThreshold,
    };
    enum BandPart { BandPayrollField, BandStart, BandEnd, BandMinimum, BandMaximum };
    enum BreakPart { BreakName, BreakStart, BreakEnd };
    static int bandField(int band, BandPart part) { return 100 + (band - 1) * 10 + part; }
    static int breakField(int pause, BreakPart part) { return 200 + (pause - 1) * 10 + part; }

    using DefinitionRules::DefinitionRules;

    ShiftEntry entry;

    // The fields in the shift frame: times before the turn-over time a day later, band and break ends after
    // their starts, the day end after the turn-over (a full day when equal). A blank turn-over is midnight
    // and a blank day end the turn-over time. Only meaningful for an entry that passed the checks.
    static Shift toShift(const ShiftEntry &entry);
    // A stored shift as the window shows it. Clock fields show the time of day, so a minute of the next
    // day (1440 and more) shows its clock time: 1800 reads 06:00. Unused bands and breaks stay blank.
    static ShiftEntry toEntry(const Shift &shift);
    // The one INSERT of a shift row, with shift.code as its KOD.
    static void insertShift(const TDmod &dmod, const Shift &shift);

protected:
    QString listSql() const override;
    bool validate(const QSqlRecord *current) override;
    QVariant insert() override;
    // Keeps the KOD (plans point to it): delete and insert again inside the command's one transaction,
    // so a failing insert leaves the shift as it was.
    void update(const QSqlRecord &current) override;
    void removeRow(const QSqlRecord &current) override;
    void removeAllRows() override;
    QString removeQuestion(const QSqlRecord &current) const override;
    QString removeAllQuestion() const override;
};
