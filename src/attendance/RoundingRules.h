#pragma once

#include "shell/DefinitionRules.h"

#include <QString>

// The single YUVARLA row: the rounding steps of overtime minutes and of wage amounts.
struct RoundingSteps
{
    int minuteStep = 1;      // SAAT, 1 to 99
    QString minuteDirection; // SYON, "+" or "-"
    double amountStep = 0;   // UCRET
    QString amountDirection; // UYON, "+" or "-"

    // Throws DbError. A stored direction "-" reads "-", anything else "+".
    static RoundingSteps load(const TDmod &dmod);
    // Updates the single row (never inserts one); a step below 1 is stored as 1. Throws DbError.
    static void save(const TDmod &dmod, const RoundingSteps &steps);
    // The "Saat Yuvarlaması" field when it is left: "00" becomes "01".
    static QString minuteStepLeft(const QString &text);
    // "Ücret Yuvarlaması" as shown, "#,###.##" in Turkish: no digit for a zero part, at most two decimals
    // ("0,05" reads ",05", 1250.5 reads "1.250,5"); and back, dots being group separators (blank is 0).
    static QString amountText(double amount);
    static double amountFromText(const QString &text);
};

// The rules of the page "Giriş Çıkış Saatleri" (SAATYUV): punch-time rounding windows. "K&aydet" inserts
// what the fields show, "&Değiştir" updates the row shown.
class RoundingWindowRules : public DefinitionRules
{
public:
    enum Field { Start, End, TargetStart, TargetEnd };

    // A row of SAATYUV as the fields show it: the four times as clock texts, the kind "G" or "C".
    struct Entry
    {
        QString start;                      // SAATBAS, "Giriş saati"
        QString end;                        // SAATBIT, "Çıkış Saati"
        QString targetStart;                // DEGBASSAAT, "Yuv.Saat"
        QString targetEnd;                  // DEGBITSAAT, "Arası"
        QString kind = QStringLiteral("G"); // TUR
    };
    static Entry entryOf(const QSqlRecord &record);
    // The columns of the times as texts and of the kind, which the grid shows.
    static const QString StartColumn;
    static const QString EndColumn;
    static const QString TargetStartColumn;
    static const QString TargetEndColumn;
    static const QString KindColumn;

    using DefinitionRules::DefinitionRules;

    Entry entry;

    // The check of a time field when it is left: false for a time past 23:59 (or no time at all);
    // the untouched field passes.
    static bool isValidTime(const QString &text);
    static const QString InvalidTitle;
    static const QString InvalidText;

protected:
    QString listSql() const override;
    bool validate(const QSqlRecord *current) override;
    QVariant insert() override;
    void update(const QSqlRecord &current) override;
    void removeRow(const QSqlRecord &current) override;
    void removeAllRows() override;
    QString removeQuestion(const QSqlRecord &current) const override;
    QString removeAllQuestion() const override;

private:
    // Each time as text and as minutes, and the kind. A blank target end makes a target range of length 0:
    // every punch of the window goes to the target start.
    ColumnValues columnValues() const;
};
