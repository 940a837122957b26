#pragma once

#include "calendar/PersonPlan.h"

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

private:
    QString name() const;
    PlanPage *page(PersonPlan::Kind kind) const;
    void load(PersonPlan::Kind kind);
    void transfer(PersonPlan::Kind kind);
    void deleteDays(PersonPlan::Kind kind, const QDate &day); // an invalid day: all

    Session &m_session;
    QString m_card;
    QLineEdit *m_cardEdit = nullptr;
    QLineEdit *m_firstNameEdit = nullptr;
    QLineEdit *m_surnameEdit = nullptr;
    PlanPage *m_holidayPage = nullptr;
    PlanPage *m_shiftPage = nullptr;
};
