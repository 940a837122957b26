#pragma once

#include <QDialog>

class PlanPage;
class QLineEdit;
class Session;

// "Süreli Personel Kaydırma": a person's own holiday kinds and shifts for a date range.
class TPerPlanF : public QDialog
{
    Q_OBJECT

public:
    TPerPlanF(Session &session, const QString &card, QWidget *parent = nullptr);

    void transferHolidays();
    void transferShifts();

    QLineEdit *cardEdit = nullptr;
    QLineEdit *firstNameEdit = nullptr;
    QLineEdit *surnameEdit = nullptr;
    PlanPage *holidayPage = nullptr;
    PlanPage *shiftPage = nullptr;

private:
    void loadHolidays();
    void loadShifts();
    QString name() const;

    Session &m_session;
    QString m_card;
};
