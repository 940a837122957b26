#pragma once

#include "reports/HeadCountReport.h"

#include <QDialog>

class QRadioButton;
class Session;

// "Personel Sayısı": counts the people per value of one working-system list.
class TPerSayF : public QDialog
{
    Q_OBJECT

public:
    explicit TPerSayF(Session &session, QWidget *parent = nullptr);

    HeadCountReport::Criterion criterion() const;
    Employment employment() const;

private:
    Session &m_session;
    // Named criterion0..5 and employment0..2.
    QRadioButton *m_criteria[6] = {};     // in HeadCountReport::Criterion order
    QRadioButton *m_employments[3] = {}; // active, left, all
};
